#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/TypeName.h"

namespace eng {

class Component;
class SceneObject;

// What the program knows of one class at run time.
struct TypeInfo {
    std::string name;                // simple name: "GameState01_0Start"
    std::string nameSpace;           // "game"
    std::string module;              // the module (library) that declares it
    const TypeInfo* base = nullptr;  // absent for roots and for bases outside the registry
    std::vector<const TypeInfo*> interfaces;
    bool isAbstract = false;
    bool isInterface = false;
    int order = 0;  // declaration order within its module
    std::type_index type = typeid(void);
    // Adds a component of this class to an object; empty unless the class is a concrete component.
    std::function<Component&(SceneObject&)> addComponent;

    std::string QualifiedName() const { return nameSpace.empty() ? name : nameSpace + "::" + name; }
    // True when this class derives from `ancestor`, directly or through other classes.
    bool DerivesFrom(const TypeInfo& ancestor) const;
    // True when a value of this class can be used as `target`: the class itself, a base
    // class, or an interface implemented here or by a base (interfaces extend interfaces too).
    bool IsAssignableTo(const TypeInfo& target) const;
};

// The explicit registry of the program's classes. Each module registers its classes once,
// in declaration order; lookups walk that order.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers class T of `module`, derived from Base (void for none) and implementing the
    // given interfaces, which must be registered already. Registering twice returns the first entry.
    template <class T, class Base = void, class... Interfaces>
    const TypeInfo& AddClass(const std::string& module, const std::string& nameSpace) {
        if (const TypeInfo* existing = Find(typeid(T)))
            return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = SimpleTypeName(typeid(T));
        info->nameSpace = nameSpace;
        info->module = module;
        info->type = typeid(T);
        info->isAbstract = std::is_abstract_v<T>;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            info->base = Find(typeid(Base));
            if (!info->base)
                _absentBases.emplace_back(typeid(Base));  // outside the registry, unless it comes later
        }
        (info->interfaces.push_back(Find(typeid(Interfaces))), ...);
        ENG_ASSERT(
            std::find(info->interfaces.begin(), info->interfaces.end(), nullptr) == info->interfaces.end(),
            "an interface is registered before the classes that implement it");
        std::erase(info->interfaces, nullptr);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            info->addComponent = [](SceneObject& object) -> Component& { return AddComponentTo<T>(object); };
        }
        return Store(std::move(info));
    }

    // Registers interface I, which may extend other registered interfaces.
    template <class I, class... BaseInterfaces>
    const TypeInfo& AddInterface(const std::string& module, const std::string& nameSpace) {
        if (const TypeInfo* existing = Find(typeid(I)))
            return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = SimpleTypeName(typeid(I));
        info->nameSpace = nameSpace;
        info->module = module;
        info->type = typeid(I);
        info->isAbstract = true;
        info->isInterface = true;
        (info->interfaces.push_back(Find(typeid(BaseInterfaces))), ...);
        ENG_ASSERT(
            std::find(info->interfaces.begin(), info->interfaces.end(), nullptr) == info->interfaces.end(),
            "an interface is registered before the interfaces that extend it");
        std::erase(info->interfaces, nullptr);
        return Store(std::move(info));
    }

    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByQualifiedName(const std::string& qualifiedName) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // Every type of the module (classes and interfaces) in declaration order.
    std::vector<const TypeInfo*> TypesOfModule(const std::string& module) const;
    // Modules in the order they were first registered (their load order).
    std::vector<std::string> Modules() const;

private:
    template <class T>
    static Component& AddComponentTo(SceneObject& object);
    const TypeInfo& Store(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> _types;  // registration order
    std::vector<std::type_index> _absentBases;      // bases not registered when a class named them
};

}  // namespace eng

#include "engine/core/SceneObject.h"

template <class T>
eng::Component& eng::TypeRegistry::AddComponentTo(SceneObject& object) {
    return object.AddComponent<T>();
}
