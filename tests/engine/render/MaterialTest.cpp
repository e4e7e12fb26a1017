/*
 * Checks how materials are read from JSON, both as named assets through the resource loader and
 * directly from parsed values. The asset test writes a file into a temporary root, points the
 * loader at it and loads by file name without the extension. The other tests call LoadFromJson on
 * a local material, which needs no files, and look at defaults and at the errors for malformed
 * properties.
 */
#include "engine/render/Material.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "tests/support/HeadlessTest.h"

namespace {

using MaterialTest = test::HeadlessTest;

TEST_F(MaterialTest, LoadsByNameAsOneSharedAsset) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "stairclash_material_test";
    std::filesystem::create_directories(root);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(root / "RedBrick.json")
        << R"({"colors": {"_BaseColor": [1, 0, 0, 1], "_EmissionColor": [0.1, 0, 0, 1]}, "floats": {"_Smoothness": 0.2}})";
    eng::Resources::SetRoot(root);

    const eng::Ref<eng::Material> material = eng::Resources::Load<eng::Material>("RedBrick");
    ASSERT_TRUE(material);
    EXPECT_EQ(material.Get(), eng::Resources::Load<eng::Material>("RedBrick").Get());
    EXPECT_EQ(material->Name(), "RedBrick");
    EXPECT_EQ(material->BaseColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material->Properties().FindColor(eng::Material::EMISSION_COLOR), glm::vec4(0.1f, 0, 0, 1));
    EXPECT_EQ(material->Properties().FindFloat(eng::Material::SMOOTHNESS), 0.2f);

    std::filesystem::remove_all(root);
}

TEST_F(MaterialTest, UnsetBaseColourIsWhite) {
    eng::Material material;
    material.LoadFromJson(nlohmann::json::object());
    EXPECT_EQ(material.BaseColor(), glm::vec4(1.0f));
    // White is a fallback supplied on reading, not a stored property. An empty object is also
    // valid input: neither "colors" nor "floats" is required.
    EXPECT_TRUE(material.Properties().IsEmpty());
}

TEST_F(MaterialTest, BadPropertiesAreNamed) {
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"([])", "material"},
        {R"({"colors": [1, 0, 0, 1]})", "colors"},
        {R"({"colors": {"_BaseColor": [1, 0, 0]}})", "colors._BaseColor"},
        {R"({"colors": {"_BaseColor": [1, 0, "red", 1]}})", "colors._BaseColor"},
        {R"({"floats": {"_Smoothness": "high"}})", "floats._Smoothness"},
    };
    // Each text is valid JSON, so the exception has to come from LoadFromJson and not from the
    // parser. Nested properties are named by a dotted path, such as colors._BaseColor for a colour
    // with three components instead of four. Another exception type is not caught here and fails
    // the test.
    for (const auto& c : cases) {
        eng::Material material;
        try {
            material.LoadFromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
