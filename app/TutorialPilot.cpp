#include "app/TutorialPilot.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGeometry.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/Tutorial.h"

namespace pp {
namespace {

constexpr int kTapFinger = 290;
constexpr float kSquareMiddle = 20.0f;  // the middle of the fly mission's square past the pad
constexpr float kAimed = 8.0f;          // degrees off the target that still fly forward
constexpr float kTurnUntil = 3.0f;      // degrees off the target that no longer turn

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// A shown dialog's button gets a tap: down this frame, up the next.
bool TutorialPilot::TapDialog(Input& input, Scene& scene, const Display& display) {
  if (tapDown_) {
    input.FingerUp(kTapFinger);
    tapDown_ = false;
    return true;
  }
  for (int n = 1; n <= 4; ++n) {
    GameObject* o = scene.Find("NoButtonTut" + std::to_string(n));
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    Vec2 centre;
    if (!button || !button->enabled() || !ScreenCenterOf(*o, display.width, display.height, centre))
      continue;
    if (n == stopAt_) {
      stopped_ = true;
      return true;
    }
    input.FingerDown(kTapFinger, centre);
    tapDown_ = true;
    tappedDialog_ = n;
    return true;
  }
  return false;
}

void TutorialPilot::Steer(Input& input, Scene& scene, DroneProperties& dp, const ControlInput& ci) {
  GameObject* drone = dp.drone.get();
  GameObject* point = scene.FindWithTag("landing_point");
  if (!drone || !point) return;
  const Vec3 p = drone->transform().position();
  const Vec3 pad = point->transform().position();
  // The square lies past the pad's centre, on the side away from the origin.
  const float tx = pad.x + Sign(pad.x) * kSquareMiddle;
  const float tz = pad.z + Sign(pad.z) * kSquareMiddle;
  const Vec3 fwd = drone->transform().TransformDirection(Vec3(-1, 0, 0));  // the nose: own -x
  const Vec3 right = drone->transform().TransformDirection(Vec3(0, 0, 1));
  const float ox = tx - p.x, oz = tz - p.z;
  const float angle = std::atan2(ox * right.x + oz * right.z, ox * fwd.x + oz * fwd.z) * 57.29578f;
  const bool turn = std::fabs(angle) > kTurnUntil;
  fingers_.Hold(input, ci, ControlInput::kYawRight, turn && angle > 0);
  fingers_.Hold(input, ci, ControlInput::kYawLeft, turn && angle < 0);
  fingers_.Hold(input, ci, ControlInput::kForward, std::fabs(angle) < kAimed);
}

TutorialPilot::Step TutorialPilot::Drive(Input& input, Scene& scene, const Display& display,
                                         DroneProperties& dp, ControlInput& ci) {
  const bool lastReleased = tapDown_ && tappedDialog_ == 4;
  GameObject* internal = scene.Find("InternalServices");
  Tutorial* tutorial = internal ? internal->GetComponent<Tutorial>() : nullptr;
  if (!tutorial || !tutorial->checkState || dp.droneCrashed) {
    fingers_.ReleaseAll(input);
    return Step::None;
  }
  if (TapDialog(input, scene, display)) {
    fingers_.ReleaseAll(input);  // a dialog freezes the drone: nothing to hold
    if (stopped_) return Step::Stopped;
    return lastReleased ? Step::Finished : Step::Handled;  // the last tap reloads the map
  }
  if (!tutorial->tutCompleted1) {  // turn right until the heading passes the mission's mark
    fingers_.Hold(input, ci, ControlInput::kYawRight, true);
    return Step::Handled;
  }
  if (!tutorial->tutCompleted2) {
    Steer(input, scene, dp, ci);
    return Step::Handled;
  }
  fingers_.ReleaseAll(input);
  return Step::None;  // the landing: the autopilot's own descent onto the pad
}

}  // namespace pp
