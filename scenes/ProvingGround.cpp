/*
 * Builds a small physics scene in which a crate falls onto a pad again and again.
 * BuildProvingGround creates the objects and hands the crate's body to its DropLoop; after that
 * the per-frame updates drive everything. Each fall passes through the pad's trigger, which raises
 * the count, and ends on the ground, where DropLoop lifts the crate back up.
 */
#include "scenes/ProvingGround.h"

#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace pp {
namespace {

// Turns its object slowly about the world's vertical axis, as a hangar stand does.
class Turntable : public Component {
 public:
  float degreesPerSecond = 20.0f;
  void Update() override {
    // Scaled by the frame time, so the speed holds at any frame rate: 20 degrees per second is a
    // full turn in 18 seconds.
    transform().Rotate({0, 1, 0}, degreesPerSecond * services().time->deltaTime(), Space::World);
  }
};

// Drops its crate onto the pad again and again, so a long headless run keeps the physics and
// its trigger reports busy.
class DropLoop : public Component {
 public:
  int touchdowns = 0;
  void OnTriggerEnter(Collider& other) override {
    if (other.gameObject().CompareTag("cylinder")) ++touchdowns;
  }
  void Update() override {
    // The ground's top is at y = 0, so a one-unit crate lying flat has its centre at 0.5, just
    // under this limit.
    if (transform().position().y > 0.6f || !body) return;
    // An x within 1 of the middle keeps the crate's centre over the pad, whose radius is 2.
    transform().SetPosition({services().random->Range(-1.0f, 1.0f), 8.0f, 0.0f});
    // Without this the speed of the last fall would carry over into the next one.
    body->SetVelocity({0, 0, 0});
  }
  // Not owned; the builder sets it, and while it is null Update does nothing.
  RigidBody* body = nullptr;
};

MeshRenderer* Show(GameObject* object, Mesh mesh, bool isStatic) {
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(std::move(mesh));
  renderer->isStatic = isStatic;
  return renderer;
}

}  // namespace

void BuildProvingGround(Scene& scene) {
  scene.GetOrAddModule<RenderSettings>();
  GameObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<DirectionalLight>();

  GameObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 6, -14});
  camera->transform().LookAt({0, 1, 0});
  camera->AddComponent<Camera>();

  GameObject* ground = scene.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  Show(ground, MeshBuilder::Box({40, 1, 40}, Color::FromBytes(96, 140, 82)), true);

  GameObject* pad = scene.CreateObject("Pad");
  pad->SetTag("cylinder");
  auto* padTrigger = pad->AddComponent<CylinderCollider>();
  padTrigger->SetRadius(2.0f);
  padTrigger->SetHeight(0.4f);
  // As a trigger the pad reports the crate but does not hold it up; the ground collider stops the
  // fall.
  padTrigger->SetTrigger(true);
  Show(pad, MeshBuilder::Cylinder(2.0f, 0.1f, 48, Color::FromBytes(230, 230, 235)), true);

  GameObject* crate = scene.CreateObject("Crate");
  crate->transform().SetPosition({0, 8, 0});
  crate->AddComponent<BoxCollider>();
  Show(crate, MeshBuilder::Box({1, 1, 1}, Color::FromBytes(214, 140, 48)), false);
  crate->AddComponent<BlobShadow>();
  auto* loop = crate->AddComponent<DropLoop>();
  loop->body = crate->AddComponent<RigidBody>();

  scene.CreateObject("Stand")->AddComponent<Turntable>();
}

}  // namespace pp
