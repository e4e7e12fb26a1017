#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/ShortCutData.h"

namespace game {

// Every frame, invokes the actions of each entry whose key went down in that frame, in list
// order (several entries with the same key all fire).
class ShortCutManager : public eng::Component {
public:
    std::vector<ShortCutData> keycodes;

protected:
    void OnUpdate() override;

private:
    // A copy of the entry being examined, so that an action may edit keycodes safely.
    ShortCutData _shortCutData;
};

}  // namespace game
