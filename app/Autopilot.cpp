#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Store.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "state/Keys.h"

namespace pp {
namespace {

constexpr int kZoneFinger = 200;  // finger ids of the zones, away from a player's
constexpr int kClaimFinger = 250;
constexpr float kCruiseAbovePad = 25.0f;  // clears the scenery between start and pad
constexpr float kArrive = 1.5f;           // horizontal distance that counts as over the pad
constexpr float kHeading = 6.0f;          // degrees off the pad that still fly forward

}  // namespace

Autopilot::Autopilot(Engine& engine, float timeoutSeconds)
    : engine_(engine), timeout_(timeoutSeconds), fingers_(kZoneFinger), end_(kClaimFinger) {}

void Autopilot::Finish(Input& input, const std::string& outcome) {
  fingers_.ReleaseAll(input);
  result_.outcome = outcome;
  phase_ = Phase::Done;
  finished_ = true;
}

void Autopilot::PollInput(Input& input) {
  if (finished_) return;
  Scene* scene = engine_.scene();
  ++result_.frames;
  if (!scene) return;
  const float now = engine_.time().time();
  if (startTime_ < 0) startTime_ = now;
  const FlownDrone flownDrone = FindFlownDrone(*scene);
  ControlInput* ci = flownDrone.controls;
  DroneProperties* dp = flownDrone.props;
  if (!dp) return;  // not a map scene yet
  // The guided first flight: its dialogs and first two missions are the tutorial pilot's.
  const TutorialPilot::Step guided = tutorial_.Drive(input, *scene, engine_.display(), *dp, *ci);
  if (guided == TutorialPilot::Step::Finished || guided == TutorialPilot::Step::Stopped) {
    result_.time = now - startTime_;
    Finish(input, guided == TutorialPilot::Step::Finished ? "tutorial" : "dialog");
    return;
  }
  if (guided == TutorialPilot::Step::None) {
    const FlightEnd::State end =
        end_.Watch(input, *scene, engine_.display(), *dp, now - startTime_, result_);
    if (end == FlightEnd::State::Over) {
      Finish(input, result_.outcome);
      return;
    }
    if (end == FlightEnd::State::Claiming) {
      fingers_.ReleaseAll(input);
      phase_ = Phase::Claim;
      return;
    }
  }
  if (now - startTime_ > timeout_) {
    result_.time = now - startTime_;
    Finish(input, "timeout");
    return;
  }
  if (guided == TutorialPilot::Step::Handled) {
    fingers_.ReleaseAll(input);
    return;
  }
  Fly(input, *scene, *dp, *ci);
}

void Autopilot::Fly(Input& input, Scene& scene, DroneProperties& dp, ControlInput& ci) {
  GameObject* drone = dp.drone.get();
  GameObject* pad = scene.FindWithTag("cylinder");
  GameObject* marker = scene.FindWithTag("landing_point");
  RigidBody* body = dp.droneRigidBody.get();
  if (!drone || !pad || !body) return;
  const Vec3 p = drone->transform().position();
  const Vec3 padPos = pad->transform().position();
  const float tx = marker ? marker->transform().position().x : padPos.x;  // as the pad scores it
  const float tz = padPos.z;
  const float vy = body->velocity().y;
  if (phase_ == Phase::Climb) {
    cruiseY_ = std::min(std::max(p.y, padPos.y + kCruiseAbovePad), dp.droneHeightMax - 15.0f);
    phase_ = Phase::Cruise;
  }

  // Where the pad lies in the drone's own frame: forward is own -x, right is own +z.
  const Vec3 fwd = drone->transform().TransformDirection(Vec3(-1, 0, 0));
  const Vec3 right = drone->transform().TransformDirection(Vec3(0, 0, 1));
  const float ox = tx - p.x, oz = tz - p.z;
  const float dist = std::sqrt(ox * ox + oz * oz);
  const float ahead = ox * fwd.x + oz * fwd.z;
  const float side = ox * right.x + oz * right.z;
  const float angle = std::atan2(side, ahead) * 57.29578f;  // + when the pad is to the right

  // Vertical: a wanted climb rate, reached by rotor speeds above or below the lift threshold.
  float targetY = cruiseY_;
  float wantVy = 0;
  if (phase_ == Phase::Cruise) {
    wantVy = std::clamp(0.6f * (targetY - p.y), -12.0f, 15.0f);
    if (dist < kArrive && p.y >= cruiseY_ - 8.0f) phase_ = Phase::Descend;
  } else {
    const float above = p.y - padPos.y;
    wantVy = -std::clamp(0.4f * above, 2.5f, 14.0f);
    if (dist > 4.0f * kArrive) wantVy = 0;  // drifted off: hold height while correcting
  }
  // Well below the wanted rate (a gust's push), brake harder.
  const float rpmWanted = vy < wantVy - 10.0f ? 0.78f : vy < wantVy ? 0.62f : 0.38f;
  fingers_.Hold(input, ci, ControlInput::kRotorUp, dp.rpmCurrent < rpmWanted - 0.01f);
  fingers_.Hold(input, ci, ControlInput::kRotorDown, dp.rpmCurrent > rpmWanted + 0.01f);

  // Heading and travel: yaw toward the pad while far, then fly; near it, slide on all four arrows.
  // High enough to travel once the cruise height is reached, until a gust pulls it well below.
  if (p.y >= cruiseY_ - 8.0f) atCruise_ = true;
  if (p.y < cruiseY_ - 20.0f) atCruise_ = false;
  const bool high = atCruise_ || phase_ == Phase::Descend;
  const bool far = dist > 8.0f;
  const bool yaw = far && std::fabs(angle) > kHeading * 0.5f;
  fingers_.Hold(input, ci, ControlInput::kYawRight, yaw && angle > 0);
  fingers_.Hold(input, ci, ControlInput::kYawLeft, yaw && angle < 0);
  const float step = std::max(0.4f, 0.1f * dist);
  const bool moveOk = high && (!far || std::fabs(angle) < kHeading);
  fingers_.Hold(input, ci, ControlInput::kForward, moveOk && ahead > step * 0.5f);
  fingers_.Hold(input, ci, ControlInput::kBackward, moveOk && !far && ahead < -step * 0.5f);
  fingers_.Hold(input, ci, ControlInput::kRight, moveOk && !far && side > step * 0.5f);
  fingers_.Hold(input, ci, ControlInput::kLeft, moveOk && !far && side < -step * 0.5f);
}

void Autopilot::SkipFirstFlightGuide(Store& store) { store.SetInt(keys::kKvTutorialCompleted, 1); }

std::string Autopilot::ToJson(const FlightChoice& flight, const AutopilotResult& r) {
  char line[256];
  std::snprintf(line, sizeof line,
                "{\"map\":\"%.*s\",\"level\":%d,\"drone\":%d,\"difficulty\":%d,\"outcome\":\"%s\","
                "\"ring\":%d,\"points\":%d,\"time\":%.1f,\"frames\":%lld}",
                static_cast<int>(PrefixOf(flight.map).size()), PrefixOf(flight.map).data(),
                flight.level, flight.drone, flight.difficulty, r.outcome.c_str(), r.ring, r.points,
                static_cast<double>(r.time), static_cast<long long>(r.frames));
  return line;
}

}  // namespace pp
