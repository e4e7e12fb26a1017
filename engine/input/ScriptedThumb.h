#pragma once

#include <glm/vec2.hpp>

#include "engine/input/ScriptedInput.h"

namespace eng {

// Plays a thumb on an on-screen stick through a script, for tests and the autopilot, so the
// stick and whatever reads it see the same pointer a person would give them. Every call
// schedules its event for the script's next poll; a push or lift asked for on the press's own
// poll waits one more, so the stick first settles where the thumb landed, and so does a press
// asked for on the poll of a lift. Mouse button 0 on
// desktop platforms, a finger on phone ones (where a push that does not move the finger is a
// still touch: schemes that act only on moving frames see nothing that frame).
//
//     ScriptedInput& script = ...;  // installed with InputState::SetSource
//     ScriptedThumb thumb(script, {.pressPosition = {270, 300}, .reachPixels = 50});
//     thumb.Press();
//     thumb.Push({1, 0});  // from the next frame on, the stick reads full right
//     thumb.Lift();
//
// The script must outlive the thumb (the input system owns an installed script until another
// replaces it or the engine resets).
class ScriptedThumb {
public:
    struct Settings {
        glm::vec2 pressPosition{0.0f};  // pixels, y up: where the thumb lands
        float reachPixels = 0.0f;       // how far a push of length 1 carries it from there
        bool touch = false;             // a finger rather than mouse button 0
        int fingerId = 0;
    };

    ScriptedThumb(ScriptedInput& script, const Settings& settings) : _script(&script), _settings(settings) {}

    // Lands the thumb at the press position (a press already held is left alone).
    void Press();
    // Moves it to the press position plus `direction` times the reach.
    void Push(glm::vec2 direction);
    // Lifts it, wherever it is.
    void Lift();
    bool IsDown() const { return _down; }

private:
    ScriptedInput::At Next() const;

    ScriptedInput* _script;
    Settings _settings;
    bool _down = false;
    int _pressFrame = -1;  // the script poll on which the current press lands
    int _liftFrame = -1;   // the script poll on which the last lift lands
};

}  // namespace eng
