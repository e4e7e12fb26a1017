#pragma once

namespace game {

// A control scheme: reads the pointer now and applies itself to its object.
class IControl {
public:
    virtual ~IControl() = default;
    virtual void GetInput() = 0;
};

}  // namespace game
