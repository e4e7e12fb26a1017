// Runs the program in a window on Mesa's software renderer under a virtual X server and checks
// the screenshot it writes against the same frames played headless here: the start screen (with
// and without a head start), a match, a brick burst, a 60-column stack, the win panel counting its
// reward up, the lose panel, the workshop and the settings, at a phone's size and on a notched
// tall screen, each showing the characters' colours, the screen's labels and images, the burst's
// particles or the panel in front. Skipped where
// xvfb-run is missing; scripts/install-deps installs it.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "AssetsDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/levels/LevelLoader.h"
#include "game/play/PlaySession.h"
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

// What a shot starts from beyond fresh progress on the shipped levels.
enum class Setup {
    Fresh,
    Wealthy,       // coins enough for the autopilot to shop in the workshop before its first match
    TallStack,     // a long, brick-rich crowd level of peaceful rivals, where the player's stack passes 60
    Settings,      // the start screen's gear tapped on frame 30
    FullWorkshop,  // every upgrade bought, so the start screen shows the head start
};

// One screenshot: what the program plays before it, and what it must show.
struct Shot {
    const char* name;
    glm::ivec2 size;
    int level;  // 0 plays the stored one
    unsigned seed;
    bool autopilot;
    int frames;
    const char* panel;  // the object in front whose graphics alone count (an outcome panel), or null
    bool burst;         // a brick burst's particles are in the air
    eng::ScreenInsets safeArea = {};  // a notch's and a home bar's, standing in for a phone's
    Setup setup = Setup::Fresh;
};

// The gear sits in the safe area's top left corner, below a notch.
std::vector<game::PlaySession::Tap> Taps(const Shot& shot) {
    if (shot.setup != Setup::Settings)
        return {};
    return {{.frame = 30, .at = {0.1f, shot.safeArea.top > 0 ? 0.105f : 0.05f}}};
}

constexpr float WEALTHY_COINS = 5000.0f;
constexpr int TALL_STACK = 60;

// Writes what the setup starts from: the stored coins into `dataDir`, the level files into
// `levelsDir` (returned; empty for the shipped ones).
std::filesystem::path Prepare(Setup setup, const std::filesystem::path& dataDir,
                              const std::filesystem::path& levelsDir) {
    if (setup == Setup::Wealthy) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "save.json")
            << "{\"floats\": {\"totalCoinCount\": " << WEALTHY_COINS << "}}\n";
    }
    if (setup != Setup::TallStack)
        return {};
    std::filesystem::create_directories(levelsDir);
    nlohmann::json level =
        nlohmann::json::parse(std::ifstream(STAIRCLASH_ASSETS_DIR "/levels/05-the-crowd.json"));
    level["matchSeconds"] = 150;
    for (nlohmann::json& creator : level["brickCreators"])
        creator["periodSeconds"] = creator["periodSeconds"].get<float>() * 0.5f;
    // Rivals that never chase leave the player the time to build.
    for (nlohmann::json& rival : level["rivals"])
        rival["aggression"] = 0;
    std::ofstream(levelsDir / "05-the-crowd.json") << level.dump(2);
    return levelsDir;
}

// What a frame should show, read from the scene after the same frames played headless.
struct Expected {
    std::vector<glm::vec4> identityColors;
    // A screen-space label or opaque image: its rectangle and colour.
    struct Graphic {
        std::string what;
        glm::vec4 rect;  // pixels, y up
        glm::vec4 color;
        bool label;
    };
    std::vector<Graphic> graphics;
    bool panelActive = false;
    struct Particle {
        glm::vec2 pixel;  // y up
        glm::vec4 color;
    };
    std::vector<Particle> particles;  // those in front of the camera and inside the frame
    int playerColumns = 0;            // in a level scene
    glm::vec4 playerColor{0.0f};      // likewise
};

bool UnderScreenCanvas(const eng::RectTransform& rect) {
    const eng::Canvas* canvas = rect.GetCanvas();
    return canvas && canvas->GetRenderMode() == eng::Canvas::RenderMode::ScreenSpaceOverlay;
}

// True when the node or one of its ancestors is the object named `name`.
bool Inside(const eng::Node& node, const char* name) {
    for (const eng::Node* at = &node; at; at = at->Parent()) {
        if (at->Owner().Name() == name)
            return true;
    }
    return false;
}

glm::vec3 Encoded(glm::vec4 linear) {
    return glm::pow(glm::vec3(linear), glm::vec3(1.0f / 2.2f));
}

