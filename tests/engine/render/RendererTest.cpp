/*
 * Checks how a renderer settles on a colour. A value in its own property block comes first, then
 * the shared material's, then the fallback passed by the caller, which is white by default. The
 * material is held by reference and the block by copy, so later edits to the material show through
 * while edits to the caller's block do not.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/HeadlessTest.h"

namespace {

const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 BLUE{0, 0, 1, 1};
const glm::vec4 GREEN{0, 1, 0, 1};

using RendererTest = test::HeadlessTest;

TEST_F(RendererTest, SharedMaterialChangesEveryUserWhileABlockTintsOnlyItsRenderer) {
    eng::Material shared;
    shared.SetBaseColor(RED);
    eng::MeshRenderer& first = eng::SceneObject::Create("First").AddComponent<eng::MeshRenderer>();
    eng::MeshRenderer& second = eng::SceneObject::Create("Second").AddComponent<eng::MeshRenderer>();
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);

    // Read, change, write back: the pattern a tint uses.
    eng::MaterialPropertyBlock block;
    // Reading first matters because setting a block replaces the whole previous one; overrides
    // already present would otherwise be lost.
    first.GetPropertyBlock(block);
    block.SetColor(eng::Material::BASE_COLOR, GREEN);
    first.SetPropertyBlock(block);
    EXPECT_EQ(first.ResolveColor(eng::Material::BASE_COLOR), GREEN);
    EXPECT_EQ(second.ResolveColor(eng::Material::BASE_COLOR), RED);
    EXPECT_EQ(shared.BaseColor(), RED);

    block.SetColor(eng::Material::BASE_COLOR, BLUE);  // the renderer kept a copy
    EXPECT_EQ(first.ResolveColor(eng::Material::BASE_COLOR), GREEN);

    shared.SetBaseColor(BLUE);
    EXPECT_EQ(second.ResolveColor(eng::Material::BASE_COLOR), BLUE);
    EXPECT_EQ(first.ResolveColor(eng::Material::BASE_COLOR), GREEN);

    // Without an override or a material the fallback shows.
    EXPECT_EQ(second.ResolveColor(eng::Material::EMISSION_COLOR, glm::vec4(0.0f)), glm::vec4(0.0f));
    second.SetSharedMaterial(nullptr);
    EXPECT_EQ(second.ResolveColor(eng::Material::BASE_COLOR), glm::vec4(1.0f));

    // An empty block removes the override. The material shows again with its current blue, not the
    // red it had when the block was set.
    first.SetPropertyBlock(eng::MaterialPropertyBlock{});
    EXPECT_EQ(first.ResolveColor(eng::Material::BASE_COLOR), BLUE);
}

TEST_F(RendererTest, AMaterialGoneCountsAsAbsent) {
    eng::MeshRenderer& renderer = eng::SceneObject::Create("Brick").AddComponent<eng::MeshRenderer>();
    {
        // Destroyed at the end of this scope while the renderer still refers to it. The reference
        // must then read as empty, and the colour falls back to white.
        eng::Material material;
        material.SetBaseColor(RED);
        renderer.SetSharedMaterial(material);
        EXPECT_EQ(renderer.ResolveColor(eng::Material::BASE_COLOR), RED);
    }
    EXPECT_FALSE(renderer.SharedMaterial());
    EXPECT_EQ(renderer.ResolveColor(eng::Material::BASE_COLOR), glm::vec4(1.0f));
}

}  // namespace
