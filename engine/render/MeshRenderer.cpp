#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) {
    const Vec3 p = transform().position();
    return {p, p};
  }
  return mesh->bounds().Transformed(transform().localToWorld());
}

void MeshRenderer::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void MeshRenderer::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
