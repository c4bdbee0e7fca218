#include "flight/WreckRest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ModelBounds.h"
#include "engine/render/RenderRegistry.h"
#include "flight/DroneProperties.h"
#include "flight/FlightClock.h"

namespace pp {

void WreckRest::Awake() {  // the model is built before this is added; nothing rides on it yet
  const float y = transform().position().y;
  legs_ = std::max(y - std::min(LowestDrawnPoint(transform()), y), 0.0f);
}

// Back along the path it came by, by backOff (or as far as the trail goes): where it flew clear
// of the obstacle, not half inside it.
Vec3 WreckRest::StepBack(const Vec3& hit) const {
  Vec3 before = hit;  // the newest position at least backOff from the crash, else the oldest
  for (int i = 0; i < trailCount_; ++i) {
    before = trail_[(trailHead_ - i + kTrail) % kTrail];
    if (glm::length(before - hit) >= backOff) break;
  }
  const float moved = glm::length(before - hit);
  if (moved < 1e-3f) return hit;  // it was not moving: it stays where it stopped
  return hit + (before - hit) * (std::min(moved, backOff) / moved);
}

void WreckRest::LateUpdate() {
  if (!props_) props_ = gameObject().GetComponent<DroneProperties>();  // given at scene start
  if (const FlightClock* clock = scene().module<FlightClock>(); clock && clock->paused())
    return;  // behind the quit question the drone stands: no trail, no settling
  Transform& t = transform();
  if (!props_ || !props_->droneCrashed) {
    trailHead_ = (trailHead_ + 1) % kTrail;
    trail_[trailHead_] = t.position();
    trailCount_ = std::min(trailCount_ + 1, kTrail);
    return;
  }
  if (!body_) body_ = gameObject().GetComponent<RigidBody>();
  const auto* registry = scene().module<RenderRegistry>();
  if (!registry || !body_) return;
  if (!steppedBack_) {
    steppedBack_ = true;
    t.SetPosition(StepBack(t.position()));
  }
  const Vec3 p = t.position();
  SurfaceHit hit;
  if (!registry->Raycast(p + Vec3(0, probe, 0), Vec3(0, -1, 0), probe + legs_, &t, hit)) return;
  const float rest = hit.point.y + legs_;
  if (p.y > rest) return;  // still above it: falling onto it
  t.SetPosition({p.x, rest, p.z});
  const Vec3 v = body_->velocity();
  body_->SetVelocity({v.x, std::max(v.y, 0.0f), v.z});  // a gust may still push it along
}

}  // namespace pp
