/*
 * Flies the drone and runs its crash and pause. Start loads the tuning, the fences and the pad
 * position; after that ControlInput's commands change the rotor speed, the step speeds and the
 * tilt flags, and Update turns those into forces, moves and rotations. The direction, thrust and
 * yaw commands do nothing while the FlightClock is paused, so the state behind the quit question
 * survives until ResumeDrone. A collision, an empty battery and a fall below the map all end in
 * ActivateDroneCrash, which acts once.
 */
#include "flight/DroneProperties.h"

#include <cmath>

#include "ads/AdMobVandrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flight/FlightClock.h"
#include "landing/TextManager.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

using PadTable = std::array<Vec3, 20>;

// Pad positions by level (index = level - 1), named by the field that holds them.
constexpr PadTable kCityLvl = {{
    {51.5f, -1.45f, 400.0f},    {51.5f, -1.45f, -563.6f},   {-393.9f, -1.45f, 712.1f},
    {260.7f, -1.45f, -49.4f},   {199.7f, -1.45f, -610.0f},  {-101.0f, 163.95f, -623.7f},
    {-438.5f, -1.45f, -191.7f}, {-402.0f, -1.2f, 160.4f},   {94.3f, -1.45f, -635.0f},
    {198.6f, -1.45f, 719.6f},   {841.0f, 162.42f, 485.32f}, {815.1f, -1.5f, 675.2f},
    {-430.9f, 91.3f, 941.1f},   {-137.4f, 92.1f, 971.11f},  {432.4f, 92.1f, 149.3f},
    {419.9f, -1.0f, -932.2f},   {744.8f, -1.2f, 117.02f},   {764.5f, -0.8f, -586.5f},
    {202.8f, -0.6f, 201.0f},    {-419.3f, -1.2f, 554.3f},
}};
constexpr PadTable kIndustrialLvl = {{
    // flown on Havana
    {-10.2f, 91.0f, 105.7f},   {6.2f, -1.1f, 246.6f},    {-194.6f, 51.6f, -26.6f},
    {680.7f, -1.1f, 237.9f},   {229.0f, -0.9f, 961.7f},  {-313.1f, -0.9f, 837.3f},
    {230.0f, 116.3f, 434.5f},  {-467.6f, -0.9f, 750.0f}, {610.5f, 175.8f, -497.0f},
    {477.5f, 114.8f, 476.4f},  {973.1f, -0.5f, 899.6f},  {-173.7f, -0.9f, 111.4f},
    {-351.3f, -0.9f, -382.6f}, {837.07f, 0.4f, -547.0f}, {724.3f, 133.6f, -437.6f},
    {481.0f, -1.1f, -466.0f},  {473.6f, 48.45f, 736.9f}, {834.4f, 175.8f, -27.6f},
    {-209.1f, -1.1f, 424.0f},  {1015.1f, -1.1f, 267.0f},
}};
constexpr PadTable kMountainsLvl = {{
    {675.0f, -0.8f, -125.3f}, {604.0f, -0.8f, -434.4f},  {3.5f, -0.3f, 618.3f},
    {456.4f, -0.8f, 682.4f},  {554.8f, -0.8f, -5.9f},    {-74.9f, -0.8f, -392.7f},
    {-413.8f, -0.8f, 32.0f},  {-644.0f, -0.8f, -706.0f}, {-89.0f, -0.8f, 7.0f},
    {845.4f, 1.0f, -744.6f},  {962.7f, 1.0f, -291.8f},   {578.8f, -1.0f, 148.9f},
    {607.3f, -1.0f, 471.4f},  {253.7f, -1.0f, 166.5f},   {-542.0f, -0.8f, 559.5f},
    {76.1f, -1.0f, 346.6f},   {5.0f, -1.0f, -361.3f},    {935.0f, -1.0f, 97.6f},
    {799.9f, -1.0f, 537.0f},  {159.7f, -1.0f, -709.0f},
}};
constexpr PadTable kHavanaLvl = {{
    // flown on Industrial
    {255.0f, -2.2f, 271.8f},    {-59.7f, -0.82f, -112.5f},  {387.0f, -0.82f, 946.9f},
    {295.0f, -0.82f, -464.5f},  {-218.0f, -0.82f, 721.5f},  {404.4f, -0.82f, -308.8f},
    {133.8f, -0.82f, 227.5f},   {-301.7f, -0.82f, 275.0f},  {437.9f, -0.82f, 647.3f},
    {-119.9f, -0.82f, -272.4f}, {506.93f, -0.82f, -224.0f}, {114.5f, -0.82f, 1018.1f},
    {98.3f, -0.82f, -431.2f},   {120.3f, -0.82f, 661.4f},   {134.0f, -0.82f, -158.0f},
    {-290.0f, -0.82f, 875.2f},  {730.2f, -0.82f, 241.8f},   {546.0f, -0.82f, -333.3f},
    {507.0f, -0.82f, 1064.8f},  {134.5f, -0.82f, 916.0f},
}};

// MoveDroneUp tests this limit before it adds a step, so the rotor speed can end a little above
// it: 1.009 plus a step of 0.0156 gives 1.0246.
constexpr float kRpmLimitUp = 1.01f;
constexpr float kPadNear = 20.0f;        // the descent is recorded inside this distance of the pad
constexpr float kIndicatorFull = 50.0f;  // descent speed that fills the indicator
constexpr float kFallOutY = -10.0f;

