#include "flight/ControlInput.h"

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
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

// A pad's rectangle on the screen, in pixels from the bottom-left, as its canvas draws it. A pad
// under no canvas is taken one unit to the pixel, in the bottom corner of its side.
Rect PadOnScreen(const RectTransform& pad, int width, int height, bool rightSide) {
  Rect r;
  if (ScreenRectOf(pad.gameObject(), width, height, r)) return r;
  const Vec2 size = pad.sizeDelta();
  return {rightSide ? static_cast<float>(width) - size.x : 0.0f, 0.0f, size.x, size.y};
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

  if (GameObject* control = scene().Find("Control")) {
    leftPad_ = control->GetComponent<RectTransform>();
  }
  if (GameObject* control = scene().Find("ControlRight")) {
    rightPad_ = control->GetComponent<RectTransform>();
  }
  seenWidth_ = -1;  // computed now, whatever was seen before
  FollowThePads();
}

// The zones are the pads as drawn, taken again whenever the screen changes size (a resize, a
// fullscreen switch, a turned phone) or the HUD lays the pads out anew: canvases scale the pads
// evenly in x and y and shrink them beside the banner, so zones stretched from the reference
// layout by the screen's width and height ratios, or fixed at the scene's start, would answer
// away from the arrows the player sees.
void ControlInput::FollowThePads() {
  const Display& display = *services().display;
  const RectTransform* left = leftPad_.get();
  const RectTransform* right = rightPad_.get();
  const uint64_t leftVersion = left ? left->version() : 0;
  const uint64_t rightVersion = right ? right->version() : 0;
  if (display.width == seenWidth_ && display.height == seenHeight_ && leftVersion == seenLeft_ &&
      rightVersion == seenRight_)
    return;
  seenWidth_ = display.width;
  seenHeight_ = display.height;
  seenLeft_ = leftVersion;
  seenRight_ = rightVersion;

  currentScreenWidth = static_cast<float>(display.width);
  currentScreenHeight = static_cast<float>(display.height);
  aspectRatioWidth = currentScreenWidth / 1280.0f;
  aspectRatioHeight = currentScreenHeight / 720.0f;

  // Without the Control pad every zone collapses to its origin, as a pad of no size would.
  Rect leftRect{0, 0, 0, 0};
  if (left) {
    controlSpriteWidth = left->sizeDelta().x;
    controlSpriteHeight = left->sizeDelta().y;
    leftRect = PadOnScreen(*left, display.width, display.height, false);
  }
  // Without its own rectangle the right pad mirrors the left one at the screen's right edge.
  Rect rightRect{currentScreenWidth - leftRect.xMax(), leftRect.y, leftRect.width, leftRect.height};
  if (right) rightRect = PadOnScreen(*right, display.width, display.height, true);
  ComputeZones(leftRect, rightRect);
}

// A 3 x 3 grid of cells over each pad. The left pad's columns count from its left edge, the right
// pad's from its right edge (the screen's, where the pad sits in the corner); the rotor zones share
// the rows of the forward and backward zones, as the two pads share a size and a bottom edge.
void ControlInput::ComputeZones(const Rect& left, const Rect& right) {
  const float x0 = left.x;
  const float u = left.width / 3.0f;  // one cell of the pad's 3 x 3 grid
  const float u1 = x0 + u;
  const float u2 = x0 + 2.0f * u;
  const float u3 = x0 + 3.0f * u;
  const float W = right.xMax();
  const float ur = right.width / 3.0f;
  const float wMinusU = W - ur;
  const float wMinus3U = W - 3.0f * ur;
  const float wMinus2U = wMinus3U + ur;  // built from the left edge of the right pad
  const float y0 = left.y;
  const float cell = left.height / 3.0f;
  const float v = y0 + cell;
  const float v2 = y0 + 2.0f * cell;
  const float v3 = y0 + 3.0f * cell;
  const float vr = right.height / 3.0f;
  const float vr1 = right.y + vr;
  const float vr2 = right.y + 2.0f * vr;

  arrowDownWidthMin = x0;
  arrowDownWidthMax = u3;
  arrowDownHeightMin = y0;
  arrowDownHeightMax = v;

  arrowUpWidthMin = x0;
  arrowUpWidthMax = u3;
  arrowUpHeightMin = v2;
  arrowUpHeightMax = v3;

  arrowLeftWidthMin = x0;
  arrowLeftWidthMax = u1;
  arrowLeftHeightMin = y0;
  arrowLeftHeightMax = v3;

  arrowRightWidthMin = u2;
  arrowRightWidthMax = u3;
  arrowRightHeightMin = y0;
  arrowRightHeightMax = v3;

  arrowUpWidthMin_Right = wMinus2U;
  arrowUpWidthMax_Right = wMinusU;

  arrowDownWidthMin_Right = wMinus2U;
  arrowDownWidthMax_Right = wMinusU;

  arrowRightWidthMin_Right = wMinusU;
  arrowRightWidthMax_Right = W;

  arrowRightHeightMin_Right = vr1;
  arrowRightHeightMax_Right = vr2;

  arrowLeftWidthMin_Right = wMinus3U;
  arrowLeftWidthMax_Right = wMinus2U;

  arrowLeftHeightMin_Right = vr1;
  arrowLeftHeightMax_Right = vr2;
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

void ControlInput::LateUpdate() { FollowThePads(); }

void ControlInput::Update() {
  FollowThePads();  // a cheap compare; the zones change only with the screen or the pads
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
