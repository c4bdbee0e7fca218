// A triangle-mesh collider in the object's own space. On a static object it is the exact surface
// (hollow: a body wholly inside touches nothing); on a body it is the convex hull of the vertices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace pp {

class TriangleTree;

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
  static size_t treesBuilt();     // shared static trees made so far in the process (the same)
  // Bounding-volume trees built so far in the process: a shared tree's is built once, after it
  // is made (in the background, or when a contact or sweep first needs it).
  static size_t boundingTreesBuilt();
  // On (the default): static trees are built by a background thread from the moment their mesh
  // is set. Off: only when first needed, on the thread that needs it (deterministic tests).
  static void SetBuildTreesInBackground(bool on);
  static void WaitForTrees();  // until the background thread has no tree left to build

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vec3& scale, bool dynamic) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  mutable std::shared_ptr<TriangleTree> early_;  // started when the mesh was set, until built in
  Vec3 earlyScale_{1.0f};                        // the scale early_ was made for
};

}  // namespace pp