class WindowScreenshotTest : public test::HeadlessTest, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        if (!test::WindowedProgram::Available())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
        HeadlessTest::SetUp();
    }

    // Plays the shot's frames here as the program does in its window; under a panel only the
    // panel's own graphics count, the rest lies behind its dimming.
    Expected Replay(const Shot& shot, const std::filesystem::path& levels) {
        eng::Screen::SetSize(shot.size.x, shot.size.y);
        eng::Screen::SetSafeAreaInsets(shot.safeArea);
        Prepare(shot.setup, DataDir(), levels);
        eng::Random::InitState(shot.seed);
        game::PlaySession session(
            game::LevelLoader::LoadFolder(levels.empty() ? game::LevelLoader::DefaultFolder() : levels),
            {.level = shot.level,
             .autopilot = shot.autopilot,
             .fullWorkshop = shot.setup == Setup::FullWorkshop,
             .taps = Taps(shot)});
        if (std::unique_ptr<eng::IInputSource> input = session.MakeInput())
            eng::InputState::SetSource(std::move(input));
        session.Start();
        Frames(shot.frames);
        Expected expected;
        for (const eng::Ref<game::BrickManager>& stack :
             eng::SceneManager::ActiveScene().FindObjectsOfType<game::BrickManager>()) {
            if (stack->IsPlayer()) {
                expected.playerColumns = stack->CurrentBrickCount();
                expected.playerColor = stack->PlayerDataSo()->playerColor;
            }
        }
        if (const eng::Ref<game::AllPlayerData> registry =
                eng::SceneManager::ActiveScene().FindObjectOfType<game::AllPlayerData>()) {
            for (const eng::Ref<game::PlayerDataSo>& identity : registry->AllDatas())
                expected.identityColors.push_back(identity->playerColor);
        }
        const eng::Ref<eng::Camera> camera = eng::Camera::Main();
        eng::Engine::ForEachComponent([&](eng::Component& component) {
            if (!component.IsActiveAndEnabled())
                return;
            if (const auto* particles = dynamic_cast<const eng::ParticleSystem*>(&component)) {
                for (const eng::ParticleSystem::Particle& particle : particles->Particles()) {
                    const glm::vec3 at = camera->WorldToScreenPoint(particle.position);
                    if (at.z > 0.0f && at.x >= 1 && at.y >= 1 && at.x < shot.size.x - 1 &&
                        at.y < shot.size.y - 1)
                        expected.particles.push_back({glm::vec2(at), particles->ParticleColor(particle)});
                }
                return;
            }
            if (shot.panel && component.GetSceneObject().Name() == shot.panel)
                expected.panelActive = true;
            const auto* graphic = dynamic_cast<const eng::Graphic*>(&component);
            const auto* text = dynamic_cast<const eng::Text*>(&component);
            const bool shown =
                text ? !text->GetText().empty() && graphic->Color().w >= 0.5f
                     : dynamic_cast<const eng::Image*>(&component) && graphic->Color().w >= 0.9f;
            if (!graphic || !shown || (shot.panel && !Inside(graphic->GetNode(), shot.panel)))
                return;
            const eng::Ref<eng::RectTransform> rect = graphic->GetRectTransform();
            if (rect && UnderScreenCanvas(*rect)) {
                const eng::Rect screen = rect->ScreenRect();
                expected.graphics.push_back(
                    {text ? "\"" + text->GetText() + "\"" : graphic->GetSceneObject().Name(),
                     {screen.min, screen.max},
                     graphic->Color(),
                     text != nullptr});
            }
        });
        // The match's recorder writes into the session: the scenes go before it does.
        eng::Engine::Reset();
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

// Pixels of roughly the colour's hue, saturated and not dark.
bool SameHue(glm::vec3 seen, glm::vec3 wanted) {
    const Hsv a = ToHsv(seen);
    return a.saturation > 0.3f && a.value > 0.25f &&
           HueDistance(a.hueDegrees, ToHsv(wanted).hueDegrees) < 12.0f;
}

TEST_P(WindowScreenshotTest, ShowsWhatThePlayedFramesHold) {
    const Shot& shot = GetParam();
    const glm::ivec2 size = shot.size;
    const std::filesystem::path shotFile = UserRoot() / "shot.png";
    const std::filesystem::path levels =
        Prepare(shot.setup, UserRoot() / "program-data" / "stairclash", UserRoot() / "levels");
    std::string output;
    std::string arguments = "--frames " + std::to_string(shot.frames) + " --screenshot '" +
                            shotFile.string() + "' --size " + std::to_string(size.x) + "x" +
                            std::to_string(size.y) + " --seed " + std::to_string(shot.seed);
    if (shot.level > 0)
        arguments += " --level " + std::to_string(shot.level);
    if (shot.autopilot)
        arguments += " --autopilot";
    if (!levels.empty())
        arguments += " --levels-dir '" + levels.string() + "'";
    const eng::ScreenInsets& insets = shot.safeArea;
    arguments += " --safe-area " + std::to_string(insets.left) + "," + std::to_string(insets.top) + "," +
                 std::to_string(insets.right) + "," + std::to_string(insets.bottom);
    if (shot.setup == Setup::FullWorkshop)
        arguments += " --workshop full";
    for (const game::PlaySession::Tap& tap : Taps(shot)) {
        char text[64];
        std::snprintf(text, sizeof text, " --tap %d:%g,%g", tap.frame, tap.at.x, tap.at.y);
        arguments += text;
    }
    ASSERT_EQ(test::WindowedProgram::Run(arguments, UserRoot(), output), 0) << output;
    const Pixels pixels = Load(shotFile);
    ASSERT_EQ(pixels.width, size.x) << output;
    ASSERT_EQ(pixels.height, size.y);
    const Expected expected = Replay(shot, levels);
    if (shot.setup == Setup::TallStack) {
        EXPECT_GE(expected.playerColumns, TALL_STACK);
    }

    if (shot.panel) {
        ASSERT_TRUE(expected.panelActive) << shot.panel << " is not up after " << shot.frames << " frames";
    } else {
        // Each character's colour, lit and gamma-encoded, keeps its hue and some saturation; seen from
        // over a tall stack, the player's at least.
        ASSERT_FALSE(expected.identityColors.empty());
        const std::vector<glm::vec4> shown = shot.setup == Setup::TallStack
                                                 ? std::vector<glm::vec4>{expected.playerColor}
                                                 : expected.identityColors;
        for (const glm::vec4& identity : shown) {
            int matching = 0;
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width; ++x)
                    matching += SameHue(pixels.At(x, y), Encoded(identity));
            }
            EXPECT_GT(matching, pixels.width * pixels.height / 2000)
                << "hue " << ToHsv(Encoded(identity)).hueDegrees << " covers " << matching << " pixels";
        }
    }

    // Every label has pixels of its own colour inside its rectangle; every opaque image fills
    // much of its own.
    ASSERT_FALSE(expected.graphics.empty());
    for (const Expected::Graphic& graphic : expected.graphics) {
        const glm::vec3 wanted = Encoded(graphic.color);
        const glm::ivec2 min =
            glm::clamp(glm::ivec2(graphic.rect.x, graphic.rect.y), glm::ivec2(0), size - 1);
        const glm::ivec2 max =
            glm::clamp(glm::ivec2(graphic.rect.z, graphic.rect.w), glm::ivec2(0), size - 1);
        int inked = 0;
        for (int y = min.y; y <= max.y; ++y) {
            for (int x = min.x; x <= max.x; ++x) {
                const glm::vec3 seen = pixels.At(x, size.y - 1 - y);
                inked += glm::all(glm::lessThan(glm::abs(seen - wanted), glm::vec3(0.1f)));
            }
        }
        const int area = (max.x - min.x + 1) * (max.y - min.y + 1);
        EXPECT_GT(inked, graphic.label ? 10 : area * 2 / 5)
            << graphic.what << " shows " << inked << " pixels of its colour";
    }

    // Most particles in view show their colour's hue at or right next to their centre.
    if (shot.burst) {
        ASSERT_GE(expected.particles.size(), 12u) << "no burst in view";
        size_t seen = 0;
        for (const Expected::Particle& particle : expected.particles) {
            const glm::ivec2 centre(particle.pixel.x, size.y - 1 - particle.pixel.y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = SameHue(pixels.At(centre.x + dx, centre.y + dy), Encoded(particle.color));
            }
            seen += found;
        }
        EXPECT_GT(seen, expected.particles.size() / 2)
            << seen << " of " << expected.particles.size() << " particles show";
    }

    // Not a blank or flat frame: many distinct colours.
    std::vector<int> colours;
    for (size_t i = 0; i < pixels.rgb.size(); i += 3)
        colours.push_back(pixels.rgb[i] << 16 | pixels.rgb[i + 1] << 8 | pixels.rgb[i + 2]);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
}

