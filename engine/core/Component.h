// Behaviour attached to a game object. The lifecycle, object by object in creation order:
//   Awake         when created on an active object, or when the object first becomes active
//   Start         before the component's first Update (the frame after it was created)
//   Update        every frame while enabled and active in the hierarchy
//   LateUpdate    after every Update of the frame
//   OnTriggerEnter after the physics step in which a pair began to touch (both sides told)
//   OnDestroy     when destroyed (end of frame), if it was awake
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace pp {

class Collider;
class GameObject;
class Scene;
class Transform;
struct Services;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Services& services() const;  // store, clock, random, input, scenes... handed in, never global

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }  // goes at the end of this frame

  virtual void Awake() {}
  virtual void Start() {}
  // The base versions do nothing and note it, so the frame loop stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}

 protected:
  virtual void OnEnabledChanged() {}  // engine components (colliders) react to enable/disable
  virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}  // its object was (de)activated

 private:
  GameObject* owner_ = nullptr;
  int64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool noUpdate_ = false;      // its Update is the base's: nothing to call each frame
  bool noLateUpdate_ = false;  // likewise its LateUpdate

  friend class GameObject;
  friend class Scene;
};

}  // namespace pp
