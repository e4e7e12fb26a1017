#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/levels/LevelFileError.h"
#include "game/levels/LevelLoader.h"

namespace {

using game::LevelFile;
using game::LevelFileError;
using game::LevelLoader;
using nlohmann::json;

// The smallest playable level; each bad case below changes one thing in it.
json SmallLevel() {
    // Red's colour has three parts and Blue's four, so both forms get loaded. The wall reaches z =
    // 15.3 + 0.6 / 2 = 15.6, inside the limit of 30 / 2 + 2 = 17.
    return json::parse(R"({
        "name": "Small",
        "matchSeconds": 60,
        "platform": {"width": 20, "length": 30},
        "walls": [{"tag": "WallPlayer", "position": [0, 0.5, 15.3], "size": [21, 1, 0.6]}],
        "identities": [{"name": "Red", "color": [1, 0, 0], "layer": 8},
                       {"name": "Blue", "color": [0, 0, 1, 1], "layer": 9}],
        "player": {"identity": "Red", "position": [0, -8]},
        "rivals": [{"identity": "Blue", "position": [0, 8], "aggression": 4}],
        "brickCreators": [{"kind": "random", "periodSeconds": 0.5, "identities": ["Red", "Blue"]}]
    })");
}

// Gives the message of the error, or a marker that matches no expected message, so a bad level
// that loads shows up as a plain mismatch. Other exception types pass through and fail the test by
// themselves.
std::string ErrorOf(const json& level) {
    try {
        LevelLoader::Parse("bad.json", level.dump());
    } catch (const LevelFileError& error) {
        return error.what();
    }
    return "(loaded)";
}

TEST(LevelLoaderTest, SmallLevelLoadsWithDefaults) {
    const LevelFile level = LevelLoader::Parse("small.json", SmallLevel().dump());
    EXPECT_EQ(level.name, "Small");
    EXPECT_EQ(level.file, "small.json");
    ASSERT_EQ(level.rivals.size(), 1u);
    EXPECT_EQ(level.rivals[0].identity, 1);
    EXPECT_FLOAT_EQ(level.rivals[0].pilot.aggression, 4.0f);
    EXPECT_FLOAT_EQ(level.rivals[0].pilot.reachingDistanceWorld, 1.0f);       // default
    EXPECT_EQ(level.player.position, glm::vec3(0.0f, 0.0f, -8.0f));           // [x, z] on the ground
    EXPECT_EQ(level.identities[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));  // alpha filled in
    ASSERT_EQ(level.creators.size(), 1u);
    EXPECT_EQ(level.creators[0].identities, (std::vector<int>{0, 1}));
    // A random creator without an area covers the platform inside its spawn margin.
    EXPECT_EQ(level.creators[0].areaSize, glm::vec2(20.0f - 3.0f, 30.0f - 3.0f));
    EXPECT_EQ(level.camera.kind, LevelFile::CameraKind::Rig);
}

