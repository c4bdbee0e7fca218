/*
 * Turns the saved drone number into one flyable object. Awake repairs the stored choice, Start
 * freezes the candidate drones and switches the cameras on, and AssignDrone wires the chosen
 * drone, places it, releases its body and destroys the others. The order matters: a body released
 * before its final placement could fall or collide on the way.
 */
#include "flight/DroneManager.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Store.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/Tutorial.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "state/Progress.h"

namespace pp {
namespace {

const Vec3 kStart(-87.2f, 149.0f, -12.18f);
const Vec3 kStartCity(18.75f, 149.0f, -12.18f);
const Vec3 kAway(-9999.0f, -9999.0f, -9999.0f);

std::string DroneName(int number) { return "drone" + std::to_string(number); }

void SetActiveIf(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

Vec3 DroneManager::StartPoint() { return kStart; }

Vec3 DroneManager::CityStartPoint() { return kStartCity; }

void DroneManager::Awake() {  // the scene's first object: before any other part reads the choice
  Store& store = *services().store;
  if (!RepairFlightChoice(store)) return;
  Map map;
  // Level 0 is printed when the saved screen belongs to no map.
  const int level =
      MapFromScreen(store.GetInt(keys::kCurrentScreen), &map) ? store.GetInt(keys::CurrentLevel(map)) : 0;
  std::fprintf(stderr, "The saved drone or level was out of range: flying drone %d, level %d\n",
               store.GetInt(keys::kCurrentDrone), level);
}

void DroneManager::Start() {
  for (int i = 1; i <= droneCount; ++i) {  // nothing falls before it is placed
    if (GameObject* d = scene().Find(DroneName(i))) {
      if (auto* body = d->GetComponent<RigidBody>()) body->FreezeAll();
    }
  }
  SetActiveIf(camera, true);  // active while AssignDrone finds the cameras by name
  SetActiveIf(cameraLanding, true);
  SetActiveIf(cameraPause, true);
  SetActiveIf(cameraCrash, true);
  AssignDrone();
  SetActiveIf(camera, true);
  SetActiveIf(cameraLanding, false);
  SetActiveIf(cameraPause, false);
  SetActiveIf(cameraCrash, false);
}

void DroneManager::AssignDrone() {
  Scene& s = scene();
  Store& store = *services().store;
  const int d = store.GetInt(keys::kCurrentDrone);
  const std::string name = DroneName(d);
  GameObject* chosen = s.Find(name);
  // Returning here leaves the drones frozen by Start, since the release further down is for the
  // chosen one.
  if (d < 1 || d > droneCount || !chosen) return;  // no such drone: the scene stays as built

  if (d != 1) {
    if (GameObject* first = s.Find("drone1")) {
      // An unchosen drone1 is moved far off and loses its flight model before the loop below
      // destroys the object itself.
      first->transform().SetPosition(kAway);
      if (auto* props = first->GetComponent<DroneProperties>()) s.Destroy(props);
    }
  }

  auto* props = chosen->GetComponent<DroneProperties>();
  if (!props) props = chosen->AddComponent<DroneProperties>();
  // The flight model's own Start uses drone and the cameras, so they are filled in as soon as the
  // component exists.
  props->drone = chosen;
  props->droneRigidBody = chosen->GetComponent<RigidBody>();
  props->camera = s.Find("Main Camera");
  props->cameraLanding = s.Find("CameraLanding");
  props->cameraPause = s.Find("CameraPause");
  props->cameraCrash = s.Find("CameraCrash");

  if (GameObject* smoke = s.Find("DroneSmokeBlack"))
    smoke->transform().SetParent(&chosen->transform());
  // The common start point; the City check below moves the drone again before its body is
  // released.
  chosen->transform().SetPosition(kStart);

  GameObject* internal = s.Find("InternalServices");
  if (internal) {
    if (auto* input = internal->GetComponent<ControlInput>()) input->drone = chosen;
    if (auto* tutorial = internal->GetComponent<Tutorial>()) tutorial->drone = chosen;
  }

  props->gaugeArrow = s.Find("GaugeArrow");
  services().audio->SetMasterVolume(store.GetInt(keys::kMute) != 0 ? 0.0f : 1.0f);
  if (store.GetInt(keys::kCurrentScreen) == ScreenOf(Map::City))
    chosen->transform().SetPosition(kStartCity);
  // Undoes the freeze from Start, now that the position is final.
  if (props->droneRigidBody) props->droneRigidBody->ReleaseAll();
  props->landingPoint = s.FindWithTag("landing_point");

  for (int i = 1; i <= droneCount; ++i) {
    if (i == d) continue;
    if (GameObject* other = s.Find(DroneName(i))) s.Destroy(other);
  }
  // The camera rides the drone from here on; DroneProperties::Start sets its offset.
  if (camera) camera->transform().SetParent(&chosen->transform());
}

}  // namespace pp
