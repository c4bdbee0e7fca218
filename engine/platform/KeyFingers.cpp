/*
 * Turns held keys, sticks and triggers into fingers on the screen, one finger id per key. The
 * setters only record state; Update compares it once per call with the fingers already down and
 * sends the down, move or up that makes them match. A key needs a zone to press anything, so
 * taking its zone away lifts its finger at the next Update.
 */
#include "engine/platform/KeyFingers.h"

#include "engine/input/Input.h"

namespace pp {

namespace {
size_t Index(Key key) { return static_cast<size_t>(key); }
// A negative key becomes a huge size_t, so this one compare rejects both ends.
bool Valid(Key key) { return Index(key) < static_cast<size_t>(kKeyCount); }
// Relies on the enum's order: the gamepad keys run from LeftStickUp to the end.
bool IsGamepad(Key key) { return key >= Key::LeftStickUp && key < Key::Count; }
}  // namespace

void KeyFingers::SetKey(Key key, bool down) {
  if (Valid(key)) keys_[Index(key)] = down;
}

void KeyFingers::SetStick(Stick stick, float x, float y) {
  sticks_[stick == Stick::Left ? 0 : 1] = {x, y};
}

void KeyFingers::SetTrigger(Key trigger, float value) {
  if (trigger == Key::LeftTrigger) triggers_[0] = value;
  if (trigger == Key::RightTrigger) triggers_[1] = value;
}

// Fingers already down stay down until the next Update or LiftAll.
void KeyFingers::ReleaseGamepad() {
  for (int k = 0; k < kKeyCount; ++k) {
    if (IsGamepad(static_cast<Key>(k))) keys_[static_cast<size_t>(k)] = false;
  }
  sticks_[0] = sticks_[1] = {0, 0};
  triggers_[0] = triggers_[1] = 0;
}

// A key counts as held by its own flag or by its stick or trigger passing the dead zone; exactly
// at the dead zone is not held. A stick pushed diagonally can hold two directions at once.
bool KeyFingers::held(Key key) const {
  if (!Valid(key)) return false;
  if (keys_[Index(key)]) return true;
  const Vec2& l = sticks_[0];
  const Vec2& r = sticks_[1];
  switch (key) {
    case Key::LeftStickUp:
      return l.y > kDeadZone;
    case Key::LeftStickDown:
      return l.y < -kDeadZone;
    case Key::LeftStickLeft:
      return l.x < -kDeadZone;
    case Key::LeftStickRight:
      return l.x > kDeadZone;
    case Key::RightStickUp:
      return r.y > kDeadZone;
    case Key::RightStickDown:
      return r.y < -kDeadZone;
    case Key::RightStickLeft:
      return r.x < -kDeadZone;
    case Key::RightStickRight:
      return r.x > kDeadZone;
    case Key::LeftTrigger:
      return triggers_[0] > kDeadZone;
    case Key::RightTrigger:
      return triggers_[1] > kDeadZone;
    default:
      return false;
  }
}

void KeyFingers::Update(const KeyZones* zones, int screenWidth, int screenHeight, Input& input) {
  for (int k = 0; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    const size_t i = static_cast<size_t>(k);
    const bool want = zones && zones->zone(key) && held(key);
    if (!want) {
      if (fingerDown_[i]) input.FingerUp(FingerIdOf(key));
      fingerDown_[i] = false;
      continue;
    }
    const Vec2 at = zones->FingerPosition(key, screenWidth, screenHeight);
    if (!fingerDown_[i]) {
      input.FingerDown(FingerIdOf(key), at);
    } else if (at != fingerAt_[i]) {
      input.FingerMove(FingerIdOf(key), at);  // the screen or the binding changed under the key
    }
    fingerDown_[i] = true;
    fingerAt_[i] = at;
  }
}

// Lifts at once, then clears the state too; otherwise the next Update would put the fingers down
// again. A key still pressed counts as released until SetKey reports it down.
void KeyFingers::LiftAll(Input& input) {
  for (int k = 0; k < kKeyCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (fingerDown_[i]) input.FingerUp(FingerIdOf(static_cast<Key>(k)));
    fingerDown_[i] = false;
  }
  keys_.fill(false);
  ReleaseGamepad();
}

int KeyFingers::fingersDown() const {
  int n = 0;
  for (bool d : fingerDown_) n += d ? 1 : 0;
  return n;
}

}  // namespace pp
