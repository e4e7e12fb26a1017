#include "game/levels/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

#include <AssetsDir.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileContents.h"
#include "game/foundation/Defs.h"
#include "game/levels/BrickDemand.h"
#include "game/levels/LevelField.h"
#include "game/levels/LevelFileError.h"

namespace game {

namespace {

constexpr float FAR = 1000.0f;  // no coordinate of a level reaches further, world units
constexpr size_t MAX_IDENTITIES = 16;
// One less than MAX_IDENTITIES: an identity can belong to one character only, and the player takes
// one of the 16.
constexpr size_t MAX_RIVALS = 15;
constexpr int MAX_BRICKS = 63;  // the stack's slot layout holds this many columns

std::string Show(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Looks the name up by exact, case-sensitive comparison and returns its position, which LevelFile
// stores instead of the name. The index therefore holds only for this same list in this same
// order. Fail never returns, which is why no value follows it.
int IdentityIndex(const LevelField& field, const std::vector<LevelFile::Identity>& identities) {
    const std::string name = field.Text();
    for (size_t i = 0; i < identities.size(); ++i) {
        if (identities[i].name == name)
            return static_cast<int>(i);
    }
    std::string known;
    for (const auto& identity : identities)
        known += (known.empty() ? "" : ", ") + identity.name;
    field.Fail("unknown identity \"" + name + "\" (the level has " + known + ")");
}

// point.y is a world z, since a 2D point here holds x and z. The platform is centred on the
// origin, so half its size bounds the absolute coordinate, edges included: with a width of 24, x =
// 12 passes and x = 12.5 throws. `field` should be the position's own field, as its path goes into
// the message.
void CheckOnPlatform(const LevelField& field, glm::vec2 point, const LevelFile::Platform& platform) {
    if (std::abs(point.x) > platform.width * 0.5f || std::abs(point.y) > platform.length * 0.5f)
        field.Fail("outside the platform: (" + Show(point.x) + ", " + Show(point.y) + ") is not within x [-" +
                   Show(platform.width * 0.5f) + ", " + Show(platform.width * 0.5f) + "], z [-" +
                   Show(platform.length * 0.5f) + ", " + Show(platform.length * 0.5f) + "]");
}

LevelFile::Platform ReadPlatform(const LevelField& field) {
    field.AllowOnly({"width", "length", "color", "spawnMargin"});
    LevelFile::Platform platform;
    platform.width = field["width"].Number(6.0f, 200.0f);
    platform.length = field["length"].Number(6.0f, 200.0f);
    platform.color = field.ColourOr("color", platform.color);
    // The limit depends on width and length, so both must be read before it. It leaves a strip at
    // least 2 units wide between opposite margins: on the smallest platform, 6 by 6, it is 6 * 0.5
    // - 1 = 2, which still admits the default of 1.5; on 24 by 32 it is 11.
    platform.spawnMargin = field.NumberOr("spawnMargin", platform.spawnMargin, 0.0f,
                                          std::min(platform.width, platform.length) * 0.5f - 1.0f);
    return platform;
}

LevelFile::Wall ReadWall(const LevelField& field, const LevelFile::Platform& platform) {
    field.AllowOnly({"tag", "position", "size", "color"});
    LevelFile::Wall wall;
    wall.tag = field["tag"].Choice({Defs::TAG_WALL_PLAYER, Defs::TAG_WALL_AI});
    wall.position = field["position"].Vector3(-FAR, FAR);
    wall.size = field["size"].Vector3(0.05f, FAR);
    wall.color = field.ColourOr("color", wall.color);
    // The furthest the wall gets from the centre on each axis: the distance of its middle plus
    // half its size. Taking the absolute position lets one comparison cover both sides. On a
    // platform 24 wide the limit is 12 + 2 = 14, so a wall 1 thick may stand at x = 13.5 but not
    // at 13.6. Height is not compared.
    const float reachX = std::abs(wall.position.x) + wall.size.x * 0.5f;
    const float reachZ = std::abs(wall.position.z) + wall.size.z * 0.5f;
    const float endX = platform.width * 0.5f + LevelLoader::WALL_MARGIN;
    const float endZ = platform.length * 0.5f + LevelLoader::WALL_MARGIN;
    if (reachX > endX || reachZ > endZ)
        field.Fail("wall outside the arena: it reaches " +
                   (reachX > endX ? "x = " + Show(reachX) + ", beyond " + Show(endX)
                                  : "z = " + Show(reachZ) + ", beyond " + Show(endZ)) +
                   " (the platform's half " + (reachX > endX ? "width" : "length") + " plus " +
                   Show(LevelLoader::WALL_MARGIN) + ")");
    return wall;
}

// What the arena keeps the layer for, or null when an identity's columns may use it.
const char* ReservedFor(int layer) {
    switch (layer) {
        case ArenaKit::INTERACTION_IGNORE_LAYER:
            return "stacks that are losing bricks";
        case ArenaKit::RAGDOLL_LAYER:
            return "ragdolls";
        case ArenaKit::GROUND_LAYER:
            return "the ground";
        case ArenaKit::BRICK_LAYER:
            return "platform bricks";
        default:
            return nullptr;
    }
}

std::vector<LevelFile::Identity> ReadIdentities(const LevelField& field) {
    std::vector<LevelFile::Identity> identities;
    for (const LevelField& item : field.Items(2, MAX_IDENTITIES)) {
        item.AllowOnly({"name", "color", "layer"});
        LevelFile::Identity identity;
        identity.name = item["name"].Text();
        identity.color = item["color"].Colour();
        const LevelField layer = item["layer"];
        identity.layer = layer.WholeNumber(0, 31);
        if (const char* use = ReservedFor(identity.layer))
            layer.Fail("layer " + std::to_string(identity.layer) + " is reserved for " + use);
        for (const auto& earlier : identities) {
            if (earlier.name == identity.name)
                item["name"].Fail("identity \"" + identity.name + "\" is named twice");
            if (earlier.layer == identity.layer)
                layer.Fail("layer " + std::to_string(identity.layer) + " is already used by \"" +
                           earlier.name + "\"");
        }
        identities.push_back(identity);
    }
    return identities;
}

// Fills the part that player and rivals share, through a reference to the base so that the
// caller's derived object is written directly. It leaves AllowOnly to the caller, which knows the
// full set of keys. level.identities and level.platform must already be filled.
void ReadCharacter(const LevelField& field, const LevelFile& level, LevelFile::Character& character) {
    character.identity = IdentityIndex(field["identity"], level.identities);
    const LevelField position = field["position"];
    const glm::vec2 point = position.Vector2(-FAR, FAR);
    CheckOnPlatform(position, point, level.platform);
    // The file gives only x and z; the second number becomes world z and the height is the
    // ground's 0, so [3, -5] is stored as (3, 0, -5).
    character.position = {point.x, 0.0f, point.y};
    character.yawDegrees = field.NumberOr("yawDegrees", character.yawDegrees, -360.0f, 360.0f);
    character.speed = field.NumberOr("speed", character.speed, 0.5f, 20.0f);
    character.turnSpeed = field.NumberOr("turnSpeed", character.turnSpeed, 0.5f, 50.0f);
}

// Both members may be left out: an empty object still yields a reward, worth 0 coins, whereas a
// missing winReward leaves the optional empty.
LevelFile::WinReward ReadWinReward(const LevelField& field) {
    field.AllowOnly({"coins", "coinsPerBrick"});
    LevelFile::WinReward reward;
    reward.coins = field.NumberOr("coins", reward.coins, 0.0f, 100000.0f);
    reward.coinsPerBrick = field.NumberOr("coinsPerBrick", reward.coinsPerBrick, 0.0f, 1000.0f);
    return reward;
}

LevelFile::Player ReadPlayer(const LevelField& field, const LevelFile& level) {
    field.AllowOnly({"identity", "position", "yawDegrees", "speed", "turnSpeed",
                     "joystickTurnDegreesPerSecond", "speedUpgrade", "maxSpeedUpgrade",
                     "maxHeadStartColumns"});
    LevelFile::Player player;
    ReadCharacter(field, level, player);
    player.joystickTurnDegreesPerSecond =
        field.NumberOr("joystickTurnDegreesPerSecond", player.joystickTurnDegreesPerSecond, 30.0f, 1440.0f);
    player.speedUpgrade = field.FlagOr("speedUpgrade", player.speedUpgrade);
    player.maxSpeedUpgrade = field.NumberOr("maxSpeedUpgrade", player.maxSpeedUpgrade, 0.0f, 20.0f);
    player.maxHeadStartColumns =
        field.WholeNumberOr("maxHeadStartColumns", player.maxHeadStartColumns, 0, 60);
    return player;
}

LevelFile::Rival ReadRival(const LevelField& field, const LevelFile& level) {
    field.AllowOnly({"identity", "position", "yawDegrees", "speed", "turnSpeed", "aggression",
                     "attackThreshold", "reachingDistance", "decisionSeconds", "searchRadius", "searchBuffer",
                     "routeSpacing", "routeJitter"});
    LevelFile::Rival rival;
    ReadCharacter(field, level, rival);
    ArenaKit::PilotSettings& pilot = rival.pilot;
    pilot.aggression = field.NumberOr("aggression", pilot.aggression, 0.0f, 10.0f);
    const MinMaxValue& threshold = pilot.firstAttackBrickCount;
    const glm::vec2 attack =
        field.RangeOr("attackThreshold", {threshold.minVal, threshold.maxVal}, 1.0f, MAX_BRICKS);
    pilot.firstAttackBrickCount = MinMaxValue(attack.x, attack.y);
    pilot.reachingDistanceWorld =
        field.NumberOr("reachingDistance", pilot.reachingDistanceWorld, 0.1f, 10.0f);
    pilot.decisionSeconds = field.NumberOr("decisionSeconds", pilot.decisionSeconds, 0.2f, 60.0f);
    pilot.searchRadius = field.NumberOr("searchRadius", pilot.searchRadius, 0.5f, 50.0f);
    pilot.searchBuffer = field.WholeNumberOr("searchBuffer", pilot.searchBuffer, 1, 256);
    pilot.routeSpacing = field.NumberOr("routeSpacing", pilot.routeSpacing, 0.5f, 20.0f);
    pilot.routeJitter = field.NumberOr("routeJitter", pilot.routeJitter, 0.0f, 10.0f);
    return rival;
}

LevelFile::Creator ReadCreator(const LevelField& field, const LevelFile& level) {
    LevelFile::Creator creator;
    // Read before the key check, because the kind decides which keys are allowed. Choice has
    // already rejected other words, so the last branch can only mean "random".
    const std::string kind = field["kind"].Choice({"fixed", "area", "random"});
    creator.kind = kind == "fixed"  ? LevelFile::CreatorKind::Fixed
                   : kind == "area" ? LevelFile::CreatorKind::Area
                                    : LevelFile::CreatorKind::Random;
    // A key without meaning for the kind is an error. A random creator may not set repeating, for
    // example, and so keeps the default of true in the read below.
    if (creator.kind == LevelFile::CreatorKind::Fixed)
        field.AllowOnly({"kind", "periodSeconds", "repeating", "pileSize", "position", "yawDegrees"});
    else if (creator.kind == LevelFile::CreatorKind::Area)
        field.AllowOnly({"kind", "periodSeconds", "repeating", "pileSize", "area"});
    else
        field.AllowOnly({"kind", "periodSeconds", "pileSize", "area", "identities", "order"});

    creator.periodSeconds = field["periodSeconds"].Number(0.05f, 120.0f);
    creator.repeating = field.FlagOr("repeating", creator.repeating);
    creator.pileSize = field.RangeOr("pileSize", creator.pileSize, 1.0f, 20.0f);

    if (creator.kind == LevelFile::CreatorKind::Fixed) {
        const LevelField position = field["position"];
        creator.position = position.Vector3(-FAR, FAR);
        CheckOnPlatform(position, {creator.position.x, creator.position.z}, level.platform);
        creator.yawDegrees = field.NumberOr("yawDegrees", creator.yawDegrees, -360.0f, 360.0f);
        return creator;
    }

    // Default area: the platform less the margin at both ends of each axis, centred on the origin.
    // For 24 by 32 with a margin of 1.5 that is 21 by 29. An area given in the file replaces it
    // and may reach the platform's edge, as the margin is not applied to it.
    creator.areaSize = {level.platform.width - 2.0f * level.platform.spawnMargin,
                        level.platform.length - 2.0f * level.platform.spawnMargin};
    if (field.Has("area")) {
        const LevelField area = field["area"];
        area.AllowOnly({"center", "size"});
        creator.areaCenter = area["center"].Vector2(-FAR, FAR);
        const LevelField size = area["size"];
        creator.areaSize = size.Vector2(0.0f, FAR);
        const glm::vec2 half = creator.areaSize * 0.5f;
        if (std::abs(creator.areaCenter.x) + half.x > level.platform.width * 0.5f ||
            std::abs(creator.areaCenter.y) + half.y > level.platform.length * 0.5f)
            area.Fail("area outside the platform: it must lie within x [-" +
                      Show(level.platform.width * 0.5f) + ", " + Show(level.platform.width * 0.5f) +
                      "], z [-" + Show(level.platform.length * 0.5f) + ", " +
                      Show(level.platform.length * 0.5f) + "]");
    }
    if (creator.kind == LevelFile::CreatorKind::Random) {
        // Repeats are accepted, so a name listed twice takes two places in the order in which
        // identities are handed out.
        for (const LevelField& identity : field["identities"].Items(1, MAX_IDENTITIES))
            creator.identities.push_back(IdentityIndex(identity, level.identities));
        // Has comes first because operator[] throws on a missing member; left out, the order is in
        // turn.
        creator.randomOrder = field.Has("order") && field["order"].Choice({"inTurn", "random"}) == "random";
    }
    return creator;
}

LevelFile::Camera ReadCamera(const LevelField& field) {
    LevelFile::Camera camera;
    if (field.Has("kind"))
        camera.kind = field["kind"].Choice({"rig", "smooth"}) == "rig" ? LevelFile::CameraKind::Rig
                                                                       : LevelFile::CameraKind::Smooth;
    // A field of the other kind would be ignored without a word.
    if (camera.kind == LevelFile::CameraKind::Rig)
        field.AllowOnly({"kind", "followOffset", "lookAtOffset", "fieldOfViewDegrees", "dampingSeconds",
                         "offsetGrowth", "maxBrickToCollect"});
    else
        field.AllowOnly({"kind", "followOffset", "fieldOfViewDegrees", "pitchDegrees", "smoothSeconds",
                         "horizontalFollow", "horizontalClamp", "horizontalFollowRate"});
    camera.followOffset = field.Vector3Or("followOffset", camera.followOffset, -100.0f, 100.0f);
    camera.lookAtOffset = field.Vector3Or("lookAtOffset", camera.lookAtOffset, -100.0f, 100.0f);
    camera.dampingSeconds = field.Vector3Or("dampingSeconds", camera.dampingSeconds, 0.0f, 10.0f);
    camera.offsetGrowth = field.RangeOr("offsetGrowth", camera.offsetGrowth, 0.0f, 10.0f);
    camera.maxBrickToCollect = field.WholeNumberOr("maxBrickToCollect", camera.maxBrickToCollect, 1, 1000);
    camera.fieldOfViewDegrees =
        field.NumberOr("fieldOfViewDegrees", camera.fieldOfViewDegrees, 20.0f, 110.0f);
    camera.pitchDegrees = field.NumberOr("pitchDegrees", camera.pitchDegrees, 0.0f, 90.0f);
    camera.smoothSeconds = field.NumberOr("smoothSeconds", camera.smoothSeconds, 0.01f, 10.0f);
    if (field.Has("horizontalFollow")) {
        const std::string follow = field["horizontalFollow"].Choice({"none", "instant", "gradually"});
        camera.horizontalFollow = follow == "none"      ? LevelFile::HorizontalFollow::None
                                  : follow == "instant" ? LevelFile::HorizontalFollow::Instant
                                                        : LevelFile::HorizontalFollow::Gradually;
    }
    camera.horizontalClamp = field.NumberOr("horizontalClamp", camera.horizontalClamp, 0.0f, 100.0f);
    camera.horizontalFollowRate =
        field.NumberOr("horizontalFollowRate", camera.horizontalFollowRate, 0.0f, 60.0f);
    return camera;
}

LevelFile::Environment ReadEnvironment(const LevelField& field) {
    field.AllowOnly(
        {"skyZenith", "skyHorizon", "skyGround", "fog", "fogColor", "fogDensity", "ambientLight"});
    LevelFile::Environment environment;
    environment.skyZenith = field.ColourOr("skyZenith", environment.skyZenith);
    environment.skyHorizon = field.ColourOr("skyHorizon", environment.skyHorizon);
    environment.skyGround = field.ColourOr("skyGround", environment.skyGround);
    environment.fog = field.FlagOr("fog", environment.fog);
    environment.fogColor = field.ColourOr("fogColor", environment.fogColor);
    environment.fogDensity = field.NumberOr("fogDensity", environment.fogDensity, 0.0f, 1.0f);
    environment.ambientLight = field.ColourOr("ambientLight", environment.ambientLight);
    return environment;
}

// Two characters of one identity would collect each other's bricks and could never hit each other.
void CheckIdentitiesOnce(const LevelField& root, const LevelFile& level) {
    // One slot per identity: -1 while free, 0 for the player, n for rival n - 1. The rival at
    // index 2 is stored as 3 and named "rival 2" in messages, matching its index in the file.
    std::vector<int> owners(level.identities.size(), -1);
    auto claim = [&](int identity, int character, const std::string& path) {
        if (owners[identity] != -1)
            throw LevelFileError(
                level.file, path,
                "identity \"" + level.identities[identity].name + "\" already belongs to " +
                    (owners[identity] == 0 ? std::string("the player")
                                           : "rival " + std::to_string(owners[identity] - 1)));
        owners[identity] = character;
    };
    claim(level.player.identity, 0, root.Path() + ".player.identity");
    for (size_t i = 0; i < level.rivals.size(); ++i)
        claim(level.rivals[i].identity, static_cast<int>(i) + 1,
              root.Path() + ".rivals[" + std::to_string(i) + "].identity");
}

// A pile larger than the ceiling could never be put down: its creator would skip every turn.
void CheckPilesFitTheCeiling(const LevelField& root, const LevelFile& level) {
    for (size_t i = 0; i < level.creators.size(); ++i) {
        const int largest = static_cast<int>(level.creators[i].pileSize.y);
        if (largest > level.maxBricksInPlay)
            throw LevelFileError(
                level.file, root.Path() + ".brickCreators[" + std::to_string(i) + "].pileSize",
                "a pile of " + std::to_string(largest) + " bricks is more than the " +
                    std::to_string(level.maxBricksInPlay) + " the level lets into play (maxBricksInPlay)");
    }
}

}  // namespace

LevelFile LevelLoader::Parse(const std::string& file, const std::string& text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Not only parse_error: a number too large for a double is out_of_range.
        throw LevelFileError(file, "$", std::string("not valid JSON: ") + error.what());
    }
    const LevelField root(file, document, "$");
    root.AllowOnly({"name", "matchSeconds", "brickPoolSize", "columnPoolSize", "maxBricksInPlay", "platform",
                    "walls", "identities", "player", "rivals", "brickCreators", "camera", "environment",
                    "winReward"});

