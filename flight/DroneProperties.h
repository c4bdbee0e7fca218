// The chosen drone's flight model: thrust from the rotor speed, fences, movement steps, tilt,
// yaw, wind, engine sound and camera sway; and its incidents: too-fast warning, descent
// indicator, descent record near the pad, crash, battery empty, pause and fall-out.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class FlightClock;
class GameObject;
class RigidBody;
class Slider;

class DroneProperties : public Component {
 public:
  DroneProperties();

  void Start() override;       // banner, tuning, difficulty, pad and bounds, far colliders
  void Update() override;      // thrust, fences, incidents, move, tilt, wind, sound, fall-out
  void LateUpdate() override;  // the flight camera's sway and pitch
  void OnTriggerEnter(Collider& other) override;  // any trigger but the pad's crashes the drone

  // Movement steps; each does nothing while controlsActivated is false.
  void MoveDroneForward();           // grows movementStepForward (negative) up to the speed limit
  void MoveDroneBackward();          // grows movementStepBackward (positive) up to the speed limit
  void MoveDroneLeft();              // grows movementStepLeft (negative) up to the speed limit
  void MoveDroneRight();             // grows movementStepRight (positive) up to the speed limit
  void MoveDroneForwardLeft();       // forward, then left
  void MoveDroneForwardRight();      // forward, then right
  void MoveDroneBackwardLeft();      // backward, then left
  void MoveDroneBackwardRight();     // backward, then right
  void ResetMovementStepForward();   // forward step to 0 at once, even with controls off
  void ResetMovementStepBackward();  // backward step to 0 at once
  void ResetMovementStepLeft();      // left step to 0 at once
  void ResetMovementStepRight();     // right step to 0 at once

  // Tilt flags, set while an arrow is held.
  void ActivateDroneRotationForward();     // sets droneRotateActivatedForward
  void DeactivateDroneRotationForward();   // clears droneRotateActivatedForward
  void ActivateDroneRotationBackward();    // sets droneRotateActivatedBackward
  void DeactivateDroneRotationBackward();  // clears droneRotateActivatedBackward
  void ActivateDroneRotationLeft();        // sets droneRotateActivatedLeft
  void DeactivateDroneRotationLeft();      // clears droneRotateActivatedLeft
  void ActivateDroneRotationRight();       // sets droneRotateActivatedRight
  void DeactivateDroneRotationRight();     // clears droneRotateActivatedRight

  // Rotor speed and yaw.
  void MoveDroneUp();    // rpmCurrent + rpmStep while below 1.01; redraws the needle
  // The steady-height assist: moves rpmCurrent toward target by at most maxStep (landing on it
  // exactly) while the controls are on, and redraws the needle. Not one of the touch commands.
  void EaseRpmToward(float target, float maxStep);
  void MoveDroneDown();  // rpmCurrent - rpmStep while above 0; redraws the needle
  void SetDroneRpm(float rpmSliderValue);  // rpmCurrent as given, no limit, no redraw
  void RotateDroneRight();                 // yaw by droneRotate x frame time about own y
  void RotateDroneLeft();                  // yaw by -droneRotate x frame time about own y

  // Inert operations kept for the class's interface.
  void DeactivateBackwardRotation();  // clears backwardRotationActivated
  void DeactivateRotation();          // does nothing
  bool ControlsSwitched() const;      // rotationAngleActualBackward outside -100..100

  // Incidents.
  void SetLanguage(
      const std::string& lang);     // selects the three current texts; unknown codes keep them
  bool IsVelocityExceeded() const;  // the recorded approach speed was below velocityYMessage
  // Freezes the drone's body completely, keeping the motion it had for the release.
  void StopDrone();
  // With the quit question open: closes it and gives back what it covered (views, engine sound,
  // the body free with its motion, or still frozen if it was). Otherwise frees the body with its
  // motion; flight camera on, the other three off.
  void ResumeDrone();
  // Opens the quit question: the pause camera alone, the body frozen, the flight clock stopped.
  void PauseGame();
  void DisableDroneMovement();      // controlsActivated = false (at touchdown)
  void BatteryEmpty();              // batteryEmpty = true, then the crash sequence

