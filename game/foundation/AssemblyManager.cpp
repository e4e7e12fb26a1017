#include "game/foundation/AssemblyManager.h"

#include "engine/core/Log.h"

namespace game {

std::vector<const eng::TypeInfo*> AssemblyManager::GetSubClassesOfType(const eng::TypeInfo& parentClass) {
    eng::TypeRegistry& registry = Registry();
    // The handle may come from elsewhere; what counts is the registered class of that name.
    const eng::TypeInfo* resolved = registry.FindByQualifiedName(parentClass.QualifiedName());
    if (!resolved)
        return NoSubClassOf(parentClass.name);
    std::vector<const eng::TypeInfo*> subClasses;
    // Only the parent's own module is walked, so a class derived from it in another module is not
    // found here, unlike in the interface lookup below.
    for (const eng::TypeInfo* type : registry.TypesOfModule(parentClass.module)) {
        if (type->DerivesFrom(*resolved))
            subClasses.push_back(type);
    }
    // A registered class without subclasses ends here with an empty list and no log line; the
    // error is only for an unregistered one.
    return subClasses;
}

std::vector<const eng::TypeInfo*> AssemblyManager::GetClassesImplementedInterface(
    const eng::TypeInfo& interfaceType) {
    eng::TypeRegistry& registry = Registry();
    std::vector<const eng::TypeInfo*> classes;
    for (const std::string& module : registry.Modules()) {
        for (const eng::TypeInfo* type : registry.TypesOfModule(module)) {
            if (type->IsAssignableTo(interfaceType) && !type->isInterface && !type->isAbstract) {
                classes.push_back(type);
            }
        }
    }
    return classes;
}

eng::TypeRegistry& AssemblyManager::Registry() {
    return eng::TypeRegistry::Global();
}

std::vector<const eng::TypeInfo*> AssemblyManager::NoSubClassOf(const std::string& simpleClassName) {
    eng::Log::Error("THERE IS NO SUBCLASS OF " + simpleClassName + " TYPE");
    return {};
}

}  // namespace game