void SetActiveIf(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

DroneProperties::DroneProperties() {
  tooFastMessageText_EN = "Drone is falling! Increase RPM!";
  tooFastMessageText_LT = "Dronas krenta! Padidinkite apsukas!";
  tooFastMessageText_RU = "Дрон падает! Увеличите обороты!";
  tooFastMessageText_ES = "¡El drone cae! ¡Aumenta el RPM!";
  tooFastMessageText_PR = "O Drone está caindo! Aumente as RPM!";
  tooFastMessageText_DE = "Die Drohne fällt! Erhöhen Sie RPM!";
  tooFastMessageText_FR =
      "Drone\u00A0est\u00A0en\u00A0train\u00A0de\u00A0tomber!\u00A0Augmenter\u00A0le\u00A0RPM!";
  crashMessageText_EN = "Drone has crashed!";
  crashMessageText_LT = "Dronas sudužo!";
  crashMessageText_RU = "Дрон разбился!";
  crashMessageText_ES = "¡El drone ha chocado!";
  crashMessageText_PR = "O drone quebrou!";
  crashMessageText_DE = "Drone ist abgestürzt!";
  crashMessageText_FR = "Drone\u00A0s\u2019est\u00A0écrasé!";
  batteryMessageText_EN = "Battery discharged!";
  batteryMessageText_LT = "Baterija išsikrovė!";
  batteryMessageText_RU = "батарея разрядилась!";
  batteryMessageText_ES = "Batería descargada!";
  batteryMessageText_PR = "Bateria descarregada!";
  batteryMessageText_DE = "Batterie entladen!";
  batteryMessageText_FR = "Batterie\u00A0déchargée!";
  // English stands until SetLanguage runs, and stays if the stored code is unknown.
  tooFastMessageText = tooFastMessageText_EN;
  crashMessageText = crashMessageText_EN;
  batteryMessageText = batteryMessageText_EN;

  // These tables run by drone number minus 1, and Start reads the same index from each, so their
  // entries must stay in step.
  droneSpeedArray = {2.4f, 2.4f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f};
  droneAltitudeArray = {340.0f, 320.0f, 360.0f, 380.0f, 360.0f, 400.0f, 420.0f};
  droneAccelerationArray = kAccelerationTable;
  droneHandlingArray = {0.8f, 0.8f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
  droneRpmArray = {0.0151f, 0.0152f, 0.0152f, 0.0154f, 0.0154f, 0.0155f, 0.0156f};
  droneMaxSpeed = {90.0f, 90.0f, 90.0f, 95.0f, 100.0f, 105.0f, 110.0f};

  droneZMaxIndustrial = 1200.0f;
  droneZMinIndustrial = -1050.0f;
  droneXMaxIndustrial = 1400.0f;
  droneXMinIndustrial = -1000.0f;
  droneZMaxMountains = 1200.0f;
  droneZMinMountains = -1050.0f;
  droneXMaxMountains = 1400.0f;
  droneXMinMountains = -1000.0f;
  droneZMaxCity = 1250.0f;
  droneZMinCity = -1250.0f;
  droneXMaxCity = 950.0f;
  droneXMinCity = -550.0f;
  droneZMaxHavana = 1500.0f;
  droneZMinHavana = -1250.0f;
  droneXMaxHavana = 770.0f;
  droneXMinHavana = -520.0f;

  cityLvlArray = kCityLvl;
  industrialLvlArray = kIndustrialLvl;
  mountainsLvlArray = kMountainsLvl;
  havanaLvlArray = kHavanaLvl;
}

void DroneProperties::Start() {
  Services& s = services();
  Store& store = *s.store;
  Clock();  // made now, not in a frame of the flight

  // 1. Banner, only once both consent answers exist.
  if (GameObject* internal = scene().Find("InternalServices")) {
    if (auto* ads = internal->GetComponent<AdMobVandrel>()) {
      if (store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa)) {
        ads->showBanner();
      } else {
        ads->hiddeBanner();
      }
    }
  }

  // 2. The indicator and the pad's body.
  GameObject* ind = scene().FindWithTag("ind");
  // Both references may end up null; UpdateIndicator and RecordDescent then return without doing
  // anything.
  indicatorSlider = ind ? ind->GetComponent<Slider>() : nullptr;
  GameObject* pad = scene().FindWithTag("cylinder");
  padRigidBody = pad ? pad->GetComponent<RigidBody>() : nullptr;

  // 3.-4.
  droneTimeWind = s.random->Range(0.0f, 1.0f);
  SetLanguage(store.GetString(keys::kLanguage));

  // 5.-6. Cameras.
  backwardRotationActivated = false;
  // Forward is minus x, so 4 units along plus x and 7 up puts the camera behind and above a drone
  // that has not turned yet.
  if (camera && drone)
    camera->transform().SetPosition(drone->transform().position() + Vec3(4, 7, 0));
  rotationAngleActualBackward = 0.0f;
  SetActiveIf(camera, true);
  SetActiveIf(cameraLanding, false);
  SetActiveIf(cameraPause, false);
  SetActiveIf(cameraCrash, false);
  controlsActivated = true;

  // 7.-8.
  RedrawGauge(-165.0f);
  // Has to come before RemoveColliders, which compares the map's pieces with the fences chosen
  // here.
  PlacePadAndSelectBounds();

  // 9. Tuning of the flown drone; an unknown number keeps the first-run values.
  const int d = store.GetInt(keys::kCurrentDrone);
  if (d >= 1 && d <= kDroneCount) {
    const size_t i = static_cast<size_t>(d - 1);
    movementStepAcceleration = droneSpeedArray[i];
    // Yaw speed in degrees per second: drone 1 has 2.4, which gives 56 + 20 = 76, and drone 7 with
    // 3.2 gives about 94.7.
    droneRotate = droneSpeedArray[i] * 23.333334f + 20.0f;
    droneHeightMax = droneAltitudeArray[i];
    droneForceMin = droneAccelerationArray[i] * 30.0f;
    droneForceMax = droneAccelerationArray[i] * 30.0f;
    // A symmetric range: handling 0.8 gives -24 to 24. Difficulties 1 to 3 replace it below.
    droneRandomForceMin = droneHandlingArray[i] * -30.0f;
    droneRandomForceMax = droneHandlingArray[i] * 30.0f;
    droneMaxSpeedValue = droneMaxSpeed[i];
    rpmStep = droneRpmArray[i];
  }

  // 10. Wind by difficulty.
  currentDifficulty = store.GetInt(keys::kCurrentDifficulty);
  // From here the strength of the wind depends on the difficulty and no longer on the drone.
  if (currentDifficulty == 3) {
    droneRandomForceMin = -100.0f;
    droneRandomForceMax = 100.0f;
    windWaitTimeRandomMin = 2.0f;
    windWaitTimeRandomMax = 4.0f;
    droneWindTimeRandomMin = 0.5f;
    droneWindTimeRandomMax = 1.5f;
  } else if (currentDifficulty == 2) {
    droneRandomForceMin = -50.0f;
    droneRandomForceMax = 50.0f;
    windWaitTimeRandomMin = 3.0f;
    windWaitTimeRandomMax = 6.0f;
    droneWindTimeRandomMin = 0.8f;
    droneWindTimeRandomMax = 1.0f;
  } else if (currentDifficulty == 1) {
    // No wait or gust times here: difficulty 1 uses the jitter in Update, which has no timing of
    // its own.
    droneRandomForceMin = -10.0f;
    droneRandomForceMax = 10.0f;
  }

  // 11.-13.
  droneRotateActivatedRight = false;
  droneRotateActivatedLeft = false;
  droneRotateActivatedForward = false;
  droneRotateActivatedBackward = false;
  mute = store.GetInt(keys::kMute);
  if (mute == 1) s.audio->SetMasterVolume(0.0f);
  if (mute == 0) s.audio->SetMasterVolume(1.0f);
  RemoveColliders();
}

// The steps run in a fixed order: the back key first, then thrust, fences, instruments, steps,
// tilts, wind, sound and the fall-out test. The instruments therefore read the velocity as the
// fences left it. A crash does not end this method, so the wreck keeps falling and a running gust
// plays out.
void DroneProperties::Update() {
  RigidBody* body = droneRigidBody;
  if (!body || !drone) return;  // the drone left the scene
  const Services& s = services();
  const float dt = s.time->deltaTime();
  // 16. Back key, read first so the frame that opens the question adds nothing to the flight.
  // Pressed again it closes the question, as No does: a pause opened by mistake is undone with
  // the same key, and the flight goes on in this frame from where it stood.
  if (s.input && s.input->backPressed()) {
    if (Paused()) {
      ResumeDrone();
    } else {
      PauseGame();
    }
  }
  if (Paused()) return;  // behind the question nothing of the flight moves, turns, blows or counts

  // 1.-4. Vertical thrust from the rotor speed.
  if (body->position().y < droneHeightMax && rpmCurrent > 0.8f) {
    // Full lift carries a factor of 2, so thrust jumps at the band's edge: rotor speed 0.81 gives
    // 1.62 times droneForceMin, while 0.8 falls in the next band and gives 0.8 times. This band
    // has no limit on climb speed, just the ceiling.
    body->AddForce(Vec3(0, 2.0f * rpmCurrent * droneForceMin * dt, 0));
  }
  // The middle band stops lifting once the drone climbs at 50 units per second.
  if (body->position().y < droneHeightMax && rpmCurrent >= 0.5f && rpmCurrent <= 0.8f &&
      body->velocity().y < 50.0f) {
    body->AddForce(Vec3(0, rpmCurrent * droneForceMin * dt, 0));
  }
  // With the rotors nearly still the drone is pushed down until it falls at 20 units per second. A
  // crash sets the rotor speed to 0, so this is also what drives the wreck down.
  if (body->velocity().y > -20.0f && rpmCurrent < 0.2f) {
    body->AddForce(Vec3(0, -3.0f * droneForceMax * dt, 0));
  }
  if (body->velocity().y > -1.0f && rpmCurrent >= 0.2f && rpmCurrent < 0.5f) {
    body->AddForce(Vec3(0, -(rpmCurrent * droneForceMax * dt), 0));
  }

  // 5.-7. Fences and ceiling.
  const Vec3 p = body->position();
  // Clears all three components, so a drone at a fence loses its climb or fall for the frame as
  // well as its drift. A drone exactly on the limit counts as outside.
  if (p.z >= droneZMax || p.z <= droneZMin) body->SetVelocity(Vec3(0.0f));
  if (p.x >= droneXMax || p.x <= droneXMin) body->SetVelocity(Vec3(0.0f));
  // The lift tests above fail at this height too, so the drone sinks back under the ceiling
  // instead of hanging on it.
  if (body->position().y >= droneHeightMax) body->SetVelocity(Vec3(0, -1, 0));

  // 8.-10. Incidents near the ground and the pad.
  ShowTooFastWarning(body->velocity().y);
  UpdateIndicator(body->velocity().y);
  RecordDescent(body->velocity().y);

  // 11. Move along the drone's own axes when the world-axis target stays inside the bounds.
  const float dx = (movementStepForward + movementStepBackward) * dt;
  const float dz = (movementStepLeft + movementStepRight) * dt;
  const Vec3 target = body->position() + Vec3(dx, 0, dz);
  if (target.x >= droneXMin && target.x <= droneXMax && target.z >= droneZMin &&
      target.z <= droneZMax && controlsActivated) {
    drone->transform().Translate(Vec3(dx, 0, dz));
  }

  // 12. Roll tilt about own x: the right arrow, then the left one.
  Transform& t = drone->transform();
  // Roll builds at 3 degrees per second. droneRotateActualX is the running record of the tilt
  // applied to the transform, so the two must change together or the drone would not level out
  // again.
  droneRotateStepX = 3.0f * dt;
  if (droneRotateActivatedRight) {
    const float a = droneRotateActualX + droneRotateStepX;
    // A step that would reach the limit is refused whole, not shortened: with a step of 0.3, a
    // tilt of 2.8 stays at 2.8 because 3.1 is out of range.
    if (a > -3.0f && a < 3.0f) {
      droneRotateActualX = a;
      t.Rotate(Vec3(1, 0, 0), droneRotateStepX);
    }
  } else {
    const float a = droneRotateActualX - droneRotateStepX;
    // This release branch unwinds positive tilt, and the left arrow's branch below unwinds
    // negative tilt. It stops short of zero: with a step of 0.3, a tilt of 0.2 stays as it is.
    if (a > 0.0f && a < 3.0f) {
      droneRotateActualX = a;
      t.Rotate(Vec3(1, 0, 0), -droneRotateStepX);
    }
  }
  droneRotateStepX = 3.0f * dt;
  // Holding one arrow against the opposite tilt levels the drone twice as fast: at a tilt of -2
  // with right held, the right branch and this block's release branch both turn it back.
  if (droneRotateActivatedLeft) {
    const float a = droneRotateActualX - droneRotateStepX;
    if (a > -3.0f && a < 3.0f) {
      droneRotateActualX = a;
      t.Rotate(Vec3(1, 0, 0), -droneRotateStepX);
    }
  } else {
    const float a = droneRotateActualX + droneRotateStepX;
    if (a > -3.0f && a < 0.0f) {
      droneRotateActualX = a;
      t.Rotate(Vec3(1, 0, 0), droneRotateStepX);
    }
  }

  // 13. Pitch tilt about own z; the backward arrow tilts nothing.
  droneRotateStepZ = 5.0f * dt;
  // Pitch builds faster than roll: 5 degrees per second nears the 3 degree limit in about 0.6 s,
  // against 1 s for roll.
  if (droneRotateActivatedForward) {
    const float a = droneRotateActualZ + droneRotateStepZ;
    if (a > -3.0f && a < 3.0f) {
      droneRotateActualZ = a;
      t.Rotate(Vec3(0, 0, 1), droneRotateStepZ);
    }
  } else {
    const float a = droneRotateActualZ - droneRotateStepZ;
    if (a > 0.0f && a < 3.0f) {
      droneRotateActualZ = a;
      t.Rotate(Vec3(0, 0, 1), -droneRotateStepZ);
    }
  }

  // 14. Beginner jitter while no direction is held.
  const bool anyHeld = droneRotateActivatedRight || droneRotateActivatedLeft ||
                       droneRotateActivatedForward || droneRotateActivatedBackward;
  if (!anyHeld && currentDifficulty == 1 && !droneCrashed) AddRandomForce();

  // 15. Gusts; one in progress blows to its end even after a crash. Timed by the flight clock, so
  // a gust the pause caught blows on for what it had left.
  const float now = Clock().now();
  // The wait counts from the end of the last gust. On difficulty 3 that means 2 to 4 s of calm,
  // then a push of 0.5 to 1.5 s.
  if ((currentDifficulty == 2 || currentDifficulty == 3) && !droneWindAffected && !droneCrashed &&
      now - initWindWaitTime > windWaitTime) {
    droneWindAffected = true;
    // Drawn now but used for the calm after this gust.
    windWaitTime = s.random->Range(windWaitTimeRandomMin, windWaitTimeRandomMax);
    droneTimeWind = s.random->Range(droneWindTimeRandomMin, droneWindTimeRandomMax);
    droneTimeWindInit = now;
    // The climb and yaw spin from before the gust are kept, so that its end can put them back.
    droneVelocityY = body->velocity().y;
    droneAngularVelocityY = body->angularVelocity().y;
  }
  if (droneWindAffected) {
    if (now - droneTimeWindInit < droneTimeWind) {
      AddRandomForce();
    } else {
      initWindWaitTime = now;
      droneWindAffected = false;
      // Ends the drift: sideways velocity goes to zero and the vertical one returns to its value
      // at the gust's start, which also drops whatever climb or fall was gained meanwhile. The
      // spin about the other two axes is cleared in the same way.
      body->SetVelocity(Vec3(0, droneVelocityY, 0));
      body->SetAngularVelocity(Vec3(0, droneAngularVelocityY, 0));
    }
  }

  // 17. Engine sound follows the rotor speed.
  if (mute == 0 && camera) {
    // The pitch runs from 0.8 with the rotors still to 1.0 at rotor speed 1.
    if (auto* engine = camera->GetComponent<AudioSource>())
      engine->SetPitch(rpmCurrent * 0.2f + 0.8f);
  }

  // 18. Fall-out below the map.
  if (drone) {
    const Vec3 local = drone->transform().localPosition();
    if (local.y < kFallOutY) {
      // The crash comes first because it reads the drone's position for the smoke and the crash
      // camera. Lifting the drone to 1 and stopping it then keeps this test from firing again in
      // the next frame; if it falls through once more it is lifted again, but the crash is not
      // repeated.
      ActivateDroneCrash();
      drone->transform().SetLocalPosition(Vec3(local.x, 1.0f, local.z));
      body->SetVelocity(Vec3(0.0f));
    }
  }
}

void DroneProperties::LateUpdate() {
  if (!camera || Paused()) return;
  const float now = Clock().now();
  const float dt = services().time->deltaTime();
  Transform& cam = camera->transform();
  // Sway follows the flight clock, at most a thousandth of a unit on each axis in a frame.
  const float sway = std::sin(now) / 1000.0f;
  cam.Translate(Vec3(sway, sway, sway));
  // The view leans between about 60 and 64 degrees: holding forward lowers the angle, releasing
  // raises it, and at 5 degrees per second the swing takes about 0.8 s. A frame's step can
  // overshoot either end slightly.
  const float pitch = cam.localEulerAngles().x;
  if (droneRotateActivatedForward && pitch > 60.0f) {
    cam.Rotate(Vec3(1, 0, 0), -5.0f * dt);
  } else if (!droneRotateActivatedForward && pitch < 64.0f) {
    cam.Rotate(Vec3(1, 0, 0), 5.0f * dt);
  }
}

void DroneProperties::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("cylinder"))
    return;  // the pad's own trigger lands, not crashes
  // Cleared before the crash, so that a collision shows the crash text and the smoke rather than
  // the battery text.
  batteryEmpty = false;
  ActivateDroneCrash();
}

