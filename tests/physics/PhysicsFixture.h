// Shared by the physics tests: an empty scene in a harness stepping 0.02 s a frame (one physics
// step a frame), builders for boxes and bodies, and a component that records trigger entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/harness/Harness.h"

namespace pp {

using Log = std::vector<std::string>;

// Records each OnTriggerEnter as "self<other:otherTag".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(Log& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject().name() + "<" + other.gameObject().name() + ":" +
                   other.gameObject().tag());
  }

 private:
  Log& log_;
};

inline GameObject* AddBox(Scene& scene, const std::string& name, const Vec3& position,
                          const Vec3& size, bool trigger = false) {
  GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return o;
}

inline RigidBody* AddBody(Scene& scene, const std::string& name, const Vec3& position,
                          const Vec3& size = Vec3(1.0f), float mass = 1.0f) {
  GameObject* o = AddBox(scene, name, position, size);
  auto* body = o->AddComponent<RigidBody>();
  body->SetMass(mass);
  return body;
}

inline void LoadEmptyScene(Harness& h) {
  h.Register(0, [](Scene&) {});
  h.Load(0);
}

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { LoadEmptyScene(h); }
  Scene& scene() { return h.scene(); }
  PhysicsWorld& world() { return scene().GetOrAddModule<PhysicsWorld>(); }

  Log log;  // outlives the harness: components write into it
  Harness h{1, 0.02f};
};

}  // namespace pp
