// The scene's Bullet world, created by the first collider or body (scene.GetOrAddModule). Each
// fixed step: bring Bullet up to date with the scene (rebuilt colliders, transforms moved by code,
// objects activated or deactivated), apply the forces added since the last step, step Bullet by
// exactly dt, write the bodies' poses back to their transforms, then report trigger entries.
#pragma once

#include <memory>

#include "engine/core/SceneModule.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Collider;
class RigidBody;
class Scene;
struct PhysicsEntry;

class PhysicsWorld final : public SceneModule {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;  // one physics step, then its OnTriggerEnter reports

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& acceleration);  // (0, -9.81, 0) by default; every body using it
  float stepDt() const { return stepDt_; }    // the last step's length (drag is converted for it)
  int collisionObjectCount() const;  // objects now in the Bullet world (diagnostics, tests)
  size_t entryCount() const;         // objects with colliders or a body it follows (the same)
  size_t touchingPairCount() const;  // trigger pairs touching after the last step

 private:
  struct Impl;
  friend struct PhysicsEntry;
  friend class Collider;
  friend class RigidBody;

  void Add(Collider& collider);
  void Remove(Collider& collider);  // takes its Bullet objects out at once
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void MarkDirty(PhysicsEntry* entry);  // rebuilt at the next step

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  float stepDt_ = 0.02f;
  std::unique_ptr<Impl> impl_;  // last: built from the settings above
};

}  // namespace pp