// One fault: where to change SmallLevel, what to put there and the full message to expect. The
// flag comes last with a default, so cases that set a value can leave it out.
struct BadCase {
    const char* what;
    const char* pointer;  // JSON pointer of the change; value null with remove removes it
    json value;
    const char* message;
    bool remove = false;
};

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, NamesFileFieldAndProblem) {
    const BadCase& bad = GetParam();
    json level = SmallLevel();
    const json::json_pointer pointer(bad.pointer);
    // Erasing works by key on the parent, so /rivals/0/identity removes "identity" from /rivals/0.
    // Assigning replaces a value or creates a missing member, which is how the cases for /camera
    // and the misspelt field add something the base lacks.
    if (bad.remove)
        level[pointer.parent_pointer()].erase(pointer.back());
    else
        level[pointer] = bad.value;
    EXPECT_EQ(ErrorOf(level), bad.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLevelTest,
    ::testing::Values(
        BadCase{"missing", "/matchSeconds", nullptr, "bad.json: $.matchSeconds: missing", true},
        BadCase{"missing inside", "/rivals/0/identity", nullptr, "bad.json: $.rivals[0].identity: missing",
                true},
        BadCase{"wrong type", "/matchSeconds", "sixty",
                "bad.json: $.matchSeconds: wrong type: expected a number, found string"},
        BadCase{"wrong type of section", "/platform", 20,
                "bad.json: $.platform: wrong type: expected an object, found 20"},
        BadCase{"not whole", "/identities/1/layer", 9.5,
                "bad.json: $.identities[1].layer: wrong type: expected a whole number, found 9.5"},
        BadCase{"out of range", "/rivals/0/aggression", 12,
                "bad.json: $.rivals[0].aggression: out of range: 12 is not within [0, 10]"},
        BadCase{"colour out of range", "/identities/0/color/1", 2,
                "bad.json: $.identities[0].color[1]: out of range: 2 is not within [0, 1]"},
        BadCase{"empty range", "/rivals/0/attackThreshold", json::array({9, 4}),
                "bad.json: $.rivals[0].attackThreshold: empty range: its minimum 9 is above its maximum 4"},
        BadCase{"unknown identity", "/rivals/0/identity", "Purple",
                "bad.json: $.rivals[0].identity: unknown identity \"Purple\" (the level has Red, Blue)"},
        BadCase{"unknown identity of a creator", "/brickCreators/0/identities/1", "Gold",
                "bad.json: $.brickCreators[0].identities[1]: unknown identity \"Gold\" (the level has Red, "
                "Blue)"},
        BadCase{"shared identity", "/rivals/0/identity", "Red",
                "bad.json: $.rivals[0].identity: identity \"Red\" already belongs to the player"},
        BadCase{"layer above 31", "/identities/1/layer", 32,
                "bad.json: $.identities[1].layer: out of range: 32 is not within [0, 31]"},
        BadCase{"layer below 0", "/identities/0/layer", -1,
                "bad.json: $.identities[0].layer: out of range: -1 is not within [0, 31]"},
        BadCase{"reserved layer", "/identities/0/layer", 1,
                "bad.json: $.identities[0].layer: layer 1 is reserved for stacks that are losing bricks"},
        BadCase{"ragdolls' layer", "/identities/0/layer", 3,
                "bad.json: $.identities[0].layer: layer 3 is reserved for ragdolls"},
        BadCase{"the ground's layer", "/identities/1/layer", 4,
                "bad.json: $.identities[1].layer: layer 4 is reserved for the ground"},
        BadCase{"the bricks' layer", "/identities/0/layer", 5,
                "bad.json: $.identities[0].layer: layer 5 is reserved for platform bricks"},
        BadCase{"layer twice", "/identities/1/layer", 8,
                "bad.json: $.identities[1].layer: layer 8 is already used by \"Red\""},
        BadCase{"wall outside the arena", "/walls/0/position/2", 17.5,
                "bad.json: $.walls[0]: wall outside the arena: it reaches z = 17.8, beyond 17 (the "
                "platform's half length plus 2)"},
        BadCase{"wall tag", "/walls/0/tag", "Wall",
                "bad.json: $.walls[0].tag: \"Wall\" is not one of \"WallPlayer\", \"WallAi\""},
        BadCase{"character off the platform", "/rivals/0/position", json::array({11, 0}),
                "bad.json: $.rivals[0].position: outside the platform: (11, 0) is not within x [-10, 10], "
                "z [-15, 15]"},
        BadCase{
            "area off the platform", "/brickCreators/0/area", json::parse(R"({"center":[8,0],"size":[6,6]})"),
            "bad.json: $.brickCreators[0].area: area outside the platform: it must lie within x [-10, 10], "
            "z [-15, 15]"},
        BadCase{
            "creator kind", "/brickCreators/0/kind", "spiral",
            "bad.json: $.brickCreators[0].kind: \"spiral\" is not one of \"fixed\", \"area\", \"random\""},
        BadCase{"no rivals", "/rivals", json::array(),
                "bad.json: $.rivals: out of range: 0 entries, expected 1 to 15"},
        BadCase{"field of the other camera", "/camera",
                json::parse(R"({"kind":"smooth","offsetGrowth":[1,2]})"),
                "bad.json: $.camera.offsetGrowth: unknown field"},
        BadCase{"misspelt field", "/rivals/0/agression", 3,
                "bad.json: $.rivals[0].agression: unknown field"}),
    [](const ::testing::TestParamInfo<BadCase>& param) {
        std::string name = param.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// Every documented bound of a number (assets/levels/README.md) loads at each end and is refused
// just past it: a level keeps floats, and the double 0.05 lies below the float 0.05f.
TEST(LevelLoaderTest, EveryDocumentedBoundHoldsAtItsEndsAndNotPastThem) {
    enum class Shape { Number, Whole, Vector3, Range };
    struct Bound {
        const char* pointer;
        double min;  // NaN: no bottom to try here
        double max;  // NaN: no documented top, or none to try here
        Shape shape = Shape::Number;
        bool smoothCamera = false;   // the field belongs to the smooth camera
        bool nearTheCentre = false;  // no walls, and everything close enough to fit the smallest platform
        int brickPoolSize = 0;       // set first when above 0
    };
    const double none = std::nan("");
    const Bound bounds[] = {
        {"/matchSeconds", 5, 600},
        {"/brickPoolSize", 16, 4096, Shape::Whole},
        {"/columnPoolSize", 0, 1024, Shape::Whole},
        {"/maxBricksInPlay", 16, 16384, Shape::Whole, false, false, 16},
        {"/platform/width", 6, 200, Shape::Number, false, true},
        {"/platform/length", 6, 200, Shape::Number, false, true},
        {"/platform/spawnMargin", 0, 9},  // half the shorter side (20) less 1
        {"/walls/0/size", 0.05, none, Shape::Vector3},
        {"/identities/0/color/0", 0, 1},
        {"/identities/0/layer", 0, none, Shape::Whole},  // above: 1 is reserved
        {"/identities/1/layer", none, 31, Shape::Whole},
        {"/player/yawDegrees", -360, 360},
        {"/player/speed", 0.5, 20},
        {"/player/turnSpeed", 0.5, 50},
        {"/player/joystickTurnDegreesPerSecond", 30, 1440},
        {"/player/maxSpeedUpgrade", 0, 20},
        {"/player/maxHeadStartColumns", 0, 60, Shape::Whole},
        {"/rivals/0/aggression", 0, 10},
        {"/rivals/0/attackThreshold", 1, 63, Shape::Range},
        {"/rivals/0/reachingDistance", 0.1, 10},
        {"/rivals/0/decisionSeconds", 0.2, 60},
        {"/rivals/0/searchRadius", 0.5, 50},
        {"/rivals/0/searchBuffer", 1, 256, Shape::Whole},
        {"/rivals/0/routeSpacing", 0.5, 20},
        {"/rivals/0/routeJitter", 0, 10},
        {"/brickCreators/0/periodSeconds", 0.05, 120},
        {"/brickCreators/0/pileSize", 1, 20, Shape::Range},
        {"/brickCreators/1/yawDegrees", -360, 360},
        {"/camera/followOffset", -100, 100, Shape::Vector3},
        {"/camera/offsetGrowth", 0, 10, Shape::Range},
        {"/camera/maxBrickToCollect", 1, 1000, Shape::Whole},
        {"/camera/fieldOfViewDegrees", 20, 110},
        {"/camera/dampingSeconds", 0, 10, Shape::Vector3},
        {"/camera/pitchDegrees", 0, 90, Shape::Number, true},
        {"/camera/smoothSeconds", 0.01, 10, Shape::Number, true},
        {"/camera/horizontalClamp", 0, 100, Shape::Number, true},
        {"/camera/horizontalFollowRate", 0, 60, Shape::Number, true},
        {"/environment/fogDensity", 0, 1},
        {"/winReward/coins", 0, 100000},
        {"/winReward/coinsPerBrick", 0, 1000},
    };
    const auto shaped = [](const Bound& bound, double value) -> json {
        switch (bound.shape) {
            case Shape::Vector3:
                return json::array({value, value, value});
            case Shape::Range:
                return json::array({value, value});
            default:
                return value;
        }
    };
    const auto past = [](const Bound& bound, double end, double away) {
        return end + away * (bound.shape == Shape::Whole ? 1.0 : 0.001 * std::max(1.0, std::abs(end)));
    };
    for (const Bound& bound : bounds) {
        json level = SmallLevel();
        level["brickCreators"].push_back(
            json::parse(R"({"kind": "fixed", "periodSeconds": 1, "position": [0, 0, 0]})"));
        if (bound.smoothCamera)
            level["camera"]["kind"] = "smooth";
        if (bound.brickPoolSize > 0)
            level["brickPoolSize"] = bound.brickPoolSize;
        if (bound.nearTheCentre) {
            level.erase("walls");
            level["player"]["position"] = json::array({0, -2});
            level["rivals"][0]["position"] = json::array({0, 2});
        }
        const json::json_pointer pointer(bound.pointer);
        std::vector<std::pair<double, bool>> cases;
        if (!std::isnan(bound.min))
            cases.insert(cases.end(), {{bound.min, true}, {past(bound, bound.min, -1), false}});
        if (!std::isnan(bound.max))
            cases.insert(cases.end(), {{bound.max, true}, {past(bound, bound.max, 1), false}});
        for (const auto& [value, loads] : cases) {
            SCOPED_TRACE(std::string(bound.pointer) + " = " + std::to_string(value));
            level[pointer] = shaped(bound, value);
            const std::string error = ErrorOf(level);
            if (loads)
                EXPECT_EQ(error, "(loaded)");
            else
                EXPECT_NE(error.find(": out of range: "), std::string::npos) << error;
        }
    }
}

// The counts a level declares must fit under its own ceiling on bricks in play.
TEST(LevelLoaderTest, CountsAboveTheCeilingOnBricksInPlayAreRefused) {
    struct Row {
        const char* change;  // merged into the small level
        const char* message;
    };
    const Row rows[] = {
        {R"({"maxBricksInPlay": 200, "brickPoolSize": 201})",
         "bad.json: $.brickPoolSize: a pool of 201 bricks is more than the 200 the level lets into play "
         "(maxBricksInPlay)"},
        {R"({"maxBricksInPlay": 255})",  // below the default pool
         "bad.json: $.maxBricksInPlay: a pool of 256 bricks is more than the 255 the level lets into play "
         "(maxBricksInPlay)"},
        {R"({"maxBricksInPlay": 17, "brickPoolSize": 16,
             "brickCreators": [{"kind": "area", "periodSeconds": 1, "pileSize": [1, 18]}]})",
         "bad.json: $.brickCreators[0].pileSize: a pile of 18 bricks is more than the 17 the level lets into "
         "play (maxBricksInPlay)"},
        {R"({"maxBricksInPlay": 18, "brickPoolSize": 18,
             "brickCreators": [{"kind": "area", "periodSeconds": 1, "pileSize": [1, 18]}]})",
         "(loaded)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        json level = SmallLevel();
        level.merge_patch(json::parse(row.change));
        EXPECT_EQ(ErrorOf(level), row.message);
    }
}

