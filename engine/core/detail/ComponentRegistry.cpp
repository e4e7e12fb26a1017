#include "engine/core/detail/ComponentRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/detail/EngineState.h"

namespace eng::detail {
namespace {

ComponentRegistry::State& Stored() {
    return TheEngineState().components;
}

}  // namespace

void ComponentRegistry::Add(Component& component) {
    ComponentRegistry::State& registry = Stored();
    component._registryIndex = registry.components.size();
    registry.components.push_back(&component);
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        component._hookIndex[hook] = registry.hooked[hook].size();
        registry.hooked[hook].push_back({&component, false});
    }
}

void ComponentRegistry::Remove(Component& component) {
    ComponentRegistry::State& registry = Stored();
    ENG_ASSERT(component._registryIndex < registry.components.size() &&
                   registry.components[component._registryIndex] == &component,
               "a component leaves the engine's list once, from its own place");
    registry.components[component._registryIndex] = nullptr;
    ++registry.componentHoles;
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        std::vector<HookEntry>& list = registry.hooked[hook];
        if (component._hookIndex[hook] < list.size() &&
            list[component._hookIndex[hook]].component == &component) {
            list[component._hookIndex[hook]] = {nullptr, false};
            ++registry.hookHoles[hook];
        }
    }
}

void ComponentRegistry::ForEach(const std::function<void(Component&)>& visit) {
    const size_t count = Stored().components.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = Stored().components[i])
            visit(*component);
    }
}

const std::vector<ComponentRegistry::HookEntry>& ComponentRegistry::Hooked(unsigned hook) {
    return Stored().hooked[hook];
}

void ComponentRegistry::SetRunning(Component& component, bool running) {
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        std::vector<HookEntry>& list = Stored().hooked[hook];
        const size_t index = component._hookIndex[hook];
        if (index < list.size() && list[index].component == &component)
            list[index].running = running;
    }
}

void ComponentRegistry::DropIfUnused(unsigned hook, size_t index) {
    std::vector<HookEntry>& list = Stored().hooked[hook];
    ENG_ASSERT(index < list.size(), "a hook's index lies inside its list");
    Component* const component = list[index].component;
    if (component && (component->_unusedHooks & (1u << hook)) != 0) {
        list[index] = {nullptr, false};
        ++Stored().hookHoles[hook];
    }
}

void ComponentRegistry::Compact() {
    ComponentRegistry::State& registry = Stored();
    if (registry.componentHoles > 0) {
        std::erase(registry.components, nullptr);
        for (size_t i = 0; i < registry.components.size(); ++i)
            registry.components[i]->_registryIndex = i;
        registry.componentHoles = 0;
    }
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        if (registry.hookHoles[hook] == 0)
            continue;
        std::vector<HookEntry>& list = registry.hooked[hook];
        std::erase_if(list, [](const HookEntry& entry) { return entry.component == nullptr; });
        for (size_t i = 0; i < list.size(); ++i)
            list[i].component->_hookIndex[hook] = i;
        registry.hookHoles[hook] = 0;
    }
}

}  // namespace eng::detail
