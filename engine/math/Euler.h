#pragma once

// The engine's axis and angle conventions, stated once for the whole codebase.
//
//   Axes: +X right, +Y up, +Z forward (a node's Forward() is its local +Z).
//   Rotations follow glm's right-handed formulas, which under this naming means:
//     - a positive rotation about +Y (yaw) turns forward (+Z) towards right (+X);
//     - a positive rotation about +X (pitch) tilts forward downwards (towards -Y);
//     - a positive rotation about +Z (roll) turns right (+X) towards up (+Y).
//   Euler angles are (pitch about X, yaw about Y, roll about Z) in degrees, stored in a glm::vec3 as
//   (x, y, z) and applied roll first, then pitch, then yaw:  q = Ry(y) * Rx(x) * Rz(z).
//   Angles the engine returns are normalised to [0, 360).
//   glm::quat is built (w, x, y, z) (GLM_FORCE_XYZW_ONLY only changes its storage order).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Euler {
public:
    // Rotation for Euler angles in degrees (x pitch, y yaw, z roll), q = Ry(y) * Rx(x) * Rz(z).
    static glm::quat ToQuaternion(glm::vec3 degrees);
    // Euler angles in degrees, each in [0, 360), such that ToQuaternion gives back the same rotation.
    // At gimbal lock (pitch of 90 or 270) roll is reported as 0 and the whole turn goes into yaw.
    static glm::vec3 FromQuaternion(const glm::quat& q);
    // Any angle in degrees wrapped into [0, 360).
    static float NormalizeDegrees(float degrees);
};

}  // namespace eng
