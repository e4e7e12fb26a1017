#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// Conversions between the engine's glm values and Bullet's; both use the same axes.
class BulletMath {
public:
    static btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform ToBullet(glm::vec3 position, const glm::quat& rotation) {
        return btTransform(ToBullet(rotation), ToBullet(position));
    }
    static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
};

}  // namespace eng
