#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace eng {

// Data assets by name from the built-in resources folder (assets/resources/<name>.json),
// loaded on first use and cached: the same name gives the same object for the whole run. A
// failed load logs a warning (a missing asset once per name, until the root changes or the
// cache is dropped), yields absent and is tried again on the next request.
class Resources {
public:
    template <class T>
    static Ref<T> Load(const std::string& name) {
        if (Asset* cached = Find(name))
            return Ref<T>(dynamic_cast<T*>(cached));
        auto asset = std::make_unique<T>();
        if (!LoadInto(*asset, name))
            return {};
        T& stored = *asset;
        Store(name, std::move(asset));
        return Ref<T>(stored);
    }

    // The folder assets are read from; defaults to the source tree's assets/resources.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Drops every cached asset (their Refs become absent). For tests and shutdown.
    static void UnloadAll();

private:
    static Asset* Find(const std::string& name);
    static bool LoadInto(Asset& asset, const std::string& name);
    static void Store(const std::string& name, std::unique_ptr<Asset> asset);
};

}  // namespace eng
