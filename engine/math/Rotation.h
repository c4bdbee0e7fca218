// Rotations in the world's convention: Euler angles apply roll (z), then pitch (x), then yaw (y).
#pragma once

#include "engine/math/MathTypes.h"

namespace pp {

Quat AngleAxis(float degrees, const Vec3& axis);       // right-hand rule about axis (a positive yaw turns +x toward -z)
Quat QuatFromEuler(const Vec3& degrees);               // yaw * pitch * roll
Vec3 EulerFromQuat(const Quat& q);                     // z-x-y order, each angle in [0, 360)
float WrapDegrees(float degrees);                      // into [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up);  // +z along forward, +y as close to up as it can be
Vec3 Rotate(const Quat& q, const Vec3& v);             // v turned by q

}  // namespace pp
