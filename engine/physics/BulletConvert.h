// Conversions between the game's math types and Bullet's (engine/physics internal: includes
// Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"

namespace pp {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// The pose of a frame offset from an object's origin along its own (already scaled) axes.
inline btTransform PoseAt(const Vec3& position, const Quat& rotation, const Vec3& offset) {
  return btTransform(ToBt(rotation), ToBt(position + rotation * offset));
}

}  // namespace pp