TEST(LevelLoaderTest, TextThatIsNotJsonNamesTheFile) {
    // Cut short, and a number beyond a double (which the parser reports as out of range).
    for (const char* text : {R"({"name": "x",)", R"({"matchSeconds": 1E70394762803080000})"}) {
        SCOPED_TRACE(text);
        try {
            LevelLoader::Parse("broken.json", text);
            FAIL() << "loaded";
        } catch (const LevelFileError& error) {
            EXPECT_EQ(error.File(), "broken.json");
            // Nothing was parsed, so there is no field to name and the path is the root.
            EXPECT_EQ(error.Field(), "$");
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix and leaves the parser's own wording free.
            EXPECT_EQ(error.Problem().rfind("not valid JSON: ", 0), 0u) << error.Problem();
        }
    }
}

// Gives each test an empty folder of its own: the test's name is part of the path, so the tests of
// this fixture do not see each other's files.
class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("stairclash-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files here, and they would be loaded as
        // extra levels.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }
    void Write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the loader opens the file.
        std::ofstream(_folder / name) << text;
    }

    std::filesystem::path _folder;
};

TEST_F(LevelFolderTest, LoadsInFileNameOrderAndStopsAtTheFirstBadFile) {
    json second = SmallLevel();
    second["name"] = "Second";
    // Written before a.json, so the expected order cannot come from the order of creation. The
    // text file is not valid JSON and would raise an error if it were not passed over.
    Write("b.json", second.dump());
    Write("a.json", SmallLevel().dump());
    Write("notes.txt", "not a level");
    const std::vector<LevelFile> levels = LevelLoader::LoadFolder(_folder);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "Small");
    EXPECT_EQ(levels[1].name, "Second");

    // The first two files still load, so the error has to come from the third. It names the file
    // with its folder, where Parse reports the name it was handed.
    second["matchSeconds"] = 0;
    Write("c.json", second.dump());
    try {
        LevelLoader::LoadFolder(_folder);
        FAIL() << "loaded";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(error.File(), (_folder / "c.json").string());
        EXPECT_EQ(error.Field(), "$.matchSeconds");
    }
}

