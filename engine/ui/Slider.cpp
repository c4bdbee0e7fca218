/*
 * Keeps one value in 0 to 1 and mirrors it into the anchors of the fill and the handle. A press or
 * drag is mapped by ValueAt from screen pixels to a fraction of the track, then takes the same
 * path as SetValue: clamp, store, redraw, notify. Direction only picks the axis and whether the
 * fraction is flipped; the stored value is never reversed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace pp {
namespace {

bool Vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // NaN needs its own case: clamp would let it through, and since NaN differs from itself every
  // later call would count as a move.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  const bool moved = v != value_;
  value_ = v;
  UpdateVisuals();  // also when unchanged: a fill set after the value follows it
  // Runs last, so the handler sees the new value and anchors; a handler that sets the same value
  // again does not recurse.
  if (moved && notify && onValueChanged) onValueChanged(value_);
}

void Slider::SetDirection(Slider::Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Vertical(direction_) ? 1 : 0;
  const bool reversed = Reversed(direction_);
  if (RectTransform* fill = fill_.get()) {
    // The anchors across the axis are read back and kept. At value 0.3 a left-to-right fill spans
    // 0 to 0.3, a right-to-left one 0.7 to 1.
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    lo[axis] = reversed ? 1.0f - value_ : 0.0f;
    hi[axis] = reversed ? 1.0f : value_;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1.0f - value_ : value_;
    handle->SetAnchors(lo, hi);
  }
}

bool Slider::ValueAt(Vec2 screen, int screenW, int screenH, float& out) const {
  // The track is what the handle or the fill moves in: its parent; without either, the slider.
  const GameObject* track = &gameObject();
  const RectTransform* part = handle_.get() ? handle_.get() : fill_.get();
  if (part && part->transform().parent()) track = &part->transform().parent()->gameObject();
  UiPlacement where;
  Vec2 local;
  if (!ComputePlacement(*track, screenW, screenH, where) || !where.toScreen.Invert(screen, local)) {
    return false;
  }
  const int axis = Vertical(direction_) ? 1 : 0;
  const float start = axis ? where.rect.y : where.rect.x;
  const float length = axis ? where.rect.height : where.rect.width;
  // Written negated so that a NaN length is refused along with zero.
  if (!(std::fabs(length) > 0)) return false;
  // With a track from x = -100 and 200 wide, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed. Past the ends the result leaves 0 to 1; Set clamps it.
  const float t = (local[axis] - start) / length;
  out = Reversed(direction_) ? 1.0f - t : t;
  return true;
}

void Slider::OnPointerDown(Vec2 screen, int screenW, int screenH) {
  OnDrag(screen, screenW, screenH);
}

void Slider::OnDrag(Vec2 screen, int screenW, int screenH) {
  if (!IsInteractable()) return;
  float v;
  if (ValueAt(screen, screenW, screenH, v)) SetValue(v);
}

}  // namespace pp
