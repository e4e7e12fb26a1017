#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "AssetsDir.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/core/detail/JsonDocument.h"

namespace eng {
namespace {

// Where the assets are is the host's; what was read from there, the run's.
struct ResourceRoot {
    std::filesystem::path path = std::filesystem::path(STAIRCLASH_ASSETS_DIR) / "resources";
};

struct ResourceCache {
    // Keyed by name alone: a name cached as one type gives an absent Ref when loaded as an
    // unrelated one.
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
    // Names already reported missing: a missing asset is asked for again on every use.
    std::unordered_set<std::string> reportedMissing;
};

std::filesystem::path& RootPath() {
    return EngineContext::Host<ResourceRoot>().path;
}

ResourceCache& Cache() {
    return EngineContext::Run<ResourceCache>();
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    // A name missing under the old root deserves a new warning under this one. Cached assets stay,
    // so names already loaded ignore the new root until UnloadAll.
    Cache().reportedMissing.clear();
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

void Resources::UnloadAll() {
    Cache().assets.clear();
    Cache().reportedMissing.clear();
}

Asset* Resources::Find(const std::string& name) {
    const auto& assets = Cache().assets;
    const auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second.get();
}

bool Resources::LoadInto(Asset& asset, const std::string& name) {
    // Names are plain asset names, never paths: a name cannot reach outside the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        Log::Warning("Resources: \"" + name + "\" is not an asset name");
        return false;
    }
    const std::filesystem::path path = RootPath() / (name + ".json");
    std::ifstream file(path);
    if (!file) {
        if (Cache().reportedMissing.insert(name).second)
            Log::Warning("Resources: no asset named \"" + name + "\" (" + path.string() + ")");
        return false;
    }
    try {
        const nlohmann::json data = JsonDocument::Parse(
            std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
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
    // Overwriting an existing entry would destroy the old asset and make its Refs absent.
    Cache().assets[name] = std::move(asset);
}

}  // namespace eng
