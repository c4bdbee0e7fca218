#include "app/NovicePilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"

namespace pp {
namespace {

constexpr int kZoneFinger = 300;  // finger ids away from the autopilot's and a player's
constexpr int kClaimFinger = 320;
constexpr int kTapFinger = 321;
// Screen distances below are in screen heights, angles in degrees off straight up the screen.
constexpr float kUnder = 0.03f;     // the pad this close to the drone's picture is under it
constexpr float kNear = 0.25f;      // the pad this close ahead: taps instead of a held arrow
constexpr float kOffPad = 0.08f;    // farther off than this: hold the height, do not sink
constexpr float kAimed = 8.0f;      // the pad this far off the nose still counts as ahead
constexpr float kTurnHard = 25.0f;  // farther off than this: hold the turn, not tap it
constexpr float kPadLost = 1.5f;    // seconds without the pad before the search starts again
constexpr float kDeg = 57.29578f;

using Press = NoviceHands::Press;
using Ask = NoviceHands::Ask;

// Degrees of a screen direction off straight up, positive to the right.
float AngleOffUp(Vec2 d) { return std::atan2(d.x, d.y) * kDeg; }

}  // namespace

NovicePilot::NovicePilot(Engine& engine, float timeoutSeconds)
    : engine_(engine),
      timeout_(timeoutSeconds),
      hands_(kZoneFinger),
      end_(kClaimFinger, NoviceHands::kMinPress) {}

void NovicePilot::Finish(Input& input, const char* outcome) {
  hands_.ReleaseAll(input);
  if (tapDown_) input.FingerUp(kTapFinger);
  tapDown_ = false;
  result_.outcome = outcome;
  finished_ = true;
}

void NovicePilot::PollInput(Input& input) {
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
  const float flown = now - startTime_;

  // The end of the flight, as its screens tell it; the guided flight's touchdown is its dialog's.
  if (!guided_) {
    const FlightEnd::State end = end_.Watch(input, *scene, engine_.display(), *dp, flown, result_);
    if (end == FlightEnd::State::Over) {
      hands_.ReleaseAll(input);
      finished_ = true;
      return;
    }
    if (end == FlightEnd::State::Claiming) {  // the fingers come off, each after its hold
      hands_.Decide(input, *ci, {}, now);
      return;
    }
  } else if (dp->droneCrashed || dp->batteryEmpty) {
    result_.time = flown;
    Finish(input, dp->batteryEmpty ? "battery" : "crashed");
    return;
  }
  if (flown > timeout_) {
    result_.time = flown;
    Finish(input, "timeout");
    return;
  }

  views_.Push(NoviceEyes::Look(*scene, engine_.display(), dp->drone.get(), now));
  hands_.Tick(input, *ci, now);
  const NoviceView* seen = views_.Delayed(now, kReaction);
  if (!seen) return;  // nothing seen long enough ago to act on
  // The ground drawing away: the pad looked bigger half a second before.
  const NoviceView* before = views_.Delayed(now, kReaction + 0.5f);
  rising_ =
      before && before->padSeen && seen->padSeen && seen->padRadius < 0.97f * before->padRadius;
  const bool dialog = Guide(input, *seen, now);
  if (finished_) {
    result_.time = flown;
    return;
  }
  if (now < nextDecision_) return;
  nextDecision_ = now + kDecisionPeriod;
  const NoviceHands::Asks asks = dialog ? NoviceHands::Asks{} : Decide(*seen);
  hands_.Decide(input, *ci, asks, now);
}

// The guided flight's dialogs: read for a while, then the button tapped and held as a finger is.
bool NovicePilot::Guide(Input& input, const NoviceView& seen, float now) {
  if (tapDown_) {
    if (now - tapSince_ < NoviceHands::kMinPress) return true;
    input.FingerUp(kTapFinger);
    tapDown_ = false;
    if (tappedDialog_ == 4) {
      Finish(input, "tutorial");  // the last button reloads the map as an ordinary flight
      return true;
    }
    mission_ = tappedDialog_ == 1   ? Mission::Turn
               : tappedDialog_ == 2 ? Mission::Fly
                                    : Mission::Land;
    descending_ = false;
    return true;
  }
  if (seen.dialog == 0) {
    readingDialog_ = 0;
    return false;
  }
  guided_ = true;
  if (seen.dialog == stopAt_) {
    Finish(input, "dialog");
    return true;
  }
  if (seen.dialog == tappedDialog_) return true;  // tapped; its going is not seen yet
  if (readingDialog_ != seen.dialog) {
    readingDialog_ = seen.dialog;
    readingSince_ = now;
  }
  if (now - readingSince_ >= kReading && seen.dialogButton) {
    input.FingerDown(kTapFinger, seen.buttonAt);
    tapDown_ = true;
    tapSince_ = now;
    tappedDialog_ = seen.dialog;
  }
  return true;
}

NoviceHands::Asks NovicePilot::Decide(const NoviceView& seen) {
  NoviceHands::Asks asks{};
  if (!seen.droneSeen) return asks;  // the flight view is gone
  const NoviceHands::Asks moves = Horizontal(seen);
  size_t n = 0;
  const Ask up = Vertical(seen);
  if (up.press != Press::None) asks[n++] = up;  // the height first: it is what crashes
  for (const Ask& m : moves) {
    if (m.press != Press::None && n < asks.size()) asks[n++] = m;
  }
  return asks;
}

// The rotor speed by the needle and the descent indicator, in taps.
Ask NovicePilot::Vertical(const NoviceView& seen) {
  if (mission_ == Mission::Turn || mission_ == Mission::Fly) return {};  // rotor zones off
  if (seen.warning) return {ControlInput::kRotorUp, Press::Hold};
  // A tap, then a look at what it did before the next one.
  if (lastRotorTap_ >= 0 && seen.time - lastRotorTap_ < kRotorWatch) return {};
  const Ask ask = VerticalTap(seen);
  if (ask.press != Press::None) lastRotorTap_ = seen.time;
  return ask;
}

Ask NovicePilot::VerticalTap(const NoviceView& seen) const {
  const float rpm = seen.rpm, d = seen.descent;
  const float h = static_cast<float>(seen.screenHeight);
  const bool overPad = seen.padSeen && std::fabs(seen.pad.x - seen.drone.x) / h < kOffPad &&
                       std::fabs(seen.pad.y - seen.drone.y) / h < kOffPad;
  if (!descending_ || !overPad) {  // keep the height: the needle about half, nothing sinking
    if (d > 0.04f || rpm < 0.48f) return {ControlInput::kRotorUp, Press::Tap};
    if (rpm > 0.56f || (rising_ && rpm > 0.44f)) return {ControlInput::kRotorDown, Press::Tap};
    return {};
  }
  // Sinking: faster while the pad looks small, slow as it grows.
  const float size = seen.padRadius / h;
  const float lo = size < 0.06f ? 0.10f : size < 0.15f ? 0.06f : 0.03f;
  const float hi = size < 0.06f ? 0.30f : size < 0.15f ? 0.20f : 0.12f;
  if (d > hi && rpm < 0.8f) return {ControlInput::kRotorUp, Press::Tap};
  if ((d < lo || rising_) && rpm > 0.40f) return {ControlInput::kRotorDown, Press::Tap};
  return {};
}

// Turning and the arrows: toward the pad as it shows on screen, else along the path arrow.
NoviceHands::Asks NovicePilot::Horizontal(const NoviceView& seen) {
  NoviceHands::Asks asks{};
  if (mission_ == Mission::Turn) {  // follow the path arrow with the turn zones alone
    const float a = AngleOffUp(seen.arrow);
    if (seen.arrowSeen && std::fabs(a) > kAimed)
      asks[0] = {a > 0 ? ControlInput::kYawRight : ControlInput::kYawLeft,
                 std::fabs(a) > kTurnHard ? Press::Hold : Press::Tap};
    return asks;
  }
  const float h = static_cast<float>(seen.screenHeight);
  if (seen.padSeen) {
    padLostSince_ = -1;
    const float ox = (seen.pad.x - seen.drone.x) / h;
    const float oy = (seen.pad.y - seen.drone.y) / h;
    if (!descending_ && mission_ != Mission::Fly && oy < kUnder && std::fabs(ox) < kOffPad)
      descending_ = true;  // the pad has come under the drone: slow down and sink
    Ask turn, along, side;
    const float a = std::atan2(ox, oy) * kDeg;
    if (!descending_ && oy > 0.15f && std::fabs(a) > kAimed)
      turn = {a > 0 ? ControlInput::kYawRight : ControlInput::kYawLeft,
              std::fabs(a) > kTurnHard ? Press::Hold : Press::Tap};
    // The guided fly mission asks to reach the pad: on over it until the next dialog shows.
    const float stopAt = mission_ == Mission::Fly ? -1.0f : kUnder;
    if (oy > kNear && turn.press == Press::None)
      along = {ControlInput::kForward, Press::Hold};
    else if (oy > stopAt)
      along = {ControlInput::kForward, Press::Tap};
    else if (oy < -kUnder)
      along = {ControlInput::kBackward, Press::Tap};
    if (oy < kNear && std::fabs(ox) > kUnder)
      side = {ox > 0 ? ControlInput::kRight : ControlInput::kLeft, Press::Tap};
    asks[0] = turn;
    asks[1] = std::fabs(ox) > std::fabs(oy) || along.press == Press::None ? side : along;
    if (asks[0].press == Press::None) {
      asks[0] = asks[1];
      asks[1] = asks[1].zone == side.zone ? along : side;
    }
    return asks;
  }
  // No pad in view: search along the path arrow, holding the height.
  if (padLostSince_ < 0) padLostSince_ = seen.time;
  if (seen.time - padLostSince_ > kPadLost) descending_ = false;
  if (!seen.arrowSeen) return asks;
  if (mission_ == Mission::Fly && seen.time - padLostSince_ < kPadLost) {
    asks[0] = {ControlInput::kForward, Press::Tap};  // the pad slid under the drone: on a little
    return asks;
  }
  const float a = AngleOffUp(seen.arrow);
  if (std::fabs(a) > kAimed)
    asks[0] = {a > 0 ? ControlInput::kYawRight : ControlInput::kYawLeft,
               std::fabs(a) > kTurnHard ? Press::Hold : Press::Tap};
  if (std::fabs(a) < 20.0f) asks[1] = {ControlInput::kForward, Press::Hold};
  if (asks[0].press == Press::None) std::swap(asks[0], asks[1]);
  return asks;
}

}  // namespace pp