// Each call adds one acceleration step, and ControlInput calls once per frame while the zone is
// held. The limit is tested before adding, so the top speed can pass it by up to a step: drone 1
// goes from -88.8 to -91.2 against a limit of -90 and then stops gaining.
void DroneProperties::MoveDroneForward() {
  if (!controlsActivated || Paused()) return;
  if (movementStepForward >= -droneMaxSpeedValue) movementStepForward -= movementStepAcceleration;
}

void DroneProperties::MoveDroneBackward() {
  if (!controlsActivated || Paused()) return;
  if (movementStepBackward <= droneMaxSpeedValue) movementStepBackward += movementStepAcceleration;
}

// Left is minus z and right is plus z, with the same test before adding as the forward and
// backward commands.
void DroneProperties::MoveDroneLeft() {
  if (!controlsActivated || Paused()) return;
  if (movementStepLeft >= -droneMaxSpeedValue) movementStepLeft -= movementStepAcceleration;
}

void DroneProperties::MoveDroneRight() {
  if (!controlsActivated || Paused()) return;
  if (movementStepRight <= droneMaxSpeedValue) movementStepRight += movementStepAcceleration;
}

// Both axes get their full step, so a diagonal is not slowed to match a straight line.
void DroneProperties::MoveDroneForwardLeft() {
  MoveDroneForward();
  MoveDroneLeft();
}

