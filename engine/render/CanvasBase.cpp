#include "engine/render/CanvasBase.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

void CanvasBase::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void CanvasBase::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
