// One static mesh at one scale as Bullet sees it (engine/physics internal), with its
// bounding-volume tree: the costly part of a static mesh collider. Bullet gets the shape at once
// (its box is known up front), the tree is built exactly once and later: by a background worker
// that takes the trees in the order they were asked for, or by whoever needs it first (a contact,
// a sweep), who builds it then or waits for the worker to finish it. The tree is the same either
// way, so a flight does not depend on who built it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/math/MathTypes.h"
#include "engine/physics/MeshCollider.h"

class btCollisionObject;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace pp {

class LazyTreeShape;

class TriangleTree {
 public:
  TriangleTree(std::shared_ptr<const MeshCollider::Mesh> mesh, const Vec3& scale);
  ~TriangleTree();
  TriangleTree(const TriangleTree&) = delete;
  TriangleTree& operator=(const TriangleTree&) = delete;

  btCollisionShape* shape() const;  // Bullet's shape; its tree is built when first needed
  const MeshCollider::Mesh& mesh() const { return *mesh_; }
  const Vec3& scale() const { return scale_; }
  bool built() const { return built_.load(std::memory_order_acquire); }
  void Ensure();  // the tree built if it is not yet (here, or by waiting for the worker)

  // The tree of object's shape ensured, if the shape is a TriangleTree's; nothing otherwise.
  // Every path into Bullet that reads a mesh's tree directly calls it first.
  static void EnsureFor(const btCollisionObject* object);
  // Hands tree to the background worker (when background building is on): built soon unless
  // every owner lets go of it first. The worker holds it only while building it.
  static void BuildSoon(const std::shared_ptr<TriangleTree>& tree);
  static void SetBackgroundBuilding(bool on);  // on by default; off: trees only on demand
  static bool backgroundBuilding();
  static void WaitForWorker();      // until the worker has nothing queued and builds nothing
  static size_t treesBuiltSoFar();  // bounding-volume trees built in the process

  uint64_t usedIn = 0;  // the collider cache's round it was last listed in

 private:
  void Build();

  std::shared_ptr<const MeshCollider::Mesh> mesh_;     // goes last: the array reads it
  std::unique_ptr<btTriangleIndexVertexArray> array_;  // goes after the shape that indexes it
  std::unique_ptr<LazyTreeShape> shape_;
  Vec3 scale_;
  std::once_flag once_;
  std::atomic<bool> built_{false};
};

}  // namespace pp
