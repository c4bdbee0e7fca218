/*
 * Derives offsets and size from anchors, pivot and size delta, with the position kept in the
 * Transform; version_ counts changes to the layout values stored here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace pp {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  ++version_;
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec3 p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vec2(1, 1) - pivot_);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta_ = offsetMax - offsetMin;
  ++version_;
  // The new size must be set first: offsets 10 and 110 with pivot 0.5 give size 100 and position
  // 60.
  SetAnchoredPosition(offsetMin + sizeDelta_ * pivot_);
}

void RectTransform::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({inset, inset}, {-inset, -inset});
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  // Stretch(20) leaves a size delta of -40, so a parent 1280 wide gives 1240.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

}  // namespace pp
