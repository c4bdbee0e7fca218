// The root of a screen-space UI tree. It lays out its subtree over the screen (a 1280x720
// reference scaled by its CanvasScaler), draws the enabled graphics of active objects in
// hierarchy order (a parent before its children, later siblings on top) and finds the topmost
// raycast target under a point. A descendant with a Canvas of its own is a separate root.
// The tree's make-up (objects, their components, who is active) is kept between passes and
// rebuilt only when it changed; the placements are recomputed on every pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CanvasBase.h"
#include "engine/ui/UiPlacement.h"

namespace pp {

class CanvasScaler;
class GameObject;
class Graphic;
class RectTransform;

class Canvas : public CanvasBase {
 public:
  int sortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }  // higher: drawn and hit first

  void Emit(DrawList2D& out, int screenWidth, int screenHeight) override;

  float ScaleFactor(int screenWidth, int screenHeight) const;  // its enabled scaler's, else 1
  void Layout(int screenWidth, int screenHeight);              // brings the placements up to date
  // The topmost enabled raycast-target graphic under the screen point, laying out first; null if
  // none. Whether the canvas takes pointers at all (raycaster, enabled) is the event system's call.
  Graphic* RaycastTopmost(Vec2 screen, int screenWidth, int screenHeight);
  uint64_t structureBuilds() const { return builds_; }  // how often the tree's make-up was rebuilt

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Node {
    Ref<const GameObject> object;
    const RectTransform* rect = nullptr;
    int parent = -1;
    uint32_t firstComponent = 0;  // into components_
    uint32_t componentCount = 0;
    bool nestedCanvas = false;  // drawn by its own canvas: no graphics or children here
    UiPlacement placement;
  };
  struct DrawnGraphic {
    Graphic* graphic;
    uint32_t node;
  };

  bool Matches(const GameObject& object, int parent, size_t& next) const;
  void Rebuild();
  void Add(const GameObject& object, int parent);
  void NotifyEventSystem();

  int sortingOrder_ = 0;
  std::vector<Node> nodes_;  // pre-order: parents before children
  std::vector<Ref<Component>> components_;
  std::vector<DrawnGraphic> graphics_;  // in drawing order
  const CanvasScaler* scaler_ = nullptr;
  uint64_t builds_ = 0;
};

}  // namespace pp
