#include "engine/core/StandardSystems.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/interaction/detail/PressRoutingSystem.h"

namespace eng {

void AddStandardSystems() {
    Engine::AddSystem(std::make_unique<PressRoutingSystem>());
}

}  // namespace eng
