/*
 * Enters a renderer in the scene's RenderRegistry for its lifetime, keeps its world box cached,
 * and tells StaticBatches when a batched one is switched.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/StaticBatches.h"

namespace pp {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) {
    const Vec3 p = transform().position();
    return {p, p};
  }
  const uint64_t world = transform().worldVersion();
  // Any of three changes makes the box stale: another mesh, an edited mesh (its version moves with
  // MarkChanged), or a new world pose.
  if (boundsMesh_ != mesh || boundsMeshVersion_ != mesh->version() ||
      boundsWorldVersion_ != world) {
    boundsKept_ = mesh->bounds().Transformed(transform().localToWorld());
    boundsMesh_ = mesh;
    boundsMeshVersion_ = mesh->version();
    boundsWorldVersion_ = world;
  }
  return boundsKept_;
}

void MeshRenderer::OnEnabledChanged() {
  if (!batched_) return;
  if (auto* batches = scene().module<StaticBatches>()) batches->MemberSwitched();
}

void MeshRenderer::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void MeshRenderer::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