constexpr glm::ivec2 PORTRAIT{540, 960};
constexpr glm::ivec2 NOTCHED{1080, 2340};  // 9:19.5
constexpr eng::ScreenInsets NOTCH{.top = 140, .bottom = 100};
// The crowd level of the tall-stack setup with seed 2: the player passes 60 columns at frame 4541
// and holds 63 a hundred frames later.
constexpr int TALL_STACK_FRAMES = 4700;

// With coins to spend, the autopilot is in the workshop from frame 35 to 201. Level 3 with seed 2
// has every character standing at frame 600; level 1 with seed 6 has a burst of green bricks
// beside the player at frame 561, where it cuts a rival's staircase, is won by frame 920 and counts
// its reward up at frame 990; level 5 with seed 2 has the player knocked out at frame 807.
INSTANTIATE_TEST_SUITE_P(
    Shots, WindowScreenshotTest,
    ::testing::Values(
        Shot{"StartScreen", PORTRAIT, 0, 1, false, 150, nullptr, false},
        Shot{"StartScreenSmall", {360, 640}, 0, 1, false, 150, nullptr, false},
        Shot{"MidMatch", PORTRAIT, 3, 2, true, 600, nullptr, false},
        Shot{"Burst", PORTRAIT, 1, 6, true, 564, nullptr, true},
        Shot{"WinPanel", PORTRAIT, 1, 6, true, 966, "WinPanel", false},
        Shot{"WinCountUp", PORTRAIT, 1, 6, true, 990, "WinPanel", false},
        Shot{"LosePanel", PORTRAIT, 5, 2, true, 853, "LosePanel", false},
        Shot{"TallStack", PORTRAIT, 1, 2, true, TALL_STACK_FRAMES, nullptr, false, {}, Setup::TallStack},
        Shot{"Workshop", PORTRAIT, 1, 1, true, 150, "UpgradeButtons", false, {}, Setup::Wealthy},
        Shot{"Settings", PORTRAIT, 0, 1, false, 60, "SettingsPanel", false, {}, Setup::Settings},
        Shot{"HeadStart", PORTRAIT, 0, 1, false, 60, nullptr, false, {}, Setup::FullWorkshop},
        Shot{"StartScreenNotched", NOTCHED, 0, 1, false, 150, nullptr, false, NOTCH},
        Shot{"MidMatchNotched", NOTCHED, 3, 2, true, 600, nullptr, false, NOTCH},
        Shot{"WinCountUpNotched", NOTCHED, 1, 6, true, 990, "WinPanel", false, NOTCH},
        Shot{"LosePanelNotched", NOTCHED, 5, 2, true, 853, "LosePanel", false, NOTCH},
        Shot{"TallStackNotched", NOTCHED, 1, 2, true, TALL_STACK_FRAMES, nullptr, false, NOTCH,
             Setup::TallStack},
        Shot{"WorkshopNotched", NOTCHED, 1, 1, true, 150, "UpgradeButtons", false, NOTCH, Setup::Wealthy},
        Shot{"SettingsNotched", NOTCHED, 0, 1, false, 60, "SettingsPanel", false, NOTCH, Setup::Settings},
        Shot{"HeadStartNotched", NOTCHED, 0, 1, false, 60, nullptr, false, NOTCH, Setup::FullWorkshop}),
    [](const auto& param) { return std::string(param.param.name); });

