#include "engine/core/detail/ComponentRegistry.h"

#include <bit>

#include "engine/core/Assert.h"
#include "engine/core/detail/EngineState.h"

namespace eng::detail {
namespace {

constexpr size_t WORD_BITS = 64;

ComponentRegistry::State& Stored() {
    return TheEngineState().components;
}

bool Bit(const std::vector<uint64_t>& bits, size_t index) {
    return ((bits[index / WORD_BITS] >> (index % WORD_BITS)) & 1u) != 0;
}

void SetBit(std::vector<uint64_t>& bits, size_t index, bool on) {
    const uint64_t mask = uint64_t{1} << (index % WORD_BITS);
    uint64_t& word = bits[index / WORD_BITS];
    word = on ? (word | mask) : (word & ~mask);
}

// Takes the component at `index` off the list of `hook`, leaving a hole.
void Vacate(ComponentRegistry::State& registry, unsigned hook, size_t index) {
    registry.hooked[hook][index] = nullptr;
    SetBit(registry.running[hook], index, false);
    ++registry.hookHoles[hook];
}

}  // namespace

void ComponentRegistry::Add(Component& component) {
    ComponentRegistry::State& registry = Stored();
    component._registryIndex = registry.components.size();
    registry.components.push_back(&component);
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        std::vector<Component*>& list = registry.hooked[hook];
        component._hookIndex[hook] = list.size();
        list.push_back(&component);
        if (list.size() > registry.running[hook].size() * WORD_BITS)
            registry.running[hook].push_back(0);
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
        const std::vector<Component*>& list = registry.hooked[hook];
        if (component._hookIndex[hook] < list.size() && list[component._hookIndex[hook]] == &component)
            Vacate(registry, hook, component._hookIndex[hook]);
    }
}

void ComponentRegistry::ForEach(const std::function<void(Component&)>& visit) {
    const size_t count = Stored().components.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = Stored().components[i])
            visit(*component);
    }
}

const std::vector<Component*>& ComponentRegistry::Hooked(unsigned hook) {
    return Stored().hooked[hook];
}

size_t ComponentRegistry::NextRunning(unsigned hook, size_t from, size_t end) {
    if (from >= end)
        return end;
    const std::vector<uint64_t>& bits = Stored().running[hook];
    size_t word = from / WORD_BITS;
    uint64_t live = bits[word] & (~uint64_t{0} << (from % WORD_BITS));
    while (live == 0) {
        if (++word * WORD_BITS >= end)
            return end;
        live = bits[word];
    }
    const size_t found = word * WORD_BITS + static_cast<size_t>(std::countr_zero(live));
    return found < end ? found : end;
}

void ComponentRegistry::SetRunning(Component& component, bool running) {
    ComponentRegistry::State& registry = Stored();
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        const size_t index = component._hookIndex[hook];
        if (index < registry.hooked[hook].size() && registry.hooked[hook][index] == &component)
            SetBit(registry.running[hook], index, running);
    }
}

void ComponentRegistry::DropIfUnused(unsigned hook, size_t index) {
    ComponentRegistry::State& registry = Stored();
    ENG_ASSERT(index < registry.hooked[hook].size(), "a hook's index lies inside its list");
    Component* const component = registry.hooked[hook][index];
    if (component && (component->_unusedHooks & (1u << hook)) != 0)
        Vacate(registry, hook, index);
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
        std::vector<Component*>& list = registry.hooked[hook];
        std::vector<uint64_t>& bits = registry.running[hook];
        // Each kept component moves down to `kept`, whose bit was read before.
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* const component = list[i];
            if (!component)
                continue;
            SetBit(bits, kept, Bit(bits, i));
            list[kept] = component;
            component->_hookIndex[hook] = kept;
            ++kept;
        }
        list.resize(kept);
        bits.resize((kept + WORD_BITS - 1) / WORD_BITS);
        if (kept % WORD_BITS != 0)
            bits.back() &= (uint64_t{1} << (kept % WORD_BITS)) - 1;
        registry.hookHoles[hook] = 0;
    }
}

}  // namespace eng::detail
