// The rectangle of a UI element inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle; the element is as big as the anchored span plus sizeDelta; its pivot sits
// at the object's Transform localPosition (x, y) from the anchor point (the anchors blended by the
// pivot). Scale and rotation about the pivot come from the Transform too. A change shows in the
// next hit test or frame.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    ++version_;
  }
  void SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    ++version_;
  }
  void SetAnchors(Vec2 min, Vec2 max);  // both at once
  void SetPivot(Vec2 v) {
    pivot_ = v;
    ++version_;
  }
  void SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    ++version_;
  }
  // Changes whenever anchors, pivot or size are set: lets a canvas keep its placements.
  uint64_t version() const { return version_; }

  Vec2 anchoredPosition() const;            // the Transform's local x, y
  void SetAnchoredPosition(Vec2 position);  // keeps the local z

  // The rectangle's edges relative to the anchors' corners: lower-left and upper-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);  // stretched elements: insets from the anchors

  // Fill the parent's rectangle, inset by `inset` on every side.
  void Stretch(float inset = 0);

  Vec2 SizeIn(Vec2 parentSize) const;  // its width and height inside a parent that big

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  uint64_t version_ = 0;
};

}  // namespace pp
