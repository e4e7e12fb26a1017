// The engine's folders depend one way: each may include the folders of lower layers, never one of
// its own layer or above. The table below is the layering; a new folder must take its place in it.
// The game's folders have a table of their own, further down.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetsDir.h"

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::vector<std::vector<std::string>> LAYERS = {
    {"math"},
    {"core"},
    {"platform"},
    {"input", "storage", "render", "physics", "tween"},
    {"animation", "audio", "ui"},
    {"interaction"},
};

int LayerOf(const std::string& folder) {
    for (size_t layer = 0; layer < LAYERS.size(); ++layer) {
        for (const std::string& name : LAYERS[layer]) {
            if (name == folder)
                return static_cast<int>(layer);
        }
    }
    return -1;
}

// The header named by an #include line, if the line is one.
std::optional<std::string> IncludedHeader(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return std::nullopt;
    const size_t open = line.find_first_of("<\"", at + 7);
    if (open == std::string::npos)
        return std::nullopt;
    const size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

struct Include {
    int lineNumber;
    std::string header;
};

// The #include lines of a file, in order.
std::vector<Include> IncludesOf(const fs::path& path) {
    std::vector<Include> includes;
    std::ifstream file(path);
    std::string line;
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        if (std::optional<std::string> header = IncludedHeader(line))
            includes.push_back({lineNumber, std::move(*header)});
    }
    return includes;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Headers of the game, the window and the program, and of SDL and GL, which the engine never uses.
bool IsOutsideTheEngine(const std::string& header) {
    for (const char* prefix : {"game/", "backend/", "app/", "SDL", "GL/", "epoxy/"}) {
        if (StartsWith(header, prefix))
            return true;
    }
    return false;
}

TEST(EngineLayersTest, FoldersIncludeOnlyLowerLayersAndNothingOutsideTheEngine) {
    // The assets folder sits at the top of the source tree, beside engine/.
    const fs::path engine = fs::path(STAIRCLASH_ASSETS_DIR).parent_path() / "engine";
    ASSERT_TRUE(fs::is_directory(engine)) << engine;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), engine);
        const std::string folder = relative.begin()->string();
        // A file at the top of engine/ (the run's setup) sits above every layer.
        const bool atTop = folder == relative.string();
        const int layer = atTop ? static_cast<int>(LAYERS.size()) : LayerOf(folder);
        EXPECT_NE(layer, -1) << "engine/" << folder << " has no place in the layers table";
        ++files;
        for (const auto& [lineNumber, header] : IncludesOf(entry.path())) {
            const std::string where = "engine/" + relative.string() + ":" + std::to_string(lineNumber);
            EXPECT_FALSE(IsOutsideTheEngine(header)) << where << " includes " << header;
            if (!StartsWith(header, "engine/"))
                continue;
            const std::string target = header.substr(7, header.find('/', 7) - 7);
            if (target == folder)
                continue;
            const int targetLayer = LayerOf(target);
            EXPECT_TRUE(targetLayer != -1 && targetLayer < layer)
                << where << " includes " << header << ": engine/" << folder
                << " may include only lower layers";
        }
    }
    EXPECT_GT(files, 100);
}

// An engine module's detail/ folder holds what only the engine itself uses: the game and the
// program reach the engine through its public headers, so that the internals can change freely.
TEST(EngineLayersTest, GameAndProgramIncludeNoDetailHeader) {
    const fs::path top = fs::path(STAIRCLASH_ASSETS_DIR).parent_path();
    int files = 0;
    for (const char* outside : {"game", "app"}) {
        ASSERT_TRUE(fs::is_directory(top / outside)) << top / outside;
        for (const auto& entry : fs::recursive_directory_iterator(top / outside)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            for (const auto& [lineNumber, header] : IncludesOf(entry.path())) {
                if (header.find("/detail/") != std::string::npos) {
                    ADD_FAILURE() << fs::relative(entry.path(), top).string() << ":" << lineNumber
                                  << " includes " << header
                                  << ": outside the engine, include its public headers only";
                }
            }
        }
    }
    EXPECT_GT(files, 100);
}

// The game's folders and the other game folders each may include. The rows form no loop, so
// a new folder or include takes a place below what uses it.
const std::map<std::string, std::set<std::string>> GAME_FOLDERS = {
    {"foundation", {}},
    {"controls", {"foundation"}},
    {"flow", {"foundation"}},
    {"actors", {"foundation"}},
    {"settings", {"flow"}},
    {"economy", {"controls", "flow", "foundation"}},
    {"bricks", {"actors", "flow", "foundation"}},
    {"characters", {"actors", "bricks", "controls", "flow", "foundation"}},
    {"camera", {"bricks", "foundation"}},
    {"types", {"actors", "bricks", "camera", "characters", "controls", "economy", "flow", "foundation"}},
    {"workshop", {"bricks", "economy", "flow", "foundation", "settings"}},
    {"levels",
     {"actors", "bricks", "camera", "characters", "controls", "economy", "flow", "foundation", "settings",
      "types", "workshop"}},
    {"play",
     {"actors", "bricks", "characters", "controls", "economy", "flow", "foundation", "levels", "settings",
      "workshop"}},
};

// The first loop through the rows' folders that leads back to `folder`, empty when there is none.
std::vector<std::string> LoopThrough(const std::string& folder, std::vector<std::string> path) {
    path.push_back(folder);
    const auto row = GAME_FOLDERS.find(folder);
    if (row == GAME_FOLDERS.end())
        return {};
    for (const std::string& other : row->second) {
        if (other == path.front()) {
            path.push_back(other);
            return path;
        }
        if (std::find(path.begin(), path.end(), other) != path.end())
            continue;
        std::vector<std::string> loop = LoopThrough(other, path);
        if (!loop.empty())
            return loop;
    }
    return {};
}

TEST(EngineLayersTest, GameFoldersIncludeOnlyTheFoldersTheirRowNames) {
    for (const auto& [folder, allowed] : GAME_FOLDERS) {
        for (const std::string& other : allowed)
            EXPECT_NE(GAME_FOLDERS.count(other), 0U) << "game/" << other << " has no row";
        EXPECT_EQ(LoopThrough(folder, {}), std::vector<std::string>{})
            << "game/" << folder << " reaches itself through the rows";
    }
    const fs::path game = fs::path(STAIRCLASH_ASSETS_DIR).parent_path() / "game";
    ASSERT_TRUE(fs::is_directory(game)) << game;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), game);
        const std::string folder = relative.begin()->string();
        const auto row = GAME_FOLDERS.find(folder);
        EXPECT_NE(row, GAME_FOLDERS.end()) << "game/" << folder << " has no row in the game's table";
        if (row == GAME_FOLDERS.end())
            continue;
        for (const auto& [lineNumber, header] : IncludesOf(entry.path())) {
            if (!StartsWith(header, "game/"))
                continue;
            const std::string target = header.substr(5, header.find('/', 5) - 5);
            if (target == folder)
                continue;
            EXPECT_TRUE(row->second.count(target) != 0)
                << "game/" << relative.string() << ":" << lineNumber << " includes " << header << ": game/"
                << folder << " may include only " << ::testing::PrintToString(row->second);
        }
    }
}

}  // namespace
