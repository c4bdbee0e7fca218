// Something a canvas draws: a colour, whether pointers can hit it, and how it fills the 2D draw
// list. Hiding a graphic is disabling it; its object stays active. A selectable (button, slider,
// input field) tints its target graphic: the drawn colour is the graphic's colour times the tint.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiPlacement.h"

namespace pp {

class DrawList2D;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { SetDrawn(color_, c); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }  // false: pointers pass through it

  Color tint() const { return tint_; }
  void SetTint(Color c) { SetDrawn(tint_, c); }  // the selectables' state colour
  Color drawnColor() const { return color_ * tint_; }

  // Appends this graphic's triangles for the element placed at `where`.
  virtual void Emit(DrawList2D& out, const UiPlacement& where) = 0;

  // Changes whenever something its triangles are made from changes, its placement aside, so a
  // canvas may keep them while it stays.
  uint64_t drawVersion() const { return drawVersion_; }
  // What else they depend on (a text's glyph atlas), as a number that changes with it;
  // kNeverKept when they cannot be kept (a blinking caret).
  virtual uint64_t outsideVersion() const { return 0; }
  static constexpr uint64_t kNeverKept = ~uint64_t{0};

 protected:
  Graphic(Color color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) {}
  void DrawChanged() { ++drawVersion_; }  // every setter that changes the drawing calls it
  template <class T>
  void SetDrawn(T& field, const T& value) {  // a setter called every frame with the same value
    if (field == value) return;              // keeps the kept triangles
    field = value;
    DrawChanged();
  }

 private:
  Color color_;
  Color tint_ = Color::White();
  bool raycastTarget_;
  uint64_t drawVersion_ = 0;
};

}  // namespace pp
