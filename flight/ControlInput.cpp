#include "flight/ControlInput.h"

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "flight/DroneProperties.h"
#include "landing/Tutorial.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {

namespace {

// The first flight's overlay on the service object, which shows each group's pad picture.
Tutorial* FindTutorial(const Scene& scene) {
  GameObject* internal = scene.Find("InternalServices");
  return internal ? internal->GetComponent<Tutorial>() : nullptr;
}

}  // namespace

void ControlInput::SetRightRotationActive() {
  rotationActive = true;
  if (Tutorial* tutorial = FindTutorial(scene())) tutorial->SetRightRotationActive();
}
void ControlInput::UnsetRightRotationActive() { rotationActive = false; }
void ControlInput::SetLeftAllActive() {
  movementActive = true;
  if (Tutorial* tutorial = FindTutorial(scene())) tutorial->SetLeftAllActive();
}
void ControlInput::UnsetLeftAllActive() { movementActive = false; }
void ControlInput::SetRightAllActive() {
  altitudeActive = true;
  if (Tutorial* tutorial = FindTutorial(scene())) tutorial->SetRightAllActive();
}
void ControlInput::UnsetRightAllActive() { altitudeActive = false; }

void ControlInput::Start() {
  controlsActive = true;

  const Store& store = *services().store;
  const bool tutorialFlight = store.GetInt(keys::kCurrentScreen) == ScreenOf(Map::Industrial) &&
                              store.GetInt(keys::CurrentLevel(Map::Industrial)) == 1 &&
                              store.GetInt(keys::kKvTutorialCompleted) != 1;
  altitudeActive = rotationActive = movementActive =
      !tutorialFlight;  // the first flight opens them one by one

  const Display& display = *services().display;
  currentScreenWidth = static_cast<float>(display.width);
  currentScreenHeight = static_cast<float>(display.height);
  aspectRatioWidth = currentScreenWidth / 1280.0f;
  aspectRatioHeight = currentScreenHeight / 720.0f;

  if (GameObject* control = scene().Find("Control")) {
    if (auto* rect = control->GetComponent<RectTransform>()) {
      controlSpriteWidth = rect->sizeDelta().x;
      controlSpriteHeight = rect->sizeDelta().y;
    }
  }
  ComputeZones();
}

void ControlInput::ComputeZones() {
  const float W = currentScreenWidth;
  const float u = controlSpriteWidth * aspectRatioWidth / 3.0f;  // one cell of the pad's 3 x 3 grid
  const float u2 = 2.0f * u;
  const float u3 = 3.0f * u;
  const float wMinusU = W - u;
  const float wMinus3U = W - u3;
  const float wMinus2U = wMinus3U + u;  // built from the left edge of the right pad
  const float v = controlSpriteHeight * aspectRatioHeight / 3.0f;
  const float v2 = 2.0f * v;
  const float v3 = 3.0f * v;

  arrowDownWidthMin = 0;
  arrowDownWidthMax = u3;
  arrowDownHeightMin = 0;
  arrowDownHeightMax = v;

  arrowUpWidthMin = 0;
  arrowUpWidthMax = u3;
  arrowUpHeightMin = v2;
  arrowUpHeightMax = v3;

  arrowLeftWidthMin = 0;
  arrowLeftWidthMax = u;
  arrowLeftHeightMin = 0;
  arrowLeftHeightMax = v3;

  arrowRightWidthMin = u2;
  arrowRightWidthMax = u3;
  arrowRightHeightMin = 0;
  arrowRightHeightMax = v3;

  arrowUpWidthMin_Right = wMinus2U;
  arrowUpWidthMax_Right = wMinusU;

  arrowDownWidthMin_Right = wMinus2U;
  arrowDownWidthMax_Right = wMinusU;

  arrowRightWidthMin_Right = wMinusU;
  arrowRightWidthMax_Right = W;

  arrowRightHeightMin_Right = v;
  arrowRightHeightMax_Right = v2;

  arrowLeftWidthMin_Right = wMinus3U;
  arrowLeftWidthMax_Right = wMinus2U;

  arrowLeftHeightMin_Right = v;
  arrowLeftHeightMax_Right = v2;
}

