#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace eng {

class FollowRigDriver;

// A follow-camera rig. Every frame, after all OnLateUpdate calls and before drawing, it moves its
// camera towards the follow target's world position plus the follow offset (a world-space vector,
// the "follow stage"), each world axis damped on its own in scaled time, then turns the camera to
// look at the look-at target. The first frame after enabling places the camera on its goal without
// damping. With neither target it does nothing; rigs run in creation order, so of two rigs on one
// camera the later one wins.
class FollowRig : public Component {
public:
    Ref<Camera> camera;              // absent: the main camera of the moment
    Ref<SceneObject> followTarget;   // absent: the camera's position is left alone
    Ref<SceneObject> lookAtTarget;   // absent: the camera's rotation is left alone
    glm::vec3 dampingSeconds{1.0f};  // per world axis, roughly the time to catch up; 0 follows rigidly
    // Added to the look-at target's position, world units: aiming ahead of a runner puts it low on
    // the screen with the way ahead above it.
    glm::vec3 lookAtOffset{0.0f};

    // The camera's goal relative to the follow target, world units. Tweens and game code may set it
    // every frame; the damping smooths the change.
    glm::vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(glm::vec3 offset) { _followOffset = offset; }
    // Shakes the camera about where the rig puts it: a wobble across the view of up to
    // `strength` world units that fades out over `durationSeconds` of scaled time. A new shake
    // replaces one still running. It draws no random numbers, so a match plays the same shaken
    // or not.
    void Shake(float strength, float durationSeconds);
    bool Shaking() const { return _shakeLeftSeconds > 0.0f; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    friend class FollowRigDriver;
    void Drive(float deltaSeconds);

    glm::vec3 _followOffset{0.0f, 0.0f, -10.0f};
    glm::vec3 _velocity{0.0f};       // the damping's state, world units per second
    bool _placed = false;            // false until the first drive after enabling
    float _shakeStrength = 0.0f;     // world units
    float _shakeSeconds = 0.0f;      // the running shake's length
    float _shakeLeftSeconds = 0.0f;  // 0 when still
    glm::vec3 _shakeOffset{0.0f};    // what the last drive added to the camera's position
};

}  // namespace eng
