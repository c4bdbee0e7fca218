#include "engine/platform/GamepadPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace pp {

void GamepadPointer::SetStick(float x, float y) {
  stick_ = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
  if (StickPushed()) pending_ = Pending::Show;  // a stick resting near the centre is noise
}

void GamepadPointer::SetPress(bool down) {
  if (down && !pressed_) pressWakes_ = !visible_;
  pressed_ = down;
  pending_ = Pending::Show;
}

void GamepadPointer::NoteUse() { pending_ = Pending::Show; }

void GamepadPointer::HideForMouse() {
  pending_ = Pending::Hide;
  pressWakes_ = pressed_;  // A still held presses nothing until it is pressed again
}

void GamepadPointer::Disconnect() {
  stick_ = {0, 0};
  pressed_ = false;
  pending_ = Pending::Hide;
}

bool GamepadPointer::StickPushed() const {
  return std::hypot(stick_.x, stick_.y) > kDeadZone;
}

void GamepadPointer::Place(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  if (!placed_) {
    at_ = {w * kStartX, h * kStartY};
  } else if (screenWidth != screenWidth_ || screenHeight != screenHeight_) {
    // A resized window keeps the pointer over the same part of the picture.
    at_ = {at_.x * w / static_cast<float>(std::max(screenWidth_, 1)),
           at_.y * h / static_cast<float>(std::max(screenHeight_, 1))};
  }
  placed_ = true;
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
}

void GamepadPointer::Update(float dt, int screenWidth, int screenHeight, Input& input) {
  if (screenWidth > 0 && screenHeight > 0) Place(screenWidth, screenHeight);
  if (pending_ == Pending::Show) {
    if (!visible_) idle_ = 0.0f;
    visible_ = true;
  } else if (pending_ == Pending::Hide) {
    visible_ = false;
  }
  const bool used = pending_ == Pending::Show;
  pending_ = Pending::None;

  if (visible_ && placed_) {
    const float push = std::min(std::hypot(stick_.x, stick_.y), 1.0f);
    if (push > kDeadZone) {
      // From nothing at the dead zone's edge to full speed at full push, along the stick.
      const float speed = kSpeed * static_cast<float>(screenHeight_) * (push - kDeadZone) /
                          (1.0f - kDeadZone);
      const float len = std::hypot(stick_.x, stick_.y);
      at_.x += stick_.x / len * speed * dt;
      at_.y += stick_.y / len * speed * dt;
    }
    at_.x = std::clamp(at_.x, 0.5f, static_cast<float>(screenWidth_) - 0.5f);
    at_.y = std::clamp(at_.y, 0.5f, static_cast<float>(screenHeight_) - 0.5f);
    // A held button or a pushed stick is use even when no event arrives.
    if (used || pressed_ || push > kDeadZone) {
      idle_ = 0.0f;
    } else {
      idle_ += dt;
      if (idle_ >= kIdleSeconds) visible_ = false;
    }
  }

  const bool want = visible_ && pressed_ && !pressWakes_;
  if (!want) {
    if (fingerDown_) input.FingerUp(kFingerId);
    fingerDown_ = false;
    return;
  }
  if (!fingerDown_) {
    input.FingerDown(kFingerId, at_);
  } else if (at_ != fingerAt_) {
    input.FingerMove(kFingerId, at_);
  }
  fingerDown_ = true;
  fingerAt_ = at_;
}

void GamepadPointer::LiftAll(Input& input) {
  if (fingerDown_) input.FingerUp(kFingerId);
  fingerDown_ = false;
  pressed_ = false;
  pressWakes_ = false;
  stick_ = {0, 0};
}

}  // namespace pp
