/*
 * Finds the flown drone in a scene and, from one call to the next, decides whether its flight goes
 * on. An empty battery and a crash are tested first, then the touchdown. A scored touchdown is
 * recorded once, and later calls tap the claim button until it is disabled or the wait runs out.
 * claiming_ is never reset, so a new flight needs a new FlightEnd.
 */
#include "app/FlightEnd.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGeometry.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"

namespace pp {

FlownDrone FindFlownDrone(Scene& scene) {
  FlownDrone found;
  GameObject* internal = scene.Find("InternalServices");
  found.controls = internal ? internal->GetComponent<ControlInput>() : nullptr;
  GameObject* drone = found.controls ? found.controls->drone.get() : nullptr;
  found.props = drone ? drone->GetComponent<DroneProperties>() : nullptr;
  // Both or neither: a caller that finds one pointer set can use the other.
  if (!found.props) found.controls = nullptr;
  return found;
}

FlightEnd::State FlightEnd::Watch(Input& input, Scene& scene, const Display& display,
                                  const DroneProperties& dp, float flown, AutopilotResult& result) {
  auto over = [&](const char* outcome) {
    result.time = flown;
    result.outcome = outcome;
    return State::Over;
  };
  GameObject* padObject = scene.FindWithTag("cylinder");
  LandingPoint* lp = padObject ? padObject->GetComponent<LandingPoint>() : nullptr;
  if (dp.batteryEmpty) return over("battery");
  if (dp.droneCrashed) return over("crashed");
  if (!lp || !lp->collisionTrigered) return State::Flying;
  if (!lp->landingCameraActivated) return over("crashed");  // touched, but nothing was scored
  if (dp.IsVelocityExceeded()) return over("too_fast");
  if (!claiming_) {  // the touchdown: keep its result, then claim on screen
    claiming_ = true;
    const Vec3 p = dp.drone ? dp.drone->transform().position() : Vec3(0);
    const float dx = p.x - lp->landingPointCenter.x;
    // The centre is a point on the ground plane, so its y is compared with the world z.
    const float dz = p.z - lp->landingPointCenter.y;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float radii[] = {lp->landindPointRadius1, lp->landindPointRadius2,
                           lp->landindPointRadius3, lp->landindPointRadius4,
                           lp->landindPointRadius5};
    result.ring = -1;
    // From ring 5 down to 1, so the lowest-numbered match stays: d within radii 3, 4 and 5 only
    // gives 3, and d outside all five leaves -1.
    for (int i = 4; i >= 0; --i) {
      if (d <= radii[i]) result.ring = i + 1;
    }
    result.points = lp->levelScore;
    result.time = lp->landingTime;
    claimWait_ = 0;
    return State::Claiming;
  }
  // The claim: a tap on the button once it shows, as a finger would.
  GameObject* claim = scene.Find("ButtonClaimDefault");
  Button* button = claim ? claim->GetComponent<Button>() : nullptr;
  ++claimWait_;
  if (tapDown_) {
    if (flown - tapSince_ < claimHold_) return State::Claiming;
    input.FingerUp(claimFinger_);
    tapDown_ = false;
    return State::Claiming;
  }
  // Sets the outcome directly, because over() would replace the landing time kept at touchdown
  // with flown.
  if ((button && !button->enabled() && claimWait_ > 2) || claimWait_ > 600) {
    result.outcome = "landed";  // claimed (the leave state shows), or the button never took it
    return State::Over;
  }
  Vec2 centre;
  // Taps at waits 10, 40, 70 and so on while the button stays enabled, so a tap that had no effect
  // is tried again.
  if (button && button->enabled() && claimWait_ % 30 == 10 &&
      ScreenCenterOf(*claim, display.width, display.height, centre)) {
    input.FingerDown(claimFinger_, centre);
    tapDown_ = true;
    tapSince_ = flown;
  }
  return State::Claiming;
}

}  // namespace pp
