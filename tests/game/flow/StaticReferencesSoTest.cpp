#include "game/flow/StaticReferencesSo.h"

#include <gtest/gtest.h>

#include "AssetsDir.h"
#include "engine/core/Resources.h"
#include "game/flow/GameManager.h"
#include "harness/TinyLevel.h"
#include "tests/engine/storage/UserFilesTest.h"

namespace {

class StaticReferencesSoTest : public test::UserFilesTest {
protected:
    void SetUp() override {
        UserFilesTest::SetUp();
        eng::Resources::SetRoot(UserRoot() / "resources");
    }
};

TEST_F(StaticReferencesSoTest, AFailedLoadIsTriedAgainAndALoadTakesTheScenesGameManager) {
    game::TinyLevel level;
    LoadScene([&](eng::Scene& scene) { level = game::TinyLevel::Build(scene, {}); });
    EXPECT_FALSE(game::StaticReferencesSo::ReferencesSo());
    EXPECT_EQ(WarningsContaining("ReferencesSo"), 1);

    WriteFile(UserRoot() / "resources" / "ReferencesSo.json", "{}");
    const eng::Ref<game::StaticReferencesSo> asset = game::StaticReferencesSo::ReferencesSo();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->references.gameManager, level.gameManager);
    EXPECT_EQ(game::StaticReferencesSo::ReferencesSo(), asset);
}

TEST_F(StaticReferencesSoTest, TheGameShipsTheAsset) {
    eng::Resources::SetRoot(std::filesystem::path(STAIRCLASH_ASSETS_DIR) / "resources");
    EXPECT_TRUE(game::StaticReferencesSo::ReferencesSo());
    EXPECT_EQ(WarningsContaining(""), 0);
}

}  // namespace
