#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Lookups over the classes the program knows at run time: eng::TypeRegistry::Global(), which
// holds the game's own classes once game::RegisterGameTypes has run (the level builders run it
// before they create the state machine, the first user of these lookups).
// Results follow declaration order, which callers rely on (the game state machine numbers its
// states by their position). Each call builds a new list; nothing is cached.
class AssemblyManager {
public:
    AssemblyManager() = delete;

    // Every class of parentClass's module that derives from it, directly or not, abstract ones
    // included, in declaration order; parentClass itself is not listed. A class the registry does
    // not know is logged as an error and gives an empty list.
    static std::vector<const eng::TypeInfo*> GetSubClassesOfType(const eng::TypeInfo& parentClass);
    template <class T>
    static std::vector<const eng::TypeInfo*> GetSubClassesOfType() {
        const eng::TypeInfo* parentClass = Registry().Find<T>();
        if (!parentClass)
            return NoSubClassOf(eng::SimpleTypeName(typeid(T)));
        return GetSubClassesOfType(*parentClass);
    }

    // Every concrete class (neither abstract nor an interface) usable as interfaceType, itself or
    // through a base class, over all modules in load order and within each in declaration order.
    static std::vector<const eng::TypeInfo*> GetClassesImplementedInterface(
        const eng::TypeInfo& interfaceType);
    template <class I>
    static std::vector<const eng::TypeInfo*> GetClassesImplementedInterface() {
        const eng::TypeInfo* interfaceType = Registry().Find<I>();
        if (!interfaceType)
            return {};
        return GetClassesImplementedInterface(*interfaceType);
    }

private:
    static eng::TypeRegistry& Registry();
    static std::vector<const eng::TypeInfo*> NoSubClassOf(const std::string& simpleClassName);
};

}  // namespace game
