/*
 * Keeps a cylinder's unscaled radius and height, and turns them into a Bullet cylinder at the
 * object's scale when a shape is built.
 */
#include "engine/physics/CylinderCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/ColliderShape.h"

namespace pp {

namespace {
// Keeps a zero size or scale from making a shape with no thickness.
constexpr float kMinHalfExtent = 5e-4f;
}

void CylinderCollider::SetRadius(float radius) {
  if (!CheckLength(radius, "radius") || radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
  if (!CheckLength(height, "height") || height == height_) return;
  height_ = height;
  ShapeChanged();
}

std::unique_ptr<ColliderShape> CylinderCollider::BuildShape(const Vec3& scale,
                                                            bool /*dynamic*/) const {
  // Bullet takes half extents. Radius 0.5 and height 1 at scale (2, 4, 3) give r = 1.5 and
  // halfHeight = 2.
  const float r = std::max(radius_ * std::max(scale.x, scale.z), kMinHalfExtent);
  const float halfHeight = std::max(height_ * scale.y * 0.5f, kMinHalfExtent);
  return std::make_unique<ColliderShape>(
      std::make_unique<btCylinderShape>(btVector3(r, halfHeight, r)));  // along y, margin inside
}

}  // namespace pp
