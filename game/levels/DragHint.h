#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class FloatingJoystick;
class Node;
class RectTransform;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class GameManager;
class LevelManager;

// The first level's drag hint: once the match is on, a drawn hand presses near the bottom of the
// screen and drags left and right, over and over, until the player's first drag moves the
// joystick; then it goes for the rest of the level. Other levels never show it.
class DragHint : public eng::Component {
public:
    static constexpr float DRAG_SECONDS = 0.7f;  // one sweep
    static constexpr float SWEEP_HALF = 220.0f;  // canvas units either side of the middle
    static constexpr float FIRST_DRAG = 0.3f;    // joystick deflection that counts as a drag

    // Builds the hand (hidden) on the play screen's safe area of a level scene being built.
    static DragHint& AddTo(eng::Scene& scene, eng::Node& playScreenSafeArea,
                           eng::Ref<eng::FloatingJoystick> joystick, eng::Ref<GameManager> gameManager,
                           eng::Ref<LevelManager> levelManager);

    bool Showing() const { return _showing; }
    bool Done() const { return _done; }
    eng::Ref<eng::SceneObject> Hand() const { return _hand; }

protected:
    void OnUpdate() override;

private:
    // One press, sweep right, sweep left and lift; then the next, while it shows.
    void PlayOnce();

    eng::Ref<eng::FloatingJoystick> _joystick;
    eng::Ref<GameManager> _gameManager;
    eng::Ref<LevelManager> _levelManager;
    eng::Ref<eng::SceneObject> _hand;
    eng::Ref<eng::RectTransform> _handRect;
    eng::Ref<eng::RectTransform> _pressRing;
    bool _showing = false;
    bool _done = false;
};

}  // namespace game
