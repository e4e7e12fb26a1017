#pragma once

#include "game/foundation/BaseComponent.h"

namespace eng {
class Node;
}

namespace game {

// One pooled point of a waypoint route.
class Point : public BaseComponent {
public:
    // Points the node's forward axis at `target`, with the world's up.
    void LookAt(const eng::Node& target);

    // Taken from the pool: detached, activated and hidden from the object listing.
    void OnGetFromPool() override;
};

}  // namespace game
