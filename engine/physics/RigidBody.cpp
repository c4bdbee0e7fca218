/*
 * Keeps a body's settings and motion and mirrors them onto the btRigidBody that PhysicsWorld
 * builds for it. Setters check and store a value first, then push it to rigid_ if there is one;
 * otherwise BuildBody reads it or hands it over through ApplySettings. The world owns the Bullet
 * body and replaces it when colliders, scale, activity or kinematic state change, so rigid_ is
 * borrowed and can be null. Forces only gather here until the next step takes them.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace pp {

namespace {

// Bullet damps by (1 - d)^dt each step; the game's drag scales by 1 / (1 + drag * dt).
float BulletDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = keep for d. With drag 1 and dt 0.02, keep is 1 / 1.02 = 0.9804 and d = 1 -
  // 0.9804^50, about 0.63.
  const double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(1.0 - std::pow(keep, 1.0 / dt));
}

// 0 for a frozen axis, 1 for a free one. The y and z bits must directly follow xBit in the mask.
btVector3 Factors(uint32_t mask, uint32_t xBit) {
  return btVector3((mask & xBit) ? 0.0f : 1.0f, (mask & (xBit << 1)) ? 0.0f : 1.0f,
                   (mask & (xBit << 2)) ? 0.0f : 1.0f);
}

Vec3 Masked(const Vec3& v, uint32_t mask, uint32_t xBit) { return v * ToVec3(Factors(mask, xBit)); }

}  // namespace

RigidBody::~RigidBody() {
  // Remove clears world_, so a body already taken out by OnDestroy is not removed twice.
  if (world_) world_->Remove(*this);
}

void RigidBody::Awake() {
  world_ = &scene().GetOrAddModule<PhysicsWorld>();
  // Add sets world_ back to null when the object already has a body, which leaves this one
  // unregistered.
  world_->Add(*this);
}

void RigidBody::OnDestroy() {
  if (world_) world_->Remove(*this);
}

void RigidBody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) {
    std::fprintf(stderr, "RigidBody on '%s': mass must be finite and > 0 (got %g); unchanged\n",
                 gameObject().name().c_str(), static_cast<double>(mass));
    return;
  }
  mass_ = mass;
  // Tests the kind of body Bullet has now, since kinematic_ may already have changed while the
  // rebuild waits. The stored mass is used by that rebuild.
  if (!rigid_ || !builtDynamic_) return;
  btVector3 inertia(0, 0, 0);
  rigid_->getCollisionShape()->calculateLocalInertia(mass, inertia);
  rigid_->setMassProps(mass, inertia);  // also rescales the gravity force
  rigid_->updateInertiaTensor();
  ApplyConstraints();  // setMassProps resets the per-axis inverse mass
}

void RigidBody::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) {
    std::fprintf(stderr, "RigidBody on '%s': drag must be finite and >= 0; unchanged\n",
                 gameObject().name().c_str());
    return;
  }
  drag_ = drag;
  ApplyDamping();
}

void RigidBody::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) {
    std::fprintf(stderr, "RigidBody on '%s': angular drag must be finite and >= 0; unchanged\n",
                 gameObject().name().c_str());
    return;
  }
  angularDrag_ = drag;
  ApplyDamping();
}

void RigidBody::SetDescentCushion(float rate, float fullUntil, float goneAt) {
  // Written as a negated condition so that NaN fails it too; a finite goneAt also bounds
  // fullUntil.
  if (!(rate >= 0.0f && fullUntil >= 0.0f && goneAt >= fullUntil) || !std::isfinite(rate) ||
      !std::isfinite(goneAt)) {
    std::fprintf(stderr, "RigidBody on '%s': a descent cushion needs 0 <= rate, 0 <= full <= gone; "
                 "unchanged\n", gameObject().name().c_str());
    return;
  }
  cushionRate_ = rate;
  cushionFull_ = fullUntil;
  cushionGone_ = goneAt;
}

// Upward acceleration against sinking, which ApplyForces multiplies by the mass. It grows with the
// sink speed up to cushionFull_, then fades linearly to 0 at cushionGone_. With rate 2, full 3 and
// gone 5, sinking at 2 gives 4, at 3 gives 6 and at 4 gives 3.
float RigidBody::DescentCushion(float verticalVelocity) const {
  const float sink = -verticalVelocity;
  if (!(sink > 0.0f) || cushionRate_ == 0.0f || sink >= cushionGone_) return 0.0f;
  if (sink <= cushionFull_) return cushionRate_ * sink;
  // Here sink lies strictly between the two limits, so the divisor is above 0 even when they were
  // set equal.
  return cushionRate_ * cushionFull_ * (cushionGone_ - sink) / (cushionGone_ - cushionFull_);
}

void RigidBody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    std::fprintf(stderr, "RigidBody on '%s': gravity scale must be finite; unchanged\n",
                 gameObject().name().c_str());
    return;
  }
  gravityScale_ = scale;
  ApplyGravity();
}

void RigidBody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplyGravity();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (world_ && entry_) world_->MarkDirty(entry_);  // another kind of Bullet body
}

void RigidBody::SetConstraints(uint32_t mask) {
  // Stray bits are dropped so that WriteBack's comparison with kFreezeAll stays exact.
  constraints_ = mask & kFreezeAll;
  ApplyConstraints();
}

void RigidBody::FreezePosition(bool x, bool y, bool z) {
  const uint32_t bits =
      (x ? kFreezePositionX : 0u) | (y ? kFreezePositionY : 0u) | (z ? kFreezePositionZ : 0u);
  // Replaces all three position bits and keeps the rotation ones: an axis passed as false is
  // released.
  SetConstraints((constraints_ & kFreezeRotation) | bits);
}

void RigidBody::FreezeRotation(bool x, bool y, bool z) {
  const uint32_t bits =
      (x ? kFreezeRotationX : 0u) | (y ? kFreezeRotationY : 0u) | (z ? kFreezeRotationZ : 0u);
  SetConstraints((constraints_ & kFreezePosition) | bits);
}

void RigidBody::FreezeAll() { SetConstraints(kFreezeAll); }

void RigidBody::ReleaseAll() { SetConstraints(kFreezeNone); }

Vec3 RigidBody::velocity() const {
  // While a Bullet body exists its value is the current one; velocity_ is refreshed from it when a
  // dynamic body is torn down.
  return rigid_ ? ToVec3(rigid_->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (!CheckFinite(velocity, "velocity")) return;
  velocity_ = velocity;
  if (rigid_) rigid_->setLinearVelocity(ToBt(velocity));
}

Vec3 RigidBody::angularVelocity() const {
  return rigid_ ? ToVec3(rigid_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& radiansPerSecond) {
  if (!CheckFinite(radiansPerSecond, "angular velocity")) return;
  angularVelocity_ = radiansPerSecond;
  if (rigid_) rigid_->setAngularVelocity(ToBt(radiansPerSecond));
}

void RigidBody::AddForce(const Vec3& force) {
  if (CheckFinite(force, "force")) pendingForce_ += force;
}

Vec3 RigidBody::position() const {
  if (!rigid_) return transform().position();
  const btTransform& pose = rigid_->getWorldTransform();
  // Bullet's origin sits at offset_ from the object's, so the offset is turned by the pose and
  // taken off, as in WriteBack. A transform moved by code shows here only after the next sync.
  return ToVec3(pose.getOrigin()) - ToQuat(pose.getRotation()) * offset_;
}

// Called at the end of BuildBody, with rigid_ and world_ set. Constraints come last because they
// mask the velocities set first.
void RigidBody::ApplySettings() {
  rigid_->setLinearVelocity(ToBt(velocity_));
  rigid_->setAngularVelocity(ToBt(angularVelocity_));
  ApplyGravity();  // after addRigidBody, which would set the world's
  ApplyDamping();
  ApplyConstraints();
}

void RigidBody::ApplyDamping() {
  if (!rigid_) return;
  // The result holds for one step length only, so FixedStep calls this again when dt changes.
  const float dt = world_->stepDt();
  rigid_->setDamping(BulletDamping(drag_, dt), BulletDamping(angularDrag_, dt));
}

void RigidBody::ApplyGravity() {
  if (rigid_) {
    rigid_->setGravity(useGravity_ ? ToBt(world_->gravity() * gravityScale_) : btVector3(0, 0, 0));
  }
}

void RigidBody::ApplyConstraints() {
  // The stored copies are masked even without a Bullet body, so a later build does not bring back
  // motion on a frozen axis.
  velocity_ = Masked(velocity_, constraints_, kFreezePositionX);
  angularVelocity_ = Masked(angularVelocity_, constraints_, kFreezeRotationX);
  if (!rigid_) return;
  const btVector3 linear = Factors(constraints_, kFreezePositionX);
  const btVector3 angular = Factors(constraints_, kFreezeRotationX);
  rigid_->setLinearFactor(linear);  // also the per-axis inverse mass the solver uses
  rigid_->setAngularFactor(angular);
  // The factors stop new impulses but leave existing velocity, which would keep carrying the body
  // along a frozen axis.
  rigid_->setLinearVelocity(rigid_->getLinearVelocity() * linear);
  rigid_->setAngularVelocity(rigid_->getAngularVelocity() * angular);
}

bool RigidBody::CheckFinite(const Vec3& v, const char* what) const {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  std::fprintf(stderr, "RigidBody on '%s': %s must be finite; ignored\n",
               gameObject().name().c_str(), what);
  return false;
}

}  // namespace pp
