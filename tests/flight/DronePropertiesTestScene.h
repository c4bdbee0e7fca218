// A small map scene for the drone tests: seven drones with bodies, the four cameras, the gauge,
// the descent indicator, the warning text, the crash message and smoke, a pad and a map whose
// children carry mesh colliders. The harness steps 0.02 s a frame: one physics step a frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flight/ControlInput.h"
#include "flight/DroneManager.h"
#include "flight/DroneProperties.h"
#include "landing/TextManager.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {

struct DroneSceneOptions {
  int drone = 1;
  int screen = 2;  // Industrial
  int level = 1;
  int difficulty = 0;  // no wind unless a test asks for it
  int mute = 0;
  bool gravity = false;           // off, so velocities set by a test stay exact
  bool presetOnDrone1 = false;    // the scene gives drone1 its own flight model
  bool controlInput = false;      // the touch controls on InternalServices
  std::vector<Vec3> mapChildren;  // world positions of the map's pieces
};

// Records where its object was when it went.
class DestroyProbe : public Component {
 public:
  explicit DestroyProbe(Vec3* where) : where_(where) {}
  void OnDestroy() override { *where_ = transform().position(); }

 private:
  Vec3* where_;
};

class DroneSceneTest : public ::testing::Test {
 protected:
  DroneSceneTest() : h(7, 0.02f) {}

  void Build(const DroneSceneOptions& o) {
    Store& st = h.store();
    st.SetInt(keys::kCurrentDrone, o.drone);
    st.SetInt(keys::kCurrentScreen, o.screen);
    st.SetInt(keys::kCurrentDifficulty, o.difficulty);
    st.SetInt(keys::kMute, o.mute);
    Map map;
    if (MapFromScreen(o.screen, &map)) st.SetInt(keys::CurrentLevel(map), o.level);
    h.Register(1, [this, o](Scene& s) { Populate(s, o); });
  }

  // Builds and starts the scene: the manager's start, then the drone's own first frame.
  DroneProperties& Start(const DroneSceneOptions& o) {
    Build(o);
    h.Load(1);
    h.Step(2);
    GameObject* d = h.Find("drone" + std::to_string(o.drone));
    EXPECT_NE(d, nullptr);
    props = d->GetComponent<DroneProperties>();
    body = d->GetComponent<RigidBody>();
    return *props;
  }

  // The drone's flight model with no thrust or wind left, so a velocity set now is what the
  // next frame's steps read.
  void Calm() {
    props->droneForceMin = 0.0f;
    props->droneForceMax = 0.0f;
    h.Step();  // the last pending force acts and clears
  }

  void StepWithVelocity(const Vec3& v) {
    body->SetVelocity(v);
    h.Step();
  }

  Harness h;
  DroneProperties* props = nullptr;
  RigidBody* body = nullptr;
  Vec3 drone1Gone{0.0f};

 private:
  void Populate(Scene& s, const DroneSceneOptions& o) {
    auto* manager =
        s.CreateObject("Drones")->AddComponent<DroneManager>();  // first: it starts first
    GameObject* internal = s.CreateObject("InternalServices");
    internal->AddComponent<AudioSource>();
    if (o.controlInput) internal->AddComponent<ControlInput>();
    GameObject* main = s.CreateObject("Main Camera");
    main->AddComponent<AudioSource>();
    GameObject* crash = s.CreateObject("CameraCrash");
    crash->AddComponent<AudioSource>();
    manager->camera = main;
    manager->cameraLanding = s.CreateObject("CameraLanding");
    manager->cameraPause = s.CreateObject("CameraPause");
    manager->cameraCrash = crash;
    s.CreateObject("GaugeArrow");
    GameObject* ind = s.CreateObject("Indicator");
    ind->SetTag("ind");
    ind->AddComponent<Slider>();
    GameObject* warn = s.CreateObject("Warning");
    warn->SetTag("warn");
    warn->AddComponent<Text>();
    warn->AddComponent<TextManager>()->message = warn;
    s.CreateObject("MessageCrash")->AddComponent<Text>();
    s.CreateObject("DroneSmokeBlack")->AddComponent<ParticleSystem>()->playOnAwake =
        false;  // a crash starts it

    GameObject* point = s.CreateObject("LandingPoint");
    point->SetTag("landing_point");
    point->transform().SetPosition(Vec3(5, 0, 5));
    GameObject* pad = s.CreateObject("Pad", point);
    pad->SetTag("cylinder");
    auto* padBox = pad->AddComponent<BoxCollider>();
    padBox->SetSize(Vec3(6, 1, 6));
    padBox->SetTrigger(true);
    pad->AddComponent<RigidBody>()->SetKinematic(true);

    GameObject* mapRoot = s.CreateObject("Map");
    mapRoot->SetTag("map");
    for (size_t i = 0; i < o.mapChildren.size(); ++i) {
      GameObject* piece = s.CreateObject("Piece" + std::to_string(i), mapRoot);
      piece->transform().SetPosition(o.mapChildren[i]);
      piece->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    }

    for (int i = 1; i <= 7; ++i) {
      GameObject* d = s.CreateObject("drone" + std::to_string(i));
      d->transform().SetPosition(Vec3(40.0f * i, 60.0f, 0.0f));
      d->AddComponent<BoxCollider>()->SetSize(Vec3(1, 0.3f, 1));
      auto* b = d->AddComponent<RigidBody>();
      b->SetUseGravity(o.gravity);
      if (i == 1) {
        d->AddComponent<DestroyProbe>(&drone1Gone);
        if (o.presetOnDrone1) d->AddComponent<DroneProperties>();
      }
    }
  }
};

}  // namespace pp