using WindowScreenshotFileTest = test::HeadlessTest;

// A screenshot that cannot be written fails the run and is named, the reason with it; a FIFO
// nobody reads is refused before the window opens instead of holding the program at its open.
TEST_F(WindowScreenshotFileTest, AScreenshotThatCannotBeWrittenIsNamedAndFailsTheRun) {
    if (!test::WindowedProgram::Available())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const std::filesystem::path fifo = UserRoot() / "fifo";
    std::filesystem::create_directories(UserRoot());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string screenshot;
        int status;
        std::string message;
    };
    const Row rows[] = {
        {"/dev/full", 1,
         "stairclash: the screenshot is lost: cannot write /dev/full: No space left on device"},
        {fifo.string(), 2,
         "stairclash: --screenshot: cannot write " + fifo.string() +
             ", a FIFO that no process reads: No such device or address"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screenshot);
        std::string output;
        EXPECT_EQ(test::WindowedProgram::Run("--frames 2 --size 64x64 --screenshot '" + row.screenshot + "'",
                                             UserRoot(), output),
                  row.status)
            << output;
        EXPECT_NE(output.find(row.message), std::string::npos) << output;
    }
}

TEST(WindowCommandLineTest, NamesABadSize) {
    if (!test::WindowedProgram::Available())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const std::string command =
        "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        test::WindowedProgram::VirtualDisplay() +
        " sh -c '\"$0\" --size 540 --frames 1; echo \"exit status $?\"' '" STAIRCLASH_PROGRAM "' 2>&1";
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
