/*
 * Works out which tint a control's graphic shows. The setters, pointer calls and enable changes
 * update their state and then go through RefreshTint, which derives the colour afresh from that
 * state, so no earlier tint has to be remembered. Destruction hands the graphic back in white.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace pp {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  RefreshTint();
}

Graphic* Selectable::targetGraphic() const {
  return targetSet_ ? target_.get() : gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic must be looked up before the two fields change, because targetGraphic() reads
  // both. Once set, even null sticks: there is no falling back to the object's own graphic.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color::White());
  target_ = graphic;
  targetSet_ = true;
  RefreshTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshTint();
}

void Selectable::PointerEnter() {
  // A count, not a flag: with two fingers over it, one leaving takes 2 to 1 and it still shows
  // pressed.
  ++pressCount_;
  RefreshTint();
}

void Selectable::PointerExit() {
  if (pressCount_ > 0) --pressCount_;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!enabled()) {
    g->SetTint(colors_.normal);  // a hidden control leaves its picture as it is
  } else if (!interactable_) {
    g->SetTint(colors_.disabled);
  } else {
    g->SetTint(pressed() ? colors_.pressed : colors_.normal);
  }
}

void Selectable::Awake() { RefreshTint(); }

void Selectable::Start() { RefreshTint(); }  // a graphic added after the control is found now

void Selectable::OnDestroy() {
  if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

void Selectable::OnEnabledChanged() { RefreshTint(); }

}  // namespace pp
