#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace pp {

namespace {
constexpr float kMinHalfExtent = 5e-4f;  // a flat box still has two faces
}

void BoxCollider::SetSize(const Vec3& size) {
  if (!CheckLength(size.x, "size.x") || !CheckLength(size.y, "size.y") ||
      !CheckLength(size.z, "size.z")) {
    return;
  }
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vec3& scale, bool /*dynamic*/) const {
  const Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(kMinHalfExtent));
  // Bullet keeps the margin inside a box (and shrinks it for thin ones), so the box is exact.
  return std::make_unique<ColliderShape>(std::make_unique<btBoxShape>(ToBt(half)));
}

}  // namespace pp
