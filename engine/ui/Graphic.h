// Something a canvas draws: a colour, whether pointers can hit it, and how it fills the 2D draw
// list. Hiding a graphic is disabling it; its object stays active. A selectable (button, slider,
// input field) tints its target graphic: the drawn colour is the graphic's colour times the tint.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiPlacement.h"

namespace pp {

class DrawList2D;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }  // false: pointers pass through it

  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }  // the selectables' state colour
  Color drawnColor() const { return color_ * tint_; }

  // Appends this graphic's triangles for the element placed at `where`.
  virtual void Emit(DrawList2D& out, const UiPlacement& where) = 0;

 protected:
  Graphic(Color color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) {}

 private:
  Color color_;
  Color tint_ = Color::White();
  bool raycastTarget_;
};

}  // namespace pp
