/*
 * Asks the registry once, at creation, for the implementing classes and keeps pointers to their
 * type descriptions, not instances.
 */
#include "game/flow/SaveAndLoadManager.h"

#include "game/flow/ISaveAndLoad.h"
#include "game/foundation/AssemblyManager.h"

namespace game {

void SaveAndLoadManager::OnCreate() {
    for (const eng::TypeInfo* type : AssemblyManager::GetClassesImplementedInterface<ISaveAndLoad>()) {
        _saveAndLoads.push_back(type);
    }
}

}  // namespace game
