#include "engine/core/detail/SystemRegistry.h"

#include <algorithm>

#include "engine/core/detail/EngineState.h"

namespace eng::detail {
namespace {

SystemRegistry::State& Stored() {
    return TheEngineState().systems;
}

}  // namespace

void SystemRegistry::Add(std::unique_ptr<EngineSystem> system) {
    SystemRegistry::State& registry = Stored();
    if (registry.systemWalks > 0) {
        registry.joiningSystems.push_back(std::move(system));
        return;
    }
    registry.systems.push_back(std::move(system));
    std::stable_sort(registry.systems.begin(), registry.systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void SystemRegistry::ForEach(const std::function<void(EngineSystem&)>& hook) {
    ++Stored().systemWalks;
    for (size_t i = 0; i < Stored().systems.size(); ++i)
        hook(*Stored().systems[i]);
    if (--Stored().systemWalks > 0)
        return;
    std::vector<std::unique_ptr<EngineSystem>> joining;
    joining.swap(Stored().joiningSystems);
    for (auto& system : joining)
        Add(std::move(system));
}

void SystemRegistry::VisitAll(const std::function<void(EngineSystem&)>& visit) {
    for (const auto& system : Stored().systems)
        visit(*system);
    for (const auto& system : Stored().joiningSystems)
        visit(*system);
}

const std::vector<std::unique_ptr<EngineSystem>>& SystemRegistry::Systems() {
    return Stored().systems;
}

}  // namespace eng::detail