void DroneProperties::MoveDroneForwardRight() {
  MoveDroneForward();
  MoveDroneRight();
}

void DroneProperties::MoveDroneBackwardLeft() {
  MoveDroneBackward();
  MoveDroneLeft();
}

void DroneProperties::MoveDroneBackwardRight() {
  MoveDroneBackward();
  MoveDroneRight();
}

// Letting go stops the movement at once, without coasting. ControlInput calls the resets in each
// frame without a touch, so without the pause test an open question would wipe the speed the
// flight had.
void DroneProperties::ResetMovementStepForward() {
  if (!Paused()) movementStepForward = 0.0f;
}
void DroneProperties::ResetMovementStepBackward() {
  if (!Paused()) movementStepBackward = 0.0f;
}
void DroneProperties::ResetMovementStepLeft() {
  if (!Paused()) movementStepLeft = 0.0f;
}
void DroneProperties::ResetMovementStepRight() {
  if (!Paused()) movementStepRight = 0.0f;
}

// The flags drive the tilts in Update, and the forward one also drives the camera's lean in
// LateUpdate. While one of them is set, the beginner jitter stays off.
void DroneProperties::ActivateDroneRotationForward() {
  if (!Paused()) droneRotateActivatedForward = true;
}
void DroneProperties::DeactivateDroneRotationForward() {
  if (!Paused()) droneRotateActivatedForward = false;
}
void DroneProperties::ActivateDroneRotationBackward() {
  if (!Paused()) droneRotateActivatedBackward = true;
}
void DroneProperties::DeactivateDroneRotationBackward() {
  if (!Paused()) droneRotateActivatedBackward = false;
}
void DroneProperties::ActivateDroneRotationLeft() {
  if (!Paused()) droneRotateActivatedLeft = true;
}
void DroneProperties::DeactivateDroneRotationLeft() {
  if (!Paused()) droneRotateActivatedLeft = false;
}
void DroneProperties::ActivateDroneRotationRight() {
  if (!Paused()) droneRotateActivatedRight = true;
}
void DroneProperties::DeactivateDroneRotationRight() {
  if (!Paused()) droneRotateActivatedRight = false;
}

