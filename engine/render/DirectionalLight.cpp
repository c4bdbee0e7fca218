/*
 * Lists the light in the scene's render registry from Awake to OnDestroy; its direction follows
 * the transform at each call.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

Vec3 DirectionalLight::direction() const { return transform().forward(); }

void DirectionalLight::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void DirectionalLight::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
