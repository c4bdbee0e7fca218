#include "landing/PadRest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "flight/DroneProperties.h"
#include "flight/FlightClock.h"
#include "engine/render/ModelBounds.h"

namespace pp {
namespace {

constexpr float kClose = 0.002f;  // near enough to the rings to stop

// The rotation with the same heading and no tilt.
Quat Upright(const Quat& q) {
  Vec3 nose = q * Vec3(1, 0, 0);
  nose.y = 0;
  if (glm::length(nose) < 1e-4f) return q;  // pointing straight up or down: no heading to keep
  nose = glm::normalize(nose);
  return glm::angleAxis(std::atan2(-nose.z, nose.x), Vec3(0, 1, 0));
}

}  // namespace

void PadRest::Settle(GameObject& drone, float sinkSpeed) {
  // The highest drawn part of the pad under this object's parent: its rings.
  const Transform* root = transform().parent() ? transform().parent() : &transform();
  top_ = root->position().y;
  for (size_t i = 0; i < root->childCount(); ++i) {
    const GameObject& part = root->GetChild(i)->gameObject();
    if (part.name() != "Cylinder") continue;
    if (const auto* r = part.GetComponent<MeshRenderer>()) top_ = r->worldBounds().max.y;
  }
  drone_ = &drone;
  speed_ = std::max(std::fabs(sinkSpeed), minSpeed);
}

void PadRest::LateUpdate() {
  GameObject* drone = drone_.get();
  if (!drone) return;
  if (const FlightClock* clock = scene().module<FlightClock>(); clock && clock->paused())
    return;  // the quit question holds the flight still, the setting down too
  const auto* props = drone->GetComponent<DroneProperties>();
  if (props && props->droneCrashed) {  // a crash after the touchdown: the wreck rests itself
    drone_ = nullptr;
    return;
  }
  const float dt = services().time->deltaTime();
  Transform& t = drone->transform();
  const Quat upright = Upright(t.rotation());
  const float share = std::min(1.0f, levelRate * dt);
  t.SetRotation(glm::slerp(t.rotation(), upright, share));
  const float gap = LowestDrawnPoint(t) - top_;  // below the top (a tilted skid): back up at once
  const float step = gap > 0 ? std::min(gap, speed_ * dt) : gap;
  const Vec3 p = t.position();
  t.SetPosition({p.x, p.y - step, p.z});
  const bool level = std::fabs(glm::dot(t.rotation(), upright)) > 0.99999f;  // within half a degree
  if (std::fabs(gap - step) < kClose && level) {
    t.SetRotation(upright);
    drone_ = nullptr;  // resting on the rings
  }
}

}  // namespace pp