// Adds one rpmStep per call: with drone 1's 0.0151, going from 0.5 to 0.8 takes 20 calls.
void DroneProperties::MoveDroneUp() {
  if (!controlsActivated || Paused() || !(rpmCurrent < kRpmLimitUp)) return;
  rpmCurrent += rpmStep;
  if (drone) {
    // Copies the value to the component on the drone itself, which changes nothing when that is
    // this one.
    if (auto* onDrone = drone->GetComponent<DroneProperties>()) onDrone->rpmCurrent = rpmCurrent;
  }
  RedrawGauge(-180.0f);
}

void DroneProperties::MoveDroneDown() {
  // Tested before subtracting, so the speed can dip just below zero: 0.005 minus 0.0151 leaves
  // -0.0101, and further calls are refused.
  if (!controlsActivated || Paused() || !(rpmCurrent > 0.0f)) return;
  rpmCurrent -= rpmStep;
  if (drone) {
    if (auto* onDrone = drone->GetComponent<DroneProperties>()) onDrone->rpmCurrent = rpmCurrent;
  }
  RedrawGauge(-180.0f);
}

// Moves the rotor speed by at most maxStep per call and lands exactly on the target, so the
// equality test above the step ends the easing. From 0.5 toward 0.53 with steps of 0.02 it goes to
// 0.52, then 0.53. maxStep must be positive: zero would never arrive and a negative one would move
// away.
void DroneProperties::EaseRpmToward(float target, float maxStep) {
  if (!controlsActivated || Paused() || rpmCurrent == target) return;
  const float gap = target - rpmCurrent;
  rpmCurrent = std::fabs(gap) <= maxStep ? target : rpmCurrent + (gap > 0 ? maxStep : -maxStep);
  RedrawGauge(-180.0f);
}