TEST_F(LevelFolderTest, AFolderWithoutLevelsIsAnError) {
    // SetUp leaves the folder empty. A folder with no levels and one that does not exist raise the
    // same type, so a caller needs one handler for both.
    EXPECT_THROW(LevelLoader::LoadFolder(_folder), LevelFileError);
    EXPECT_THROW(LevelLoader::LoadFolder(_folder / "missing"), LevelFileError);
}

// Every level that ships loads, and together they cover the range of feel a player meets.
TEST(ShippedLevelsTest, EveryLevelLoadsAndTheyDiffer) {
    const std::vector<LevelFile> levels = LevelLoader::LoadFolder(LevelLoader::DefaultFolder());
    ASSERT_GE(levels.size(), 6u);
    std::set<size_t> rivalCounts;
    std::set<std::pair<float, float>> platformSizes;
    for (const LevelFile& level : levels) {
        SCOPED_TRACE(level.file);
        EXPECT_GE(level.rivals.size(), 3u);
        EXPECT_LE(level.rivals.size(), 7u);
        EXPECT_GE(level.matchSeconds, 30.0f);
        EXPECT_LE(level.matchSeconds, 90.0f);
        rivalCounts.insert(level.rivals.size());
        platformSizes.insert({level.platform.width, level.platform.length});
    }
    EXPECT_GE(rivalCounts.size(), 4u);
    EXPECT_EQ(platformSizes.size(), levels.size());
    EXPECT_TRUE(rivalCounts.contains(3));
    EXPECT_TRUE(rivalCounts.contains(7));

    // The first level is the gentlest: the fewest and calmest rivals, the latest to chase. They
    // may outrun the player: slower ones were all run down in a quarter of the match.
    const LevelFile& first = levels.front();
    for (const LevelFile& level : levels) {
        EXPECT_LE(first.rivals.size(), level.rivals.size());
        for (const auto& rival : first.rivals) {
            EXPECT_LE(rival.pilot.aggression, level.rivals.front().pilot.aggression);
            EXPECT_GE(rival.pilot.firstAttackBrickCount.minVal,
                      level.rivals.front().pilot.firstAttackBrickCount.minVal);
        }
    }
}

}  // namespace
