/*
 * Refresh casts one ray down and keeps the hit; radius and opacity are worked out from that kept
 * height when asked. The scene's render registry both lists the shadow and answers its ray.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

float BlobShadow::currentRadius() const {
  const float t = maxDistance > 0.0f ? std::clamp(height_ / maxDistance, 0.0f, 1.0f) : 1.0f;
  return radius * (1.0f + spread * t);
}

float BlobShadow::currentOpacity() const { return visible_ ? OpacityAt(height_) : 0.0f; }

float BlobShadow::OpacityAt(float height) const {
  const float t = maxDistance > 0.0f ? std::clamp(height / maxDistance, 0.0f, 1.0f) : 1.0f;
  // With the defaults, height 10 gives 0.5 * 0.5^2 = 0.125.
  return opacity * std::pow(1.0f - t, std::max(fade, 0.0f));
}

void BlobShadow::Refresh() {
  // Cleared first, so an early return hides the shadow while the last hit's values stay.
  visible_ = false;
  const auto* registry = scene().module<RenderRegistry>();
  if (!registry || !(maxDistance > 0.0f)) return;
  SurfaceHit hit;
  const Vec3 origin = transform().position();
  if (!registry->Raycast(origin, Vec3(0, -1, 0), maxDistance, &transform(), hit)) return;
  point_ = hit.point;
  normal_ = hit.normal;
  height_ = hit.distance;
  visible_ = OpacityAt(height_) > 0.002f;
}

void BlobShadow::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void BlobShadow::OnDestroy() {
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