    LevelFile level;
    level.file = file;
    level.name = root["name"].Text();
    level.matchSeconds = root["matchSeconds"].Number(5.0f, 600.0f);
    level.maxBricksInPlay = root.WholeNumberOr("maxBricksInPlay", level.maxBricksInPlay, 16, 16384);
    level.arena.brickPoolSize = root.WholeNumberOr("brickPoolSize", level.arena.brickPoolSize, 16, 4096);
    // A pool made larger than the ceiling lets into play is a slip in one of the two.
    if (level.arena.brickPoolSize > level.maxBricksInPlay)
        throw LevelFileError(
            file, root.Path() + (root.Has("brickPoolSize") ? ".brickPoolSize" : ".maxBricksInPlay"),
            "a pool of " + std::to_string(level.arena.brickPoolSize) + " bricks is more than the " +
                std::to_string(level.maxBricksInPlay) + " the level lets into play (maxBricksInPlay)");
    level.arena.columnPoolSize = root.WholeNumberOr("columnPoolSize", level.arena.columnPoolSize, 0, 1024);
    level.platform = ReadPlatform(root["platform"]);
    if (root.Has("walls")) {
        for (const LevelField& wall : root["walls"].Items(0, 64))
            level.walls.push_back(ReadWall(wall, level.platform));
    }
    level.identities = ReadIdentities(root["identities"]);
    level.player = ReadPlayer(root["player"], level);
    for (const LevelField& rival : root["rivals"].Items(1, MAX_RIVALS))
        level.rivals.push_back(ReadRival(rival, level));
    CheckIdentitiesOnce(root, level);
    for (const LevelField& creator : root["brickCreators"].Items(1, 16))
        level.creators.push_back(ReadCreator(creator, level));
    CheckPilesFitTheCeiling(root, level);
    if (root.Has("camera"))
        level.camera = ReadCamera(root["camera"]);
    if (root.Has("environment"))
        level.environment = ReadEnvironment(root["environment"]);
    if (root.Has("winReward"))
        level.winReward = ReadWinReward(root["winReward"]);
    if (const int demand = BrickDemand::Estimate(level); level.arena.brickPoolSize < demand) {
        eng::Log::Warning(file + ": brickPoolSize " + std::to_string(level.arena.brickPoolSize) +
                          " is below the " + std::to_string(demand) +
                          " bricks its timer and characters can have out at once: the "
                          "pool will grow in the middle of a match");
    }
    return level;
}

LevelFile LevelLoader::Load(const std::filesystem::path& path) {
    std::string text;
    try {
        text = eng::FileContents::Read(path);
    } catch (const std::system_error& error) {
        // Turned into the same error type as a bad field, so that callers have one kind to handle.
        throw LevelFileError(path.string(), "$", std::string("cannot be read: ") + error.code().message());
    }
    return Parse(path.string(), text);
}

std::vector<LevelFile> LevelLoader::LoadFolder(const std::filesystem::path& folder) {
    // Every step of the listing reports into an error code: the throwing forms would let a
    // filesystem_error (a symlink loop, a file gone mid-listing) escape as something else than
    // a level fault.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().extension() != ".json")
            continue;
        std::error_code kindError;
        const bool regular = entry->is_regular_file(kindError);
        if (kindError)
            throw LevelFileError(entry->path().string(), "$", "cannot be read: " + kindError.message());
        if (regular)
            files.push_back(entry->path());
    }
    if (error)
        throw LevelFileError(folder.string(), "$", "cannot be read: " + error.message());
    if (files.empty())
        throw LevelFileError(folder.string(), "$", "holds no level files (*.json)");
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<LevelFile> levels;
    for (const auto& file : files)
        levels.push_back(Load(file));
    return levels;
}

std::filesystem::path LevelLoader::DefaultFolder() {
    return std::filesystem::path(STAIRCLASH_ASSETS_DIR) / "levels";
}

}  // namespace game
