/*
 * Turns each frame's touches into calls on controls. UiEvents drives it: it drops a focus that can
 * no longer take input, matches touches to pointer records by finger id for Press, Hold or
 * Release, and last feeds the keyboard to the field focused by then. These steps find controls
 * through ControlAt, which raycasts the canvases and climbs from the hit graphic. A record holds
 * the control from its press until the finger ends, so drags and the click go to that control
 * alone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace pp {

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

// Without a display the size is 1280x720, at which a default CanvasScaler gives a scale of 1.
void EventSystem::ScreenSize(int& w, int& h) const {
  const Display* d = scene_.services().display;
  w = d ? d->width : 1280;
  h = d ? d->height : 720;
}

void EventSystem::RefreshCanvases() {
  if (!canvasesDirty_) return;
  canvasesDirty_ = false;
  canvases_.clear();
  // Disabled and inactive canvases are listed too: RaycastGraphic asks for their state each time,
  // so switching one on or off needs no new scan.
  for (size_t i = 0; i < scene_.objectCount(); ++i) {
    const GameObject* o = scene_.objectAt(i);
    for (size_t j = 0; j < o->componentCount(); ++j) {
      if (auto* c = dynamic_cast<Canvas*>(o->componentAt(j))) canvases_.emplace_back(c);
    }
  }
}

Graphic* EventSystem::RaycastGraphic(Vec2 screenPos) {
  RefreshCanvases();
  order_.clear();
  for (size_t i = canvases_.size(); i-- > 0;) {  // later canvases first among equals
    Canvas* c = canvases_[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const auto* raycaster = c->gameObject().GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->enabled()) continue;
    // Insertion keeps it stable: higher sorting order first, creation order reversed within one.
    size_t at = order_.size();
    order_.push_back(c);
    // Canvases created as A(0), B(5), C(0) are visited C, B, A and end up as B, C, A. The strict
    // comparison is what leaves C ahead of A.
    while (at > 0 && order_[at - 1]->sortingOrder() < c->sortingOrder()) {
      order_[at] = order_[at - 1];
      --at;
    }
    order_[at] = c;
  }
  int w, h;
  ScreenSize(w, h);
  for (Canvas* c : order_) {
    if (Graphic* g = c->RaycastTopmost(screenPos, w, h)) return g;
  }
  return nullptr;
}

GameObject* EventSystem::RaycastTopmost(Vec2 screenPos) {
  Graphic* g = RaycastGraphic(screenPos);
  return g ? &g->gameObject() : nullptr;
}

Selectable* EventSystem::ControlOf(GameObject* hit) {
  for (GameObject* o = hit; o;) {
    for (size_t j = 0; j < o->componentCount(); ++j) {
      auto* s = dynamic_cast<Selectable*>(o->componentAt(j));
      // A disabled control is passed over and the climb goes on, but one that is merely not
      // interactable is still returned, so Press can let it absorb the touch.
      if (s && s->isActiveAndEnabled()) return s;
    }
    Transform* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

Selectable* EventSystem::ControlAt(Vec2 screenPos) { return ControlOf(RaycastTopmost(screenPos)); }

void EventSystem::SetSelected(GameObject* object) {
  if (object == selected_.get()) return;
  Selectable* old = selectedControl_.get();
  // All three references change before any handler runs, so a handler that asks for the selection,
  // or calls SetSelected itself, finds a consistent state.
  selected_ = object;
  selectedControl_ = object ? object->GetComponent<Selectable>() : nullptr;
  focusedField_ = dynamic_cast<InputField*>(selectedControl_.get());
  Selectable* now = selectedControl_.get();
  if (old) old->OnDeselect();  // its handlers may select again: then this one is stale
  if (now && selectedControl_.get() == now) now->OnSelect();
}

bool EventSystem::wantsTextInput() const {
  const InputField* f = focusedField_.get();
  return f && f->isFocused();
}

void EventSystem::SetInside(Pointer& p, bool inside) {
  // Only transitions pass, so a target gets one PointerExit for each PointerEnter however often
  // Hold repeats the same answer.
  if (inside == p.inside) return;
  p.inside = inside;
  if (Selectable* s = p.target.get()) inside ? s->PointerEnter() : s->PointerExit();
}

void EventSystem::Press(int fingerId, Vec2 pos, int w, int h) {
  Selectable* target = ControlAt(pos);
  GameObject* targetObject = target ? &target->gameObject() : nullptr;
  // Pressing the control that is already selected skips this, so a focused field keeps its focus
  // when tapped again.
  if (selected() != targetObject) SetSelected(nullptr);  // a press elsewhere ends the selection
  if (!target) return;
  pointers_.push_back({fingerId, target, false});
  if (!target->IsInteractable()) return;  // it takes the press, and does nothing with it
  SetSelected(targetObject);
  SetInside(pointers_.back(), true);  // handlers cannot touch the records
  target->OnPointerDown(pos, w, h);
}

void EventSystem::Hold(Pointer& p, Vec2 pos, bool moved, int w, int h) {
  Selectable* target = p.target.get();
  if (!target) return;
  // Asked every frame, not only on moves: the UI may change under a still finger.
  const bool over = target->IsInteractable() && ControlAt(pos) == target;
  SetInside(p, over);
  // The drag does not depend on the finger being over the control, so a slider keeps following a
  // finger that has slid off it.
  if (moved && target->IsInteractable()) target->OnDrag(pos, w, h);
}

void EventSystem::Release(Pointer& p, Vec2 pos) {
  Selectable* target = p.target.get();
  // The pressed state ends first, whether or not a click follows.
  SetInside(p, false);
  if (!target || !target->IsInteractable() || ControlAt(pos) != target) return;
  // Usually this is the target, selected by its press. But if a second finger pressed empty space
  // meanwhile, the selection is null here, and the click selects the target again.
  GameObject* before = selected();
  if (onButtonClick && dynamic_cast<Button*>(target)) onButtonClick();
  target->OnPointerClick();
  // A clicked control is the selection, unless its handler chose otherwise.
  if (selected() == before && p.target.get()) SetSelected(&target->gameObject());
}

void EventSystem::UiEvents() {
  const Input* input = scene_.services().input;
  if (!input) return;
  int w, h;
  ScreenSize(w, h);
  // A field that was hidden or switched off while focused ends its editing.
  if (InputField* f = focusedField_.get(); f && !f->IsInteractable()) SetSelected(nullptr);

  for (int i = 0; i < input->touchCount(); ++i) {
    const Touch& t = input->GetTouch(i);
    // An index equal to the size means the finger has no record, as when its press hit no control;
    // its moves and its end are then ignored.
    size_t index = pointers_.size();
    for (size_t k = 0; k < pointers_.size(); ++k) {
      if (pointers_[k].fingerId == t.fingerId) index = k;
    }
    switch (t.phase) {
      case TouchPhase::Began:
        if (index < pointers_.size()) {  // a finger id reused without an end: drop the old press
          SetInside(pointers_[index], false);
          pointers_.erase(pointers_.begin() + static_cast<long>(index));
        }
        Press(t.fingerId, t.position, w, h);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (index < pointers_.size()) {
          Hold(pointers_[index], t.position, t.phase == TouchPhase::Moved, w, h);
        }
        break;
      case TouchPhase::Ended:
        if (index < pointers_.size()) {
          Pointer p = pointers_[index];
          pointers_.erase(pointers_.begin() + static_cast<long>(index));
          Release(p, t.position);  // after the erase: a handler may start another press
        }
        break;
    }
  }

  // The field is read again after the touches, so one tapped in this frame already receives this
  // frame's typing.
  if (InputField* f = focusedField_.get()) f->ApplyTyping(input->typedText(), input->backspaces());
}

}  // namespace pp
