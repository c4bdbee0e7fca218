// A built Bullet shape together with the mesh data it reads from (engine/physics internal).
#pragma once

#include <memory>

class btCollisionShape;
class btStridingMeshInterface;

namespace pp {

class ColliderShape {
 public:
  explicit ColliderShape(std::unique_ptr<btCollisionShape> shape);
  ColliderShape(std::unique_ptr<btCollisionShape> shape,
                std::unique_ptr<btStridingMeshInterface> mesh,
                std::shared_ptr<const void> data);  // a triangle mesh over data it keeps alive
  // A shape owned elsewhere (shared by several colliders), kept alive by owner.
  ColliderShape(btCollisionShape* shared, std::shared_ptr<const void> owner);
  ~ColliderShape();
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape&) = delete;

  btCollisionShape* shape() const { return shape_ ? shape_.get() : shared_; }

 private:
  std::shared_ptr<const void> data_;               // goes last: the mesh and shape read it
  std::unique_ptr<btStridingMeshInterface> mesh_;  // goes after the shape that indexes it
  std::unique_ptr<btCollisionShape> shape_;
  btCollisionShape* shared_ = nullptr;  // when the shape is data_'s
};

}  // namespace pp
