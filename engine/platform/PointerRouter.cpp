/*
 * Turns device touches and the left mouse button into the small finger ids Input receives, and
 * device positions into bottom-left pixels. TouchDown claims a slot, later moves find it by the
 * pair of touch and finger ids, and TouchUp frees it, so an id holds for the whole press. Moves
 * and ups with no matching down are dropped, so those still arriving after LiftAll have no effect.
 */
#include "engine/platform/PointerRouter.h"

#include "engine/input/Input.h"

namespace pp {

// On a 1280 x 720 drawable, (0.25, 0.25) gives (320, 540).
Vec2 PointerRouter::NormalisedToScreen(float nx, float ny, int drawableWidth, int drawableHeight) {
  return {nx * static_cast<float>(drawableWidth), (1.0f - ny) * static_cast<float>(drawableHeight)};
}

Vec2 PointerRouter::WindowToScreen(int x, int y, int windowWidth, int windowHeight,
                                   int drawableWidth, int drawableHeight) {
  const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
  // The half is added before scaling: with an 800 x 600 window on a 1600 x 1200 drawable, (0, 0)
  // gives (1, 1199).
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

int PointerRouter::FindSlot(int64_t touchId, int64_t fingerId) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.used && s.touchId == touchId && s.fingerId == fingerId) return static_cast<int>(i);
  }
  return -1;
}

void PointerRouter::TouchDown(int64_t touchId, int64_t fingerId, Vec2 screen, Input& input) {
  int slot = FindSlot(touchId, fingerId);
  if (slot < 0) {  // the lowest free slot, so ids stay small and get reused
    for (size_t i = 0; i < slots_.size() && slot < 0; ++i) {
      if (!slots_[i].used) slot = static_cast<int>(i);
    }
    if (slot < 0) {
      if (static_cast<int>(slots_.size()) >= kMaxTouches) return;
      slots_.emplace_back();
      slot = static_cast<int>(slots_.size()) - 1;
    }
    // A finger already down skips this and keeps its slot, so a repeated down reuses its id.
    slots_[static_cast<size_t>(slot)] = {true, touchId, fingerId};
  }
  input.FingerDown(kFirstTouchFinger + slot, screen);
}

void PointerRouter::TouchMove(int64_t touchId, int64_t fingerId, Vec2 screen, Input& input) {
  const int slot = FindSlot(touchId, fingerId);
  if (slot >= 0) input.FingerMove(kFirstTouchFinger + slot, screen);
}

void PointerRouter::TouchUp(int64_t touchId, int64_t fingerId, Input& input) {
  const int slot = FindSlot(touchId, fingerId);
  if (slot < 0) return;
  slots_[static_cast<size_t>(slot)].used = false;
  input.FingerUp(kFirstTouchFinger + slot);
}

void PointerRouter::MouseDown(Vec2 screen, Input& input) {
  mouseDown_ = true;
  input.FingerDown(kMouseFinger, screen);
}

void PointerRouter::MouseMove(Vec2 screen, Input& input) {
  if (mouseDown_) input.FingerMove(kMouseFinger, screen);
}

void PointerRouter::MouseUp(Input& input) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  input.FingerUp(kMouseFinger);
}

void PointerRouter::LiftAll(Input& input) {
  // Slots are freed but not erased, because an index must keep meaning the same finger id.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used) input.FingerUp(kFirstTouchFinger + static_cast<int>(i));
    slots_[i].used = false;
  }
  MouseUp(input);
}

int PointerRouter::fingersDown() const {
  int n = mouseDown_ ? 1 : 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

}  // namespace pp
