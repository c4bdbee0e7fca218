// Touches to the UI, once a frame after physics: each finger goes to the topmost enabled raycast
// target under it among the enabled canvases that have an enabled GraphicRaycaster (higher
// sorting order first, then the later canvas; within a canvas the later-drawn graphic), and from
// there up the hierarchy to the first enabled control. A press on an interactable control
// selects it and a press anywhere else clears the selection; a button fires when the finger lifts
// over it; a slider follows a dragging finger; the focused input field takes the frame's typing.
// Handlers run here, on the main thread, and may change or clear the selection.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneModule.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class Scene;
class Selectable;

class EventSystem : public SceneModule {
 public:
  explicit EventSystem(Scene& scene);

  void UiEvents() override;

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);  // null clears; the old selection is told first
  bool wantsTextInput() const;  // an input field is focused: the platform starts text entry

  // What a pointer at that screen pixel would reach, on the display's current size.
  GameObject* RaycastTopmost(Vec2 screenPos);
  Graphic* RaycastGraphic(Vec2 screenPos);
  Selectable* ControlAt(Vec2 screenPos);  // the enabled control that would take a press there

  void CanvasesChanged() { canvasesDirty_ = true; }  // a canvas came or went

  // Runs when a finger's release fires any button, just before the button's own handler: one
  // place for a scene's tap sound, whatever its builders bind.
  std::function<void()> onButtonClick;

 private:
  struct Pointer {
    int fingerId = 0;
    Ref<Selectable> target;
    bool inside = false;  // counted in the target's pressed state
  };

  void ScreenSize(int& w, int& h) const;
  void RefreshCanvases();
  static Selectable* ControlOf(GameObject* hit);
  void Press(int fingerId, Vec2 pos, int w, int h);
  void Hold(Pointer& p, Vec2 pos, bool moved, int w, int h);
  void Release(Pointer& p, Vec2 pos);
  void SetInside(Pointer& p, bool inside);

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;  // creation order
  std::vector<Canvas*> order_;         // scratch: those taking pointers, topmost first
  bool canvasesDirty_ = true;
  std::vector<Pointer> pointers_;
  Ref<GameObject> selected_;
  Ref<Selectable> selectedControl_;
  Ref<InputField> focusedField_;
};

}  // namespace pp
