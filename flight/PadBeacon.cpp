/*
 * Sets the renderer's opacity from the viewer's distance each frame, switching the renderer off at
 * zero opacity.
 */
#include "flight/PadBeacon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace pp {

void PadBeacon::Start() { renderer_ = gameObject().GetComponent<MeshRenderer>(); }

void PadBeacon::LateUpdate() {
  if (!renderer_) return;
  GameObject* eye = viewer.get();
  const bool watching = eye && eye->activeInHierarchy();
  float alpha = 0.0f;
  if (watching) {
    const Vec3 d = eye->transform().position() - transform().position();
    const float far = std::sqrt(d.x * d.x + d.z * d.z);
    // Height is left out of the distance. With the defaults, 31.5 away gives (31.5 - 18) / 27 =
    // 0.5, so alpha 0.16.
    alpha = strength * std::clamp((far - hiddenWithin) / (fullFrom - hiddenWithin), 0.0f, 1.0f);
  }
  const bool shown = alpha > 0.0f;
  if (renderer_->enabled() != shown) renderer_->SetEnabled(shown);
  if (shown && renderer_->color.a != alpha) renderer_->color.a = alpha;
}

}  // namespace pp
