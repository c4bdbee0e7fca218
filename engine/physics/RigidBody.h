// A rigid body: the object moves under gravity, forces and contacts, using the colliders of its
// own object (several make one compound body). Velocities are in world units per second and
// radians per second about the world axes. Values set before the first physics step (mass,
// constraints, velocities) are kept and applied when the body is built. Disabling the component
// does not stop the body; deactivating its object takes it out of the world.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

class btRigidBody;

namespace pp {

class PhysicsWorld;
struct PhysicsEntry;

// Axes a body may not move along or turn about (world axes); combine with |.
enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody final : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0 and finite, else refused with a message
  float drag() const { return drag_; }
  void SetDrag(float drag);  // each step the velocity is scaled by 1 / (1 + drag * dt); >= 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // the same for the angular velocity; 0.05 by default
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);  // this body's gravity is the world's times this; finite
  // An upward push that cushions a descent, as a rotor's wash does: rate (per second) times the
  // sink speed up to fullUntil, fading to nothing at goneAt, past which the body falls freely.
  // All 0 (the default) is no cushion.
  void SetDescentCushion(float rate, float fullUntil, float goneAt);
  float DescentCushion(float verticalVelocity) const;  // the upward acceleration at that speed
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);  // moved only by code; pushes dynamic bodies, is not pushed

  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t mask);  // RigidbodyConstraints bits; frozen velocity parts zeroed
  void FreezePosition(bool x, bool y, bool z);  // the position bits; the rotation ones stay
  void FreezeRotation(bool x, bool y, bool z);  // the rotation bits; the position ones stay
  void FreezeAll();                             // stops the body where it is: no motion, no fall
  void ReleaseAll();                            // moves freely again under gravity and forces

  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);  // world units per second
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);  // about the world axes
  void AddForce(const Vec3& force);  // world axes; acts in the next physics step only, as F/m
  Vec3 pendingForce() const { return pendingForce_; }  // the sum waiting for the next step
  // The body's world position: the transform's after a step (a move by code shows after the next).
  Vec3 position() const;

  void Awake() final;
  void OnDestroy() final;

 private:
  void ApplySettings();  // everything to the Bullet body just built
  void ApplyDamping();
  void ApplyGravity();
  void ApplyConstraints();  // axis factors, and zero the frozen parts of the velocities
  bool CheckFinite(const Vec3& v, const char* what) const;

  PhysicsWorld* world_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
  btRigidBody* rigid_ = nullptr;  // non-null while the body is in the Bullet world
  bool builtDynamic_ = false;     // rigid_ was built dynamic (not kinematic)
  Vec3 offset_{0.0f};             // the Bullet body's origin in the object's scaled own axes

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  float gravityScale_ = 1.0f;
  bool kinematic_ = false;
  uint32_t constraints_ = kFreezeNone;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 pendingForce_{0.0f};
  float cushionRate_ = 0.0f, cushionFull_ = 0.0f, cushionGone_ = 0.0f;

  friend class PhysicsWorld;
};

}  // namespace pp