ControlInput::ZoneBounds ControlInput::BoundsOf(Zone zone) const {
  switch (zone) {
    case kBackward:
      return {arrowDownWidthMin, arrowDownWidthMax, arrowDownHeightMin, arrowDownHeightMax};
    case kForward:
      return {arrowUpWidthMin, arrowUpWidthMax, arrowUpHeightMin, arrowUpHeightMax};
    case kLeft:
      return {arrowLeftWidthMin, arrowLeftWidthMax, arrowLeftHeightMin, arrowLeftHeightMax};
    case kRight:
      return {arrowRightWidthMin, arrowRightWidthMax, arrowRightHeightMin, arrowRightHeightMax};
    case kRotorUp:  // shares its rows with the forward zone
      return {arrowUpWidthMin_Right, arrowUpWidthMax_Right, arrowUpHeightMin, arrowUpHeightMax};
    case kRotorDown:  // shares its rows with the backward zone
      return {arrowDownWidthMin_Right, arrowDownWidthMax_Right, arrowDownHeightMin,
              arrowDownHeightMax};
    case kYawRight:
      return {arrowRightWidthMin_Right, arrowRightWidthMax_Right, arrowRightHeightMin_Right,
              arrowRightHeightMax_Right};
    case kYawLeft:
      return {arrowLeftWidthMin_Right, arrowLeftWidthMax_Right, arrowLeftHeightMin_Right,
              arrowLeftHeightMax_Right};
    case kZoneCount:
      break;
  }
  return {1, 0, 1, 0};  // empty: contains nothing
}

bool ControlInput::ZoneContains(Zone zone, float x, float y) const {
  const ZoneBounds b = BoundsOf(zone);
  return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;  // edges belong to the zone
}

Vec2 ControlInput::ZoneCentre(Zone zone) const {
  const ZoneBounds b = BoundsOf(zone);
  return {0.5f * (b.x0 + b.x1), 0.5f * (b.y0 + b.y1)};
}

bool ControlInput::ZoneSwitch(Zone zone) const {
  switch (zone) {
    case kBackward:
    case kForward:
    case kLeft:
    case kRight:
      return movementActive;
    case kRotorUp:
    case kRotorDown:
      return altitudeActive;
    case kYawRight:
    case kYawLeft:
      return rotationActive;
    case kZoneCount:
      break;
  }
  return false;
}

void ControlInput::ReleaseAllDirections(DroneProperties& dp) {
  dp.DeactivateDroneRotationBackward();
  dp.ResetMovementStepBackward();
  dp.DeactivateDroneRotationForward();
  dp.ResetMovementStepForward();
  dp.DeactivateDroneRotationLeft();
  dp.ResetMovementStepLeft();
  dp.DeactivateDroneRotationRight();
  dp.ResetMovementStepRight();
}

void ControlInput::Update() {
  GameObject* d = drone.get();
  DroneProperties* dp =
      d != nullptr ? d->GetComponent<DroneProperties>() : nullptr;  // gone: nothing to steer
  const Input& input = *services().input;
  const int count = input.touchCount();

  if (count == 0) {
    touched_.fill(false);
    if (dp != nullptr) ReleaseAllDirections(*dp);
    return;
  }

  touched_.fill(false);
  for (int i = 0; i < count; ++i) {
    const Vec2 p = input.GetTouch(i).position;
    for (int z = 0; z < kZoneCount; ++z) {
      const Zone zone = static_cast<Zone>(z);
      if (controlsActive && !touched_[z] && ZoneContains(zone, p.x, p.y))
        touched_[z] = ZoneSwitch(zone);
    }
  }
  if (dp == nullptr) return;

  if (touched_[kBackward]) {
    dp->MoveDroneBackward();
    dp->ActivateDroneRotationBackward();
  } else {
    dp->DeactivateDroneRotationBackward();
    dp->ResetMovementStepBackward();
  }
  if (touched_[kForward]) {
    dp->MoveDroneForward();
    dp->ActivateDroneRotationForward();
  } else {
    dp->DeactivateDroneRotationForward();
    dp->ResetMovementStepForward();
  }
  if (touched_[kLeft]) {
    dp->MoveDroneLeft();
    dp->ActivateDroneRotationLeft();
  } else {
    dp->DeactivateDroneRotationLeft();
    dp->ResetMovementStepLeft();
  }
  if (touched_[kRight]) {
    dp->MoveDroneRight();
    dp->ActivateDroneRotationRight();
  } else {
    dp->DeactivateDroneRotationRight();
    dp->ResetMovementStepRight();
  }
  if (touched_[kRotorUp]) dp->MoveDroneUp();
  if (touched_[kRotorDown]) dp->MoveDroneDown();
  if (touched_[kYawRight]) dp->RotateDroneRight();
  if (touched_[kYawLeft]) dp->RotateDroneLeft();
}

}  // namespace pp
