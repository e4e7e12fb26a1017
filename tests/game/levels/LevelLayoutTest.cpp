// The level and workshop screens laid out on phones of three shapes, with and without a notch's
// insets: what shows at once never overlaps and stays inside the safe area.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UiItem.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/workshop/WorkshopButton.h"
#include "tests/support/HeadlessTest.h"

namespace {

constexpr float EDGE_TOLERANCE = 0.5f;  // pixels

struct Phone {
    const char* name;
    glm::ivec2 size;
    eng::ScreenInsets insets;
};

// 9:16 and 3:4 without insets, 9:19.5 with a notch's and a home bar's, and 9:16 with an inset on
// every side.
const std::vector<Phone> PHONES = {
    {"9:16", {1080, 1920}, {}},
    {"9:19.5 notched", {1080, 2340}, {.top = 140, .bottom = 100}},
    {"3:4", {1536, 2048}, {}},
    {"9:16 inset all round", {1080, 1920}, {.left = 60, .top = 90, .right = 60, .bottom = 70}},
};

eng::Rect SafeRect() {
    const eng::ScreenInsets insets = eng::Screen::SafeAreaInsets();
    return {{static_cast<float>(insets.left), static_cast<float>(insets.bottom)},
            {static_cast<float>(eng::Screen::Width() - insets.right),
             static_cast<float>(eng::Screen::Height() - insets.top)}};
}

struct Piece {
    std::string name;
    eng::Rect rect;
};

// The active children of the elements given, as laid out on the screen.
std::vector<Piece> Pieces(const std::vector<const eng::Node*>& holders) {
    std::vector<Piece> pieces;
    for (const eng::Node* holder : holders) {
        for (const eng::Node* child : holder->Children()) {
            const eng::SceneObject& object = child->Owner();
            if (!object.ActiveInHierarchy())
                continue;
            if (const eng::Ref<eng::RectTransform> rect = object.GetComponent<eng::RectTransform>())
                pieces.push_back({object.Name(), rect->ScreenRect()});
        }
    }
    return pieces;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x - EDGE_TOLERANCE && b.min.x < a.max.x - EDGE_TOLERANCE &&
           a.min.y < b.max.y - EDGE_TOLERANCE && b.min.y < a.max.y - EDGE_TOLERANCE;
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.min.x >= outer.min.x - EDGE_TOLERANCE && inner.min.y >= outer.min.y - EDGE_TOLERANCE &&
           inner.max.x <= outer.max.x + EDGE_TOLERANCE && inner.max.y <= outer.max.y + EDGE_TOLERANCE;
}

void ExpectApartAndSafe(const std::vector<Piece>& pieces, const std::string& where) {
    EXPECT_GE(pieces.size(), 2u) << where;
    const eng::Rect safe = SafeRect();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const eng::Rect& a = pieces[i].rect;
        EXPECT_TRUE(Inside(a, safe)) << where << ": " << pieces[i].name << " spans " << a.min.x << ","
                                     << a.min.y << " to " << a.max.x << "," << a.max.y
                                     << " outside the safe area";
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(a, pieces[j].rect))
                << where << ": " << pieces[i].name << " overlaps " << pieces[j].name;
    }
}

class LevelLayoutTest : public test::HeadlessTest, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Screen::SetSize(GetParam().size.x, GetParam().size.y);
        eng::Screen::SetSafeAreaInsets(GetParam().insets);
        eng::SceneManager::SetBuildList(
            game::LevelBuilder::BuildList(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()),
                                          [this](const game::LevelScene& built) { level = built; }));
    }

    game::LevelScene level;
};

TEST_P(LevelLayoutTest, EveryScreenKeepsItsPiecesApartInsideTheSafeArea) {
    eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
    Frames(2);
    ASSERT_TRUE(level.reward);  // its coin counter shows over every screen
    const eng::Node& overlay = level.ui.overlay->GetNode();
    const auto safeOf = [](const eng::Ref<game::UiItem>& screen) {
        return screen->GetNode().Find("SafeArea");
    };
    ExpectApartAndSafe(Pieces({safeOf(level.ui.screens.at(0)), &overlay}), "start screen");

    // The play screen, its leaderboard full, then each outcome panel over it.
    level.ui.screens.at(0)->GetSceneObject().SetActive(false);
    level.ui.screens.at(1)->GetSceneObject().SetActive(true);
    Frames(2);
    std::vector<Piece> play = Pieces({safeOf(level.ui.screens.at(1)), &overlay});
    ExpectApartAndSafe(play, "play screen");
    for (const Piece& row : Pieces({&level.ui.leaderBoard->GetNode()}))
        EXPECT_TRUE(Inside(row.rect, SafeRect())) << row.name;
    for (const eng::Ref<eng::SceneObject>& panel : {level.ui.winPanel, level.ui.losePanel}) {
        panel->SetActive(true);
        Frames(1);
        ExpectApartAndSafe(Pieces({panel->GetNode().Find("SafeArea"), &overlay}), panel->Name());
        panel->SetActive(false);
    }

    eng::SceneManager::LoadSceneImmediate(game::WorkshopButton::WORKSHOP_BUILD_INDEX);
    Frames(2);
    const eng::SceneObject* workshopSafe = eng::SceneManager::ActiveScene().FindObjectByName("SafeArea");
    ASSERT_NE(workshopSafe, nullptr);
    const std::vector<Piece> workshop = Pieces({&workshopSafe->GetNode()});
    ExpectApartAndSafe(workshop, "workshop");
    // The merge grid, drawn in the world, stays clear of the buttons below it and the bar above.
    float gridLow = static_cast<float>(eng::Screen::Height());
    float gridHigh = 0.0f;
    const eng::Ref<eng::Camera> camera = eng::Camera::Main();
    for (const eng::Ref<eng::MeshRenderer>& tile :
         eng::SceneManager::ActiveScene().FindObjectsOfType<eng::MeshRenderer>()) {
        if (tile->GetSceneObject().Name() != "Tile")
            continue;
        const glm::mat4 toWorld = tile->GetNode().LocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f,
                                  ((corner >> 2) & 1) - 0.5f);
            const float y = camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f))).y;
            gridLow = std::min(gridLow, y);
            gridHigh = std::max(gridHigh, y);
        }
    }
    ASSERT_LT(gridLow, gridHigh) << "no grid in view";
    for (const Piece& piece : workshop) {
        if (piece.name == "UpgradeButtons") {
            EXPECT_GT(gridLow, piece.rect.max.y) << "the grid runs into the upgrade buttons";
        } else if (piece.rect.min.y > eng::Screen::Height() * 0.5f) {
            EXPECT_LT(gridHigh, piece.rect.min.y) << "the grid runs into " << piece.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelLayoutTest, ::testing::ValuesIn(PHONES), [](const auto& phone) {
    std::string name = phone.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

}  // namespace