void DroneProperties::SetDroneRpm(float rpmSliderValue) { rpmCurrent = rpmSliderValue; }

// Turns about the drone's own y axis, scaled by frame time, unlike the thrust and direction
// commands that add a fixed step per call.
void DroneProperties::RotateDroneRight() {
  if (drone && !Paused())
    drone->transform().Rotate(Vec3(0, 1, 0), droneRotate * services().time->deltaTime());
}

void DroneProperties::RotateDroneLeft() {
  if (drone && !Paused())
    drone->transform().Rotate(Vec3(0, 1, 0), -droneRotate * services().time->deltaTime());
}

void DroneProperties::DeactivateBackwardRotation() { backwardRotationActivated = false; }
void DroneProperties::DeactivateRotation() {}
bool DroneProperties::ControlsSwitched() const {
  return rotationAngleActualBackward < -100.0f || rotationAngleActualBackward > 100.0f;
}

// Picks all three texts first and copies them together at the end, so an unknown code cannot leave
// a mix of languages.
void DroneProperties::SetLanguage(const std::string& lang) {
  const std::string* tooFast = nullptr;
  const std::string* crash = nullptr;
  const std::string* battery = nullptr;
  if (lang.empty() || lang == "en") {
    tooFast = &tooFastMessageText_EN, crash = &crashMessageText_EN,
    battery = &batteryMessageText_EN;
  } else if (lang == "lt") {
    tooFast = &tooFastMessageText_LT, crash = &crashMessageText_LT,
    battery = &batteryMessageText_LT;
  } else if (lang == "ru") {
    tooFast = &tooFastMessageText_RU, crash = &crashMessageText_RU,
    battery = &batteryMessageText_RU;
  } else if (lang == "es") {
    tooFast = &tooFastMessageText_ES, crash = &crashMessageText_ES,
    battery = &batteryMessageText_ES;
  } else if (lang == "pr") {
    tooFast = &tooFastMessageText_PR, crash = &crashMessageText_PR,
    battery = &batteryMessageText_PR;
  } else if (lang == "de") {
    tooFast = &tooFastMessageText_DE, crash = &crashMessageText_DE,
    battery = &batteryMessageText_DE;
  } else if (lang == "fr") {
    tooFast = &tooFastMessageText_FR, crash = &crashMessageText_FR,
    battery = &batteryMessageText_FR;
  } else {
    return;  // unknown code: the current texts stay
  }
  tooFastMessageText = *tooFast;
  crashMessageText = *crash;
  batteryMessageText = *battery;
}

// Falling speeds are negative, so smaller means faster. This judges the speed locked by
// RecordDescent near the pad, not the current one, against the same limit as the warning.
bool DroneProperties::IsVelocityExceeded() const { return velocityLocked < velocityYMessage; }

// Finds the scene's clock once and keeps the pointer, as Paused asks for it many times a frame.
FlightClock& DroneProperties::Clock() {
  if (!clock_) clock_ = &scene().GetOrAddModule<FlightClock>();
  return *clock_;
}

bool DroneProperties::Paused() { return Clock().paused(); }

// Stopping a body that is already frozen keeps the motion held from the first stop; reading it
// again would replace that with zeros.
void DroneProperties::StopDrone() {
  if (!drone) return;
  auto* body = drone->GetComponent<RigidBody>();
  if (!body) return;
  if (body->constraints() != kFreezeAll) {  // freezing zeroes the motion: kept for the release
    heldVelocity_ = body->velocity();
    heldSpin_ = body->angularVelocity();
    heldForce_ = body->pendingForce();  // the frozen steps would spend it for nothing
  }
  body->FreezeAll();
}

