#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

// Writes "LEVEL " and the displayed level number (the level manager's) into its label on the
// level's first frame.
class LevelNumberText : public eng::Component {
public:
    // Scene data.
    void SetLabel(eng::Ref<eng::Text> label) { _label = std::move(label); }

protected:
    void OnStart() override;

private:
    eng::Ref<eng::Text> _label;
};

}  // namespace game
