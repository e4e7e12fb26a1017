#include "engine/core/Resources.h"

#include <fstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "AssetsDir.h"

namespace eng {
namespace {

struct ResourceState {
    std::filesystem::path root = std::filesystem::path(STAIRCLASH_ASSETS_DIR) / "resources";
    std::unordered_map<std::string, std::unique_ptr<Asset>> cache;
    // Names already reported missing: a missing asset is asked for again on every use.
    std::unordered_set<std::string> reportedMissing;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    State().reportedMissing.clear();
}

const std::filesystem::path& Resources::Root() {
    return State().root;
}

void Resources::UnloadAll() {
    State().cache.clear();
    State().reportedMissing.clear();
}

Asset* Resources::Find(const std::string& name) {
    const auto it = State().cache.find(name);
    return it == State().cache.end() ? nullptr : it->second.get();
}

bool Resources::LoadInto(Asset& asset, const std::string& name) {
    // Names are plain asset names, never paths: a name cannot reach outside the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        Log::Warning("Resources: \"" + name + "\" is not an asset name");
        return false;
    }
    const std::filesystem::path path = State().root / (name + ".json");
    std::ifstream file(path);
    if (!file) {
        if (State().reportedMissing.insert(name).second)
            Log::Warning("Resources: no asset named \"" + name + "\" (" + path.string() + ")");
        return false;
    }
    try {
        const nlohmann::json data = nlohmann::json::parse(file);
        asset.SetName(name);
        asset.LoadFromJson(data);
    } catch (const std::exception& error) {
        Log::Warning("Resources: asset \"" + name + "\" (" + path.string() +
                     ") could not be read: " + error.what());
        return false;
    }
    return true;
}

void Resources::Store(const std::string& name, std::unique_ptr<Asset> asset) {
    State().cache[name] = std::move(asset);
}

}  // namespace eng
