// Keeps only the drone chosen in the menu: gives it the flight model with its scene references,
// places it at the start point, wires the controls to it and removes the other drones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class GameObject;

class DroneManager : public Component {
 public:
  static Vec3 StartPoint();      // where the chosen drone starts on every map but the City
  static Vec3 CityStartPoint();  // and on the City

  void Awake() override;  // a damaged saved drone or level is set back to 1 before anything reads it
  void Start() override;  // freezes every drone, then AssignDrone with all cameras switched on

  // Sets up the chosen drone (once per scene load, from Start).
  void AssignDrone();

  Ref<GameObject> camera;         // the flight camera (Main Camera)
  Ref<GameObject> cameraLanding;  // CameraLanding
  Ref<GameObject> cameraPause;    // CameraPause
  Ref<GameObject> cameraCrash;    // CameraCrash
  int droneCount = 7;             // drone1 .. droneN in the scene
};

}  // namespace pp
