#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace eng {

// Starts at the base, so a class does not derive from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& ancestor) const {
    for (const TypeInfo* level = base; level; level = level->base) {
        if (level == &ancestor)
            return true;
    }
    return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
    if (this == &target || DerivesFrom(target))
        return true;
    // Walks the bases' interfaces too, and each interface's own. If Enemy's base implements IHit
    // and IHit extends IEvent, the recursion from IHit finds IEvent for Enemy.
    for (const TypeInfo* level = this; level; level = level->base) {
        for (const TypeInfo* implemented : level->interfaces) {
            if (implemented->IsAssignableTo(target))
                return true;
        }
    }
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry s_registry;
    return s_registry;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& info : _types) {
        if (info->type == type)
            return info.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::FindByQualifiedName(const std::string& qualifiedName) const {
    for (const auto& info : _types) {
        if (info->QualifiedName() == qualifiedName)
            return info.get();
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOfModule(const std::string& module) const {
    std::vector<const TypeInfo*> types;
    for (const auto& info : _types) {
        if (info->module == module)
            types.push_back(info.get());
    }
    return types;
}

std::vector<std::string> TypeRegistry::Modules() const {
    std::vector<std::string> modules;
    for (const auto& info : _types) {
        if (std::find(modules.begin(), modules.end(), info->module) == modules.end())
            modules.push_back(info->module);
    }
    return modules;
}

const TypeInfo& TypeRegistry::Store(std::unique_ptr<TypeInfo> info) {
    // A class that named this type as its base earlier got a null base, and DerivesFrom would miss
    // the link.
    ENG_ASSERT(std::find(_absentBases.begin(), _absentBases.end(), info->type) == _absentBases.end(),
               "a class is registered before its base");
    // Counted before the entry is added, so a module's first type gets 0; interfaces count as
    // well.
    info->order = static_cast<int>(TypesOfModule(info->module).size());
    _types.push_back(std::move(info));
    return *_types.back();
}

}  // namespace eng
