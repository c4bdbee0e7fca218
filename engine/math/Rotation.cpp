#include "engine/math/Rotation.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>

namespace pp {

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat QuatFromEuler(const Vec3& degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
         AngleAxis(degrees.z, {0, 0, 1});
}

float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
  return d;
}

Vec3 EulerFromQuat(const Quat& q) {
  // R = Ry(y) Rx(x) Rz(z): m[1][2] = -sin x, m[0][2] = sin y cos x, m[2][2] = cos y cos x,
  // m[1][0] = cos x sin z, m[1][1] = cos x cos z (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: roll folds into yaw
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);  // x = up × z for a frame with x right, y up, z forward
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

}  // namespace pp
