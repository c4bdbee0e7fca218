// The scene's render components, kept in creation order as they wake and go, so the renderer
// never searches the scene for them. Created by the first render component (GetOrAddModule).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneModule.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace pp {

class BlobShadow;
class Camera;
class CanvasBase;
class DirectionalLight;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Transform;

// Where a ray met a mesh.
struct SurfaceHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  MeshRenderer* renderer = nullptr;
};

class RenderRegistry final : public SceneModule {
 public:
  explicit RenderRegistry(Scene& scene);

  void Add(MeshRenderer* r);
  void Add(Camera* c) { cameras_.push_back(c); }
  void Add(DirectionalLight* l) { lights_.push_back(l); }
  void Add(ParticleSystem* p) { particles_.push_back(p); }
  void Add(BlobShadow* s) { shadows_.push_back(s); }
  void Add(CanvasBase* c);
  void Remove(MeshRenderer* r);
  void Remove(Camera* c);
  void Remove(DirectionalLight* l);
  void Remove(ParticleSystem* p);
  void Remove(BlobShadow* s);
  void Remove(CanvasBase* c);

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<DirectionalLight*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<BlobShadow*>& shadows() const { return shadows_; }
  // The awake canvases in the scene's order (of objects, then of components on each), found
  // again only after one came or went, so a frame does not search the scene for them.
  const std::vector<CanvasBase*>& canvases() const;

  // The nearest triangle of a drawn, shadow-casting renderer along the ray within maxDistance;
  // renderers on ignore's object and its descendants are passed through. Direction: unit length.
  // Each renderer's world box and inverse pose are kept between casts and made again when its
  // pose or mesh changes. Static renderers also sit in a grid over x-z, so a short or steep ray
  // looks only at those in the cells it crosses. Like the static batch, the grid trusts a static
  // renderer to keep its pose: one found moved (under a ray, or by the few checked each cast in
  // turn) rebuilds the grid, and so does adding or removing a renderer.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
               const Transform* ignore, SurfaceHit& hit) const;

 private:
  struct RayCache {  // what a cast needs of one renderer, as of its last pose and mesh
    bool filled = false;
    Mat4 model{1.0f};  // the pose it was made for
    Bounds local;      // and the mesh's own box (compared by value: a mesh may be edited)
    Mat4 inverse{1.0f};
    Bounds box;  // the world box
    bool inGrid = false;  // sorted into the grid's cells by this box
  };

  // A big mesh's triangles sorted into columns over its own x-z plane, so a ray straight down
  // (the drone's shadow, cast every frame from high up) tests only the triangles of one column.
  // Made at the first such cast, again when the mesh's version moves.
  struct Columns {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    Vec2 min{0, 0};
    float cell = 1;
    int side = 0;                 // columns per side
    std::vector<uint32_t> start;  // per column, where its triangles begin in tris (one past: end)
    std::vector<uint32_t> tris;   // first index of each triangle, column by column, in mesh order
  };
  static void BuildColumns(const Mesh& mesh, Columns& columns);

  // Makes the cache of renderer i current; false when it had to change.
  bool Refresh(size_t i) const;
  void BuildGrid() const;
  // Candidate renderer indices for the ray, in index order; false when the ray spans too many
  // cells for the grid to help.
  bool Gather(const Vec3& origin, const Vec3& direction, float maxDistance) const;
  // Tests renderer i against the ray; a nearer hit than best goes into hit.
  bool Test(size_t i, const Vec3& origin, const Vec3& direction, const Transform* ignore,
            float& best, SurfaceHit& hit) const;

  std::vector<MeshRenderer*> renderers_;
  mutable std::vector<RayCache> rayCache_;  // parallel to renderers_
  mutable std::vector<Columns> columns_;    // parallel to renderers_; empty until needed
  // The grid of static renderers, made at the first cast after a change.
  mutable bool gridDirty_ = true;
  mutable Vec2 gridMin_{0, 0};
  mutable float cellSize_ = 1;
  mutable int gridCells_ = 0;                      // per side; 0 when there are no static ones
  mutable std::vector<std::vector<int>> cells_;    // static renderer indices per cell
  mutable std::vector<int> everyCast_;             // non-static ones and static ones too big for it
  mutable std::vector<int> candidates_;            // of the current cast
  mutable std::vector<int> statics_;               // all in the grid, for the checks in turn
  mutable size_t sweep_ = 0;                       // the next of statics_ to check
  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> shadows_;
  Scene& scene_;
  std::vector<CanvasBase*> canvasSet_;               // awake ones, in the order they woke
  mutable std::vector<CanvasBase*> canvasesOrdered_;  // the same in the scene's order
  mutable bool canvasesStale_ = false;
};

}  // namespace pp