// Frees the body before giving the motion back, because a frozen body would not keep it. The held
// values are cleared afterwards, so a release with no stop before it brings the drone to rest.
void DroneProperties::ReleaseBody() {
  if (!drone) return;
  if (auto* body = drone->GetComponent<RigidBody>()) {
    body->ReleaseAll();
    body->SetVelocity(heldVelocity_);
    body->SetAngularVelocity(heldSpin_);
    body->AddForce(heldForce_);
  }
  heldVelocity_ = heldSpin_ = heldForce_ = Vec3(0.0f);
}

// Has two uses. With the question open it restores the views, the sound and the body as PauseGame
// found them; otherwise it undoes a plain StopDrone and returns to the flight camera.
void DroneProperties::ResumeDrone() {
  FlightClock& clock = Clock();
  if (clock.paused()) {
    clock.Resume();
    SetActiveIf(cameraPause, false);
    SetActiveIf(camera, covered_.flightView);
    SetActiveIf(cameraLanding, covered_.landingView);
    // ActivateDroneCrash does not test the pause, so a crash that came while the question was open
    // must still show its view here.
    SetActiveIf(cameraCrash, covered_.crashView || droneCrashed);
    // The flight view's hum starts again with it; a crash or touchdown had silenced it for good.
    if (camera && (!covered_.engineSound || droneCrashed)) {
      if (auto* engine = camera->GetComponent<AudioSource>()) engine->Stop();
    }
    if (!covered_.bodyFrozen) ReleaseBody();  // a dialog's or the touchdown's stop stays
    return;
  }
  ReleaseBody();
  SetActiveIf(camera, true);
  SetActiveIf(cameraLanding, false);
  SetActiveIf(cameraPause, false);
  SetActiveIf(cameraCrash, false);
}

void DroneProperties::PauseGame() {
  FlightClock& clock = Clock();
  if (clock.paused()) return;  // the question is already open
  const auto shown = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
  // The record has to be taken before anything is switched. Read after StopDrone, bodyFrozen would
  // be true for a flying drone, and ResumeDrone would then leave it frozen.
  covered_.flightView = shown(camera);
  covered_.landingView = shown(cameraLanding);
  covered_.crashView = shown(cameraCrash);
  const AudioSource* engine = camera ? camera->GetComponent<AudioSource>() : nullptr;
  covered_.engineSound = engine && engine->isPlaying();
  const RigidBody* body = drone ? drone->GetComponent<RigidBody>() : nullptr;
  covered_.bodyFrozen = body && body->constraints() == kFreezeAll;
  SetActiveIf(camera, false);
  SetActiveIf(cameraLanding, false);
  SetActiveIf(cameraCrash, false);  // drawn over the pause view, it would hide the question
  SetActiveIf(cameraPause, true);
  StopDrone();
  clock.Pause();
}

void DroneProperties::DisableDroneMovement() { controlsActivated = false; }

void DroneProperties::BatteryEmpty() {
  // Set before the crash, which reads it to choose the text and to leave out the smoke. If the
  // drone has already crashed, the text on screen does not change.
  batteryEmpty = true;
  ActivateDroneCrash();
}

// The first cause wins: later calls return at once, so the text, the sound and the camera position
// stay those of the first crash.
void DroneProperties::ActivateDroneCrash() {
  if (droneCrashed) return;
  if (GameObject* internal = scene().Find("InternalServices")) {
    if (auto* music = internal->GetComponent<AudioSource>()) music->Stop();
  }
  droneCrashed = true;
  if (camera) {
    if (auto* engine = camera->GetComponent<AudioSource>()) engine->Stop();
  }
  SetActiveIf(cameraCrash, true);
  if (cameraCrash) {
    if (auto* sound = cameraCrash->GetComponent<AudioSource>()) sound->Play();
  }
  // Stops further thrust and direction commands; the step speeds already built up no longer move
  // the drone either, since Update tests the same switch.
  controlsActivated = false;
  if (drone) {
    if (auto* onDrone = drone->GetComponent<DroneProperties>()) onDrone->rpmCurrent = 0.0f;
  }
  const Vec3 at = drone ? drone->transform().position() : transform().position();
  Text* message = nullptr;
  if (GameObject* m = scene().Find("MessageCrash")) message = m->GetComponent<Text>();
  if (batteryEmpty) {
    if (message) message->SetText(batteryMessageText);
  } else {
    if (message) message->SetText(crashMessageText);
    if (GameObject* smoke = scene().Find("DroneSmokeBlack")) {
      if (auto* ps = smoke->GetComponent<ParticleSystem>()) ps->Play();
      // Puts the smoke at the crash position even if it was not riding the drone.
      smoke->transform().SetPosition(at);
    }
  }
  // Sets the position alone, 20 units above the drone; CrashCameraAim turns the camera toward the
  // wreck.
  if (cameraCrash) cameraCrash->transform().SetPosition(at + Vec3(0, 20, 0));
}

// The needle is turned from its zero position each time, so repeated calls do not add up: rotor
// speed 0.5 with a factor of -180 puts it at -90 degrees.
void DroneProperties::RedrawGauge(float factor) {
  if (!gaugeArrow) return;
  Transform& needle = gaugeArrow->transform();
  needle.SetLocalRotation(Quat(1, 0, 0, 0));
  needle.Rotate(Vec3(0, 0, 1), rpmCurrent * factor);
}

