/*
 * Ties a collider to its scene's PhysicsWorld: Awake registers it, OnDestroy or the destructor
 * removes it, and changes in between only mark its entry dirty. The setters store a value first
 * and then call ShapeChanged, so the rebuild sees the new one; setting an equal value costs no
 * rebuild.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace pp {

Collider::~Collider() {
  if (world_) world_->Remove(*this);  // not awake-destroyed (a scene torn down around it)
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    std::fprintf(stderr, "Collider on '%s': center must be finite\n", gameObject().name().c_str());
    return;
  }
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const { return gameObject().GetComponent<RigidBody>(); }

void Collider::Awake() {
  world_ = &scene().GetOrAddModule<PhysicsWorld>();
  world_->Add(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnabledChanged() { ShapeChanged(); }

// Does nothing until the collider has both a world and an entry, so setters may be called before
// Awake; the values are simply stored.
void Collider::ShapeChanged() {
  if (world_ && entry_) world_->MarkDirty(entry_);
}

bool Collider::CheckLength(float value, const char* what) const {
  // NaN and infinities fail the first test; zero passes, so shapes must cope with flat sizes.
  if (std::isfinite(value) && value >= 0.0f) return true;
  std::fprintf(stderr, "Collider on '%s': %s must be finite and >= 0 (got %g); unchanged\n",
               gameObject().name().c_str(), what, static_cast<double>(value));
  return false;
}

}  // namespace pp
