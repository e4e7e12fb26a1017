#include "engine/math/Euler.h"
#include "engine/math/PortableMath.h"
#include "engine/math/Rotation.h"

#include <cmath>

namespace eng {

namespace {

constexpr double PI = 3.14159265358979323846;

double NormalizeDegreesPrecise(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    return wrapped;
}

// Below this cos(pitch) the rotation is treated as gimbal-locked. The float quaternion carries about
// 1e-7 of noise, so yaw and roll are meaningless apart well before cos(pitch) reaches 0.
constexpr double GIMBAL_LOCK_COS = 1e-5;

}  // namespace

glm::quat Euler::ToQuaternion(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat yaw = Rotation::AngleAxisRadians(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = Rotation::AngleAxisRadians(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = Rotation::AngleAxisRadians(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Euler::FromQuaternion(const glm::quat& q) {
    double w = q.w, x = q.x, y = q.y, z = q.z;
    const double length = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(length > 0.0)) {
        return glm::vec3(0.0f);
    }
    w /= length;
    x /= length;
    y /= length;
    z /= length;

    // Rotation matrix entries mRC (row R, column C). For M = Ry(yaw) * Rx(pitch) * Rz(roll):
    //   m02 = sin(yaw) cos(pitch), m22 = cos(yaw) cos(pitch), m12 = -sin(pitch),
    //   m00 = cos(yaw) cos(roll) + sin(yaw) sin(pitch) sin(roll), m20 = -sin(yaw) cos(roll) + ...
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m21 = 2.0 * (y * z + w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    double yaw;
    if (cosPitch < GIMBAL_LOCK_COS) {
        // Gimbal lock: yaw and roll turn about the same axis; give the whole turn to yaw (roll 0).
        // With roll 0, m00 = cos(yaw) and m20 = -sin(yaw).
        yaw = PortableMath::Atan2(-m20, m00);
    } else {
        yaw = PortableMath::Atan2(m02, m22);
    }

    // Pitch and roll come from what is left after undoing the yaw, R = Ry(-yaw) * M = Rx * Rz, so
    // any error in yaw is absorbed by roll and the three angles always rebuild the same rotation.
    const double cy = PortableMath::Cos(yaw);
    const double sy = PortableMath::Sin(yaw);
    const double r00 = cy * m00 - sy * m20;
    const double r01 = cy * m01 - sy * m21;
    const double r22 = sy * m02 + cy * m22;
    const double pitch = PortableMath::Atan2(-m12, r22);
    const double roll = PortableMath::Atan2(-r01, r00);

    const auto toDegrees = [](double radians) {
        const float degrees = static_cast<float>(NormalizeDegreesPrecise(radians * 180.0 / PI));
        return degrees >= 360.0f ? 0.0f : degrees;  // a tiny negative angle rounds up to 360
    };
    return glm::vec3(toDegrees(pitch), toDegrees(yaw), toDegrees(roll));
}

float Euler::NormalizeDegrees(float degrees) {
    const float wrapped = static_cast<float>(NormalizeDegreesPrecise(degrees));
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace eng
