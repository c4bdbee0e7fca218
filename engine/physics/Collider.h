// A collision shape on a game object: solid (bodies rest on it) or a trigger (it reports entries).
// Static unless the object carries a RigidBody; the object's world scale scales the shape.
// Registered when awake; disabling it or deactivating its object takes it out of the world.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class ColliderShape;
class PhysicsWorld;
class RigidBody;
struct PhysicsEntry;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);  // a trigger pushes nothing and reports OnTriggerEnter
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& center);  // offset from the object's origin, in its own scaled axes
  RigidBody* attachedRigidbody()
      const;  // the body on the same object, or null for a static collider

  void Awake() final;
  void OnDestroy() final;

 protected:
  Collider() = default;
  void OnEnabledChanged() override;
  void ShapeChanged();  // a subclass's size changed: the shape is rebuilt at the next physics step
  bool CheckLength(float value, const char* what) const;  // finite and >= 0, or a message and false
  // The Bullet shape for this collider at the object's absolute world scale; a collider on a body
  // asks for a convex shape (dynamic). Null when there is nothing to collide with.
  virtual std::unique_ptr<ColliderShape> BuildShape(const Vec3& scale, bool dynamic) const = 0;

 private:
  PhysicsWorld* world_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
  uint64_t serial_ = 0;  // registration order, which orders trigger reports
  Vec3 center_{0.0f};
  bool isTrigger_ = false;

  friend class PhysicsWorld;
  friend class TriggerPairs;
};

}  // namespace pp