  std::string tooFastMessageText;
  std::string tooFastMessageText_EN;
  std::string tooFastMessageText_LT;
  std::string tooFastMessageText_RU;
  std::string tooFastMessageText_ES;
  std::string tooFastMessageText_PR;
  std::string tooFastMessageText_DE;
  std::string tooFastMessageText_FR;
  std::string crashMessageText;
  std::string crashMessageText_EN;
  std::string crashMessageText_LT;
  std::string crashMessageText_RU;
  std::string crashMessageText_ES;
  std::string crashMessageText_PR;
  std::string crashMessageText_DE;
  std::string crashMessageText_FR;
  std::string batteryMessageText;
  std::string batteryMessageText_EN;
  std::string batteryMessageText_LT;
  std::string batteryMessageText_RU;
  std::string batteryMessageText_ES;
  std::string batteryMessageText_PR;
  std::string batteryMessageText_DE;
  std::string batteryMessageText_FR;
  bool backwardRotationActivated = false;
  float rotationAngleActualBackward = 0.0f;
  float backwardRotationStateTimeActual = 0.0f;  // unused
  float backwardRotationStateTime = 0.0f;        // unused
  std::array<float, 7> droneSpeedArray{};        // index = drone - 1; filled on creation
  std::array<float, 7> droneAltitudeArray{};
  std::array<float, 7> droneAccelerationArray{};
  // The thrust factors droneAccelerationArray starts with; the drone bodies are weighed by them.
  static constexpr std::array<float, 7> kAccelerationTable = {52.5f, 55.0f, 55.0f, 60.0f,
                                                               60.0f, 62.5f, 65.0f};
  static constexpr float kHoverRpm = 0.5f;  // the start rotor speed, which holds the height
  std::array<float, 7> droneHandlingArray{};
  std::array<float, 7> droneRpmArray{};
  std::array<float, 7> droneMaxSpeed{};
  float droneMaxSpeedValue = 0.0f;
  float movementStepRight = 0.0f;     // along own +z, 0 or positive
  float movementStepLeft = 0.0f;      // 0 or negative
  float movementStepForward = 0.0f;   // along own x, 0 or negative (forward is own -x)
  float movementStepBackward = 0.0f;  // 0 or positive
  float movementStepAcceleration = 0.0f;
  float droneHeightMax = 220.0f;
  float droneZMax = 1000.0f;
  float droneZMin = -1000.0f;
  float droneXMax = 1000.0f;
  float droneXMin = -500.0f;
  float droneZMaxIndustrial = 0.0f;  // this set is flown on Havana; filled on creation
  float droneZMinIndustrial = 0.0f;
  float droneXMaxIndustrial = 0.0f;
  float droneXMinIndustrial = 0.0f;
  float droneZMaxMountains = 0.0f;
  float droneZMinMountains = 0.0f;
  float droneXMaxMountains = 0.0f;
  float droneXMinMountains = 0.0f;
  float droneZMaxCity = 0.0f;
  float droneZMinCity = 0.0f;
  float droneXMaxCity = 0.0f;
  float droneXMinCity = 0.0f;
  float droneZMaxHavana = 0.0f;  // this set is flown on Industrial
  float droneZMinHavana = 0.0f;
  float droneXMaxHavana = 0.0f;
  float droneXMinHavana = 0.0f;
  float droneForceMin = 10.0f;
  float droneForceMax = 10.0f;
  float rpmStep = 0.001f;
  float rpmCurrent = 0.5f;
  float droneRandomForceMin = 0.0f;
  float droneRandomForceMax = 0.0f;
  Ref<GameObject> gaugeArrow;  // the needle's UI rectangle (object GaugeArrow)
  Ref<GameObject> drone;
  Ref<RigidBody> droneRigidBody;
  Ref<GameObject> camera;
  Ref<GameObject> cameraLanding;
  Ref<GameObject> cameraPause;
  Ref<GameObject> cameraCrash;
  Ref<GameObject> landingPoint;
  float velocityYMessage = -40.0f;
  float velocityLocked = 0.0f;
  bool controlsActivated = false;
  bool droneCrashed = false;
  float initiControlUpAnimTime = 0.0f;  // unused
  bool droneRotateActivatedRight = false;
  bool droneRotateActivatedLeft = false;
  bool droneRotateActivatedForward = false;
  bool droneRotateActivatedBackward = false;
  float droneRotateStepX = 0.0f;
  float droneRotateStepZ = 0.0f;
  float droneRotateActualX = 0.0f;
  float droneRotateActualZ = 0.0f;
  float droneRotate = 0.0f;
  int currentDifficulty = 0;
  float droneTimeWind = 0.0f;
  float droneTimeWindInit = 0.0f;
  bool droneWindAffected = false;
  float windWaitTime = 5.0f;
  float initWindWaitTime = 0.0f;
  float droneVelocityY = 0.0f;
  float droneAngularVelocityY = 0.0f;
  float windWaitTimeRandomMin = 0.0f;
  float windWaitTimeRandomMax = 0.0f;
  float droneWindTimeRandomMin = 0.0f;
  float droneWindTimeRandomMax = 0.0f;
  std::array<Vec3, 20> cityLvlArray{};        // index = level - 1
  std::array<Vec3, 20> industrialLvlArray{};  // flown on Havana
  std::array<Vec3, 20> mountainsLvlArray{};
  std::array<Vec3, 20> havanaLvlArray{};  // flown on Industrial
  bool isVelocityFixed = false;
  bool batteryEmpty = false;
  int mute = 0;
  Ref<Slider> indicatorSlider;
  Ref<RigidBody> padRigidBody;

 private:
  // What the quit question covers, given back when it closes.
  struct Covered {
    bool flightView = false, landingView = false, crashView = false;
    bool engineSound = false;
    bool bodyFrozen = false;  // stopped by the first flight's dialog, or by the touchdown
  };

  FlightClock& Clock();  // this scene's flight clock, found at start
  bool Paused();
  void ReleaseBody();              // frees the body with the motion StopDrone kept
  void ActivateDroneCrash();       // the crash sequence, at most once per flight
  void RedrawGauge(float factor);  // needle to rpmCurrent x factor degrees about own z
  void PlacePadAndSelectBounds();
  void RemoveColliders();
  void AddRandomForce();  // three random components in the random-force range
  void ShowTooFastWarning(float vy);
  void UpdateIndicator(float vy);
  void RecordDescent(float vy);

  FlightClock* clock_ = nullptr;
  Covered covered_;
  Vec3 heldVelocity_{0.0f};  // the body's motion when StopDrone froze it
  Vec3 heldSpin_{0.0f};
  Vec3 heldForce_{0.0f};  // the forces of its last frame, not yet stepped
};

}  // namespace pp
