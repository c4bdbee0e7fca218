// A triangle-mesh collider in the object's own space. On a static object it is the exact surface
// (hollow: a body wholly inside touches nothing); on a body it is the convex hull of the vertices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace pp {

class MeshCollider final : public Collider {
 public:
  // Vertices and triangles, three indices each; immutable once handed over, so colliders share it.
  struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
  };

  // False, with a message, for an index past the vertices or a count that is not whole triangles.
  bool SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  bool SetMesh(std::shared_ptr<const Mesh> mesh);  // the same mesh may serve many colliders
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  // Keeps the static trees built or reused since the last call alive past their colliders (so
  // a scene built again reuses them) and lets go of those kept before. Physics calls it once a
  // world has built its first colliders.
  static void KeepSharedTrees();
  static size_t liveTreeCount();  // shared static trees alive now (tests, diagnostics)
  static size_t treesBuilt();     // shared static trees built so far in the process (the same)

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vec3& scale, bool dynamic) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace pp
