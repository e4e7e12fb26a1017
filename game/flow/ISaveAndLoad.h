#pragma once

namespace game {

// Something that keeps its own keys in the device's stores; there is no central save.
class ISaveAndLoad {
public:
    virtual ~ISaveAndLoad() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

}  // namespace game
