// Runs the program in a window on Mesa's software renderer under a virtual X server and checks
// the screenshot it writes against the same frames played headless here: the characters'
// colours and the screen's labels must show. Skipped where xvfb-run is missing;
// scripts/install-deps installs it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/AllPlayerData.h"
#include "game/characters/PlayerDataSo.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/backend/WindowedProgram.h"
#include "tests/support/HeadlessTest.h"

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::vec3 At(int x, int y) const {  // y from the top
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
    }
};

struct Hsv {
    float hueDegrees;
    float saturation;
    float value;
};

Hsv ToHsv(glm::vec3 c) {
    const float high = std::max({c.x, c.y, c.z});
    const float low = std::min({c.x, c.y, c.z});
    const float range = high - low;
    float hue = 0.0f;
    if (range > 0.0f) {
        if (high == c.x)
            hue = std::fmod((c.y - c.z) / range + 6.0f, 6.0f);
        else if (high == c.y)
            hue = (c.z - c.x) / range + 2.0f;
        else
            hue = (c.x - c.y) / range + 4.0f;
    }
    return {hue * 60.0f, high > 0.0f ? range / high : 0.0f, high};
}

float HueDistance(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The scenes the program plays in its window: keep in step with app/main.cpp.
std::vector<eng::SceneBuilder> ProgramBuildList() {
    return game::LevelBuilder::BuildList(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()));
}

// What a frame should show, read from the scene after the same frames played headless: the
// characters' colours, and every screen-space label with its rectangle and colour.
struct Expected {
    std::vector<glm::vec4> identityColors;
    struct Label {
        std::string text;
        glm::vec4 rect;  // pixels, y up
        glm::vec4 color;
    };
    std::vector<Label> labels;
};

bool UnderScreenCanvas(const eng::RectTransform& rect) {
    const eng::Canvas* canvas = rect.GetCanvas();
    return canvas && canvas->GetRenderMode() == eng::Canvas::RenderMode::ScreenSpaceOverlay;
}

class WindowScreenshotTest : public test::HeadlessTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    static constexpr int FRAMES = 150;

    void SetUp() override {
        if (!test::WindowedProgram::Available())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
        HeadlessTest::SetUp();
    }

    // Runs the program windowed with `arguments`; returns its exit status, its output in `output`.
    int Run(const std::string& arguments, std::string& output) const {
        return test::WindowedProgram::Run(arguments, UserRoot(), output);
    }

    static Expected Replay(glm::ivec2 size) {
        eng::Screen::SetSize(size.x, size.y);
        eng::Random::InitState(1);
        eng::SceneManager::SetBuildList(ProgramBuildList());
        eng::SceneManager::LoadSceneImmediate(0);
        Frames(FRAMES);
        Expected expected;
        if (const eng::Ref<game::AllPlayerData> registry =
                eng::SceneManager::ActiveScene().FindObjectOfType<game::AllPlayerData>()) {
            for (const eng::Ref<game::PlayerDataSo>& identity : registry->AllDatas())
                expected.identityColors.push_back(identity->playerColor);
        }
        eng::Engine::ForEachComponent([&](eng::Component& component) {
            const auto* text = dynamic_cast<const eng::Text*>(&component);
            if (!text || !text->IsActiveAndEnabled() || text->GetText().empty() || text->Color().w < 0.5f)
                return;
            const eng::Ref<eng::RectTransform> rect = text->GetRectTransform();
            if (rect && UnderScreenCanvas(*rect)) {
                const eng::Rect screen = rect->ScreenRect();
                expected.labels.push_back({text->GetText(), {screen.min, screen.max}, text->Color()});
            }
        });
        return expected;
    }

    static Pixels Load(const std::filesystem::path& file) {
        Pixels pixels;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load(file.string().c_str(), &pixels.width, &pixels.height, &channels, 3), stbi_image_free);
        if (data)
            pixels.rgb.assign(data.get(), data.get() + static_cast<size_t>(pixels.width) * pixels.height * 3);
        return pixels;
    }
};

TEST_P(WindowScreenshotTest, ShowsEveryIdentityAndTheUiText) {
    const glm::ivec2 size = GetParam();
    const std::filesystem::path shot = UserRoot() / "shot.png";
    std::string output;
    ASSERT_EQ(Run("--frames " + std::to_string(FRAMES) + " --screenshot '" + shot.string() + "' --size " +
                      std::to_string(size.x) + "x" + std::to_string(size.y),
                  output),
              0)
        << output;
    const Pixels pixels = Load(shot);
    ASSERT_EQ(pixels.width, size.x) << output;
    ASSERT_EQ(pixels.height, size.y);
    const Expected expected = Replay(size);

    // Each character's colour, lit and gamma-encoded, keeps its hue and some saturation.
    ASSERT_FALSE(expected.identityColors.empty());
    for (const glm::vec4& identity : expected.identityColors) {
        const Hsv wanted = ToHsv(glm::pow(glm::vec3(identity), glm::vec3(1.0f / 2.2f)));
        int matching = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const Hsv seen = ToHsv(pixels.At(x, y));
                matching += seen.saturation > 0.3f && seen.value > 0.25f &&
                            HueDistance(seen.hueDegrees, wanted.hueDegrees) < 10.0f;
            }
        }
        EXPECT_GT(matching, pixels.width * pixels.height / 2000)
            << "hue " << wanted.hueDegrees << " covers " << matching << " pixels";
    }

    // Every label on the screen has pixels of its own colour inside its rectangle.
    ASSERT_FALSE(expected.labels.empty());
    for (const Expected::Label& label : expected.labels) {
        const glm::vec3 wanted = glm::pow(glm::vec3(label.color), glm::vec3(1.0f / 2.2f));
        const glm::ivec2 min = glm::clamp(glm::ivec2(label.rect.x, label.rect.y), glm::ivec2(0), size - 1);
        const glm::ivec2 max = glm::clamp(glm::ivec2(label.rect.z, label.rect.w), glm::ivec2(0), size - 1);
        int inked = 0;
        for (int y = min.y; y <= max.y; ++y) {
            for (int x = min.x; x <= max.x; ++x) {
                const glm::vec3 seen = pixels.At(x, size.y - 1 - y);
                inked += glm::all(glm::lessThan(glm::abs(seen - wanted), glm::vec3(0.1f)));
            }
        }
        EXPECT_GT(inked, 10) << "\"" << label.text << "\" shows " << inked << " pixels of its colour";
    }

    // Not a blank or flat frame: many distinct colours.
    std::vector<int> colours;
    for (size_t i = 0; i < pixels.rgb.size(); i += 3)
        colours.push_back(pixels.rgb[i] << 16 | pixels.rgb[i + 1] << 8 | pixels.rgb[i + 2]);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowScreenshotTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(360, 640)),
                         [](const auto& param) {
                             return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

TEST(WindowCommandLineTest, NamesABadSize) {
    if (!test::WindowedProgram::Available())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                test::WindowedProgram::VirtualDisplay() + " sh -c '\"$0\" --size 540 --frames 1; echo \"exit status $?\"' '" STAIRCLASH_PROGRAM
                                "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe.get()))
        output += buffer;
    pclose(pipe.release());
    // The program's own status, not xvfb-run's: xvfb-run reports its clean-up troubles in its own.
    EXPECT_NE(output.find("exit status 2"), std::string::npos) << output;
    EXPECT_NE(output.find("--size wants WIDTHxHEIGHT"), std::string::npos) << output;
}

}  // namespace
