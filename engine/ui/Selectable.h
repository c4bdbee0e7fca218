// A control that pointers press: interactable or not, and the tint its target graphic shows for
// its state (normal, pressed while a finger is down over it, disabled while not interactable).
// The event system drives it; a disabled component takes no pointers and shows its normal tint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

class Graphic;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed = {0.784f, 0.784f, 0.784f, 1.0f};
  Color disabled = {0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }  // takes input now

  Graphic* targetGraphic() const;  // the one set, else the first graphic on its object
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  bool pressed() const { return pressCount_ > 0; }  // a finger went down on it and is over it

  // Event system side: pointer positions in screen pixels, for the screen of that size.
  virtual void OnPointerDown(Vec2 /*screen*/, int /*screenW*/, int /*screenH*/) {}
  virtual void OnDrag(Vec2 /*screen*/, int /*screenW*/, int /*screenH*/) {}
  virtual void OnPointerClick() {}  // released over itself while interactable
  virtual void OnSelect() {}        // became the event system's selection
  virtual void OnDeselect() {}
  void PointerEnter();  // a pressing finger is over it (again)
  void PointerExit();   // that finger left it or lifted

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnEnabledChanged() override;
  void RefreshTint();

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
  bool targetSet_ = false;
  ColorBlock colors_;
  int pressCount_ = 0;
};

}  // namespace pp
