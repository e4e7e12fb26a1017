#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

namespace game {

class Transcript;

// Writes what the player hears and feels to the transcript as it happens, from the engine's
// audio and haptic services: each sound as it starts (its clip and volume) and each haptic
// feedback (its kind), and every change of the player's settings (name, value). Muted sound and
// switched-off haptics write nothing, as nothing is heard or felt. One in every scene, among
// its first objects.
class FeedbackRecorder : public eng::Component {
public:
    // Scene data, set while the scene is built; the transcript outlives the scene.
    void Record(Transcript& transcript) { _transcript = &transcript; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Transcript* _transcript = nullptr;
    std::optional<uint64_t> _soundToken;
    std::optional<uint64_t> _hapticToken;
    std::optional<uint64_t> _settingToken;
};

}  // namespace game
