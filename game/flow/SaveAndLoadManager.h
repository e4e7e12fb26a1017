#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Collects, at creation, every class that implements ISaveAndLoad. No code reads the list.
class SaveAndLoadManager : public eng::Component {
protected:
    void OnCreate() override;

private:
    std::vector<const eng::TypeInfo*> _saveAndLoads;
};

}  // namespace game
