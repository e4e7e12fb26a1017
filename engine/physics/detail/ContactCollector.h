#pragma once

namespace eng {
class ContactTracker;
}

namespace eng::detail {

class PhysicsDispatcher;

// After a step, hands the contact tracker the touching points of every manifold the step examined.
class ContactCollector {
public:
    static void Collect(const PhysicsDispatcher& dispatcher, ContactTracker& contacts);
};

}  // namespace eng::detail
