#include "engine/render/CanvasBase.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

void CanvasBase::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void CanvasBase::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

const Camera* CanvasBase::ownerCamera() {
  // A camera or a parent comes or goes only with a change of the scene's make-up.
  const uint64_t version = scene().hierarchyVersion();
  if (ownerVersion_ == version) return ownerCamera_;
  ownerCamera_ = nullptr;
  for (const Transform* t = &transform(); t && !ownerCamera_; t = t->parent()) {
    ownerCamera_ = t->gameObject().GetComponent<Camera>();
  }
  ownerVersion_ = version;
  return ownerCamera_;
}

}  // namespace pp
