#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace eng::detail {

// The run's systems in hook order. A system added while a walk is under way joins when the
// outermost walk ends, so every hook reaches the same systems within one walk.
class SystemRegistry {
public:
    struct State {
        std::vector<std::unique_ptr<EngineSystem>> systems;         // hook order
        std::vector<std::unique_ptr<EngineSystem>> joiningSystems;  // added during a walk
        int systemWalks = 0;
    };

    static void Add(std::unique_ptr<EngineSystem> system);
    static void ForEach(const std::function<void(EngineSystem&)>& hook);
    // Every system, those waiting to join included, without joining them.
    static void VisitAll(const std::function<void(EngineSystem&)>& visit);
    static const std::vector<std::unique_ptr<EngineSystem>>& Systems();
};

}  // namespace eng::detail
