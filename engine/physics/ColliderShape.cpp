/*
 * Holds a Bullet shape either by owning it or by sharing the owner that keeps it alive.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

namespace pp {

ColliderShape::ColliderShape(std::unique_ptr<btCollisionShape> shape) : shape_(std::move(shape)) {}

ColliderShape::ColliderShape(std::unique_ptr<btCollisionShape> shape,
                             std::unique_ptr<btStridingMeshInterface> mesh,
                             std::shared_ptr<const void> data)
    : data_(std::move(data)), mesh_(std::move(mesh)), shape_(std::move(shape)) {}

// shape_ stays null here, which makes shape() fall back to shared_.
ColliderShape::ColliderShape(btCollisionShape* shared, std::shared_ptr<const void> owner)
    : data_(std::move(owner)), shared_(shared) {}

// Defined here because deleting the Bullet members needs their full types, which the header only
// declares.
ColliderShape::~ColliderShape() = default;

}  // namespace pp
