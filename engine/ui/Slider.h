// A value from 0 to 1 shown by a fill rectangle that grows with it and an optional handle that
// rides at it; a finger that presses it and drags sets the value while it is interactable.
// The fill's and the handle's anchors along the slider's axis are the slider's to set.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace pp {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  void SetValue(float value);               // clamped to [0, 1]; tells onValueChanged when it moves
  void SetValueWithoutNotify(float value);  // the same, silently
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* fill);  // a child of the fill area, which spans the track
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* handle);

  std::function<void(float)> onValueChanged;

  void OnPointerDown(Vec2 screen, int screenW, int screenH) override;
  void OnDrag(Vec2 screen, int screenW, int screenH) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  bool ValueAt(Vec2 screen, int screenW, int screenH, float& out) const;

  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace pp