void DroneProperties::PlacePadAndSelectBounds() {
  Store& store = *services().store;
  Map map;
  // A screen that belongs to no map leaves both the fences and the pad as they were.
  if (!MapFromScreen(store.GetInt(keys::kCurrentScreen), &map)) return;
  const int level = store.GetInt(keys::CurrentLevel(map));
  const PadTable* pads = nullptr;
  switch (map) {
    case Map::Industrial:
      // The Industrial and Havana maps use each other's fields. Fences and pad table must be
      // exchanged together: the table named Industrial has a pad at x 1015.1, far beyond the
      // Havana limit of 770.
      droneZMax = droneZMaxHavana, droneZMin = droneZMinHavana;
      droneXMax = droneXMaxHavana, droneXMin = droneXMinHavana;
      pads = &havanaLvlArray;
      break;
    case Map::Mountains:
      droneZMax = droneZMaxMountains, droneZMin = droneZMinMountains;
      droneXMax = droneXMaxMountains, droneXMin = droneXMinMountains;
      pads = &mountainsLvlArray;
      break;
    case Map::City:
      droneZMax = droneZMaxCity, droneZMin = droneZMinCity;
      droneXMax = droneXMaxCity, droneXMin = droneXMinCity;
      pads = &cityLvlArray;
      break;
    case Map::Havana:
      droneZMax = droneZMaxIndustrial, droneZMin = droneZMinIndustrial;
      droneXMax = droneXMaxIndustrial, droneXMin = droneXMinIndustrial;
      pads = &industrialLvlArray;
      break;
  }
  // The fences are already set at this point, so a bad level number still gets the map's limits.
  if (level < 1 || level > kLevelCount)
    return;  // no such level: the pad stays where the scene put it
  if (GameObject* point = scene().FindWithTag("landing_point")) {
    point->transform().SetPosition((*pads)[static_cast<size_t>(level - 1)]);
  }
}

// Removes the collision shapes of the map's direct children that stand on or beyond a fence, with
// the same comparison as Update's. A child is judged by its origin, not its extent: with a limit
// of 770, one at x 770 loses its mesh colliders and one at 769 keeps them. Nothing else of the
// child is touched.
void DroneProperties::RemoveColliders() {
  GameObject* map = scene().FindWithTag("map");
  if (!map) return;
  std::vector<MeshCollider*> shapes;
  const Transform& root = map->transform();
  for (size_t i = 0; i < root.childCount(); ++i) {
    GameObject& child = root.GetChild(i)->gameObject();
    const Vec3 p = child.transform().position();
    if (p.z >= droneZMax || p.z <= droneZMin || p.x >= droneXMax || p.x <= droneXMin) {
      shapes.clear();
      child.GetComponents(shapes);
      for (MeshCollider* shape : shapes) scene().Destroy(shape);
    }
  }
}

// Draws the three axes separately, the vertical one included, so a push can also lift or sink the
// drone. The body must exist; Update checks that before calling.
void DroneProperties::AddRandomForce() {
  Random& r = *services().random;
  const float a = r.Range(droneRandomForceMin, droneRandomForceMax);
  const float b = r.Range(droneRandomForceMin, droneRandomForceMax);
  const float c = r.Range(droneRandomForceMin, droneRandomForceMax);
  droneRigidBody->AddForce(Vec3(a, b, c));
}

// Runs in each unpaused frame, so the message goes away by itself as soon as the fall slows to the
// limit or less.
void DroneProperties::ShowTooFastWarning(float vy) {
  GameObject* warn = scene().FindWithTag("warn");
  if (!warn) return;
  auto* manager = warn->GetComponent<TextManager>();
  if (vy < velocityYMessage) {
    if (auto* text = warn->GetComponent<Text>()) text->SetText(tooFastMessageText);
    if (manager) manager->ActivateMessage();
  } else if (manager) {
    manager->DeactivateMessage();
  }
}

void DroneProperties::UpdateIndicator(float vy) {
  if (!indicatorSlider) return;
  if (vy < 0.0f) {
    if (vy < -kIndicatorFull) {
      indicatorSlider->SetValue(1.0f);
    } else {
      // Rounds to whole hundredths: a fall of 6.25 units per second is 12.5 percent, which goes to
      // the even 12 and shows as 0.12. A fall of 25 shows as 0.5, and climbing or hovering shows
      // 0.
      const float p = std::fabs(vy) / kIndicatorFull * 100.0f;
      const float n = std::nearbyint(p);  // the default rounding mode: halves go to the even side
      indicatorSlider->SetValue(n * 0.01f);
    }
  } else {
    indicatorSlider->SetValue(0.0f);
  }
}

void DroneProperties::RecordDescent(float vy) {
  if (!padRigidBody) return;
  const Vec3 d = droneRigidBody->position() - padRigidBody->position();
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < kPadNear) {
    // Locks the speed of the first frame inside the distance, so braking later does not change it:
    // entering at -45 and slowing to -5 still leaves -45 locked. Flying out again clears the lock,
    // and the next approach is measured afresh.
    if (!isVelocityFixed) {
      isVelocityFixed = true;
      velocityLocked = vy;
    }
  } else {
    isVelocityFixed = false;
  }
}

}  // namespace pp
