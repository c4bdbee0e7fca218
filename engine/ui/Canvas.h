// The root of a screen-space UI tree. It lays out its subtree over the screen (a 1280x720
// reference scaled by its CanvasScaler), draws the enabled graphics of active objects in
// hierarchy order (a parent before its children, later siblings on top) and finds the topmost
// raycast target under a point. A descendant with a Canvas of its own is a separate root.
// The tree's make-up (objects, their components, who is active) is kept between passes and
// checked only when the scene's hierarchy changed; a placement is recomputed only when its
// transform, its RectTransform, its parent's placement or the screen changed; a graphic's
// triangles are kept until its placement or its drawing (Graphic::drawVersion) changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiPlacement.h"

namespace pp {

class CanvasScaler;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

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
    bool moved = true;          // its placement was recomputed in this pass
    const Transform* transform = nullptr;
    uint64_t transformVersion = 0;  // what the placement was computed from
    uint64_t rectVersion = 0;
    uint64_t placedAt = 0;  // which computation of placements made it
    UiPlacement placement;
  };
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    uint32_t node = 0;
    bool kept = false;      // `triangles` hold its drawing as of the versions below
    bool shown = false;     // enabled in this pass
    bool wasShown = false;  // enabled in the last pass
    uint64_t placedAt = 0;
    uint64_t drawVersion = 0;
    uint64_t outsideVersion = 0;
    DrawList2D triangles;  // as it emitted them into an empty list
  };

  bool Matches(const GameObject& object, int parent, size_t& next) const;
  void Rebuild();
  void Add(const GameObject& object, int parent);
  void NotifyEventSystem();

  int sortingOrder_ = 0;
  std::vector<Node> nodes_;  // pre-order: parents before children
  std::vector<Ref<Component>> components_;
  std::vector<DrawnGraphic> graphics_;  // in drawing order
  std::vector<DrawList2D> spare_;       // storage of the last tree's kept triangles, for reuse
  // Once a pass changes nothing, the shown graphics' triangles one after another, as emitted
  // into an empty list, and its indices moved to where they went in the last list drawn into
  // (the same place, most frames): a canvas that stays the same is copied in one go.
  DrawList2D combined_;
  bool combinedValid_ = false;
  std::vector<uint32_t> movedIndices_;
  uint64_t movedBy_ = ~uint64_t{0};
  uint64_t placements_ = 0;  // placements computed so far
  const CanvasScaler* scaler_ = nullptr;
  uint64_t builds_ = 0;
  uint64_t hierarchySeen_ = ~uint64_t{0};  // the scene's hierarchy version the tree was checked at
  bool placed_ = false;                    // the placements are those of the last pass
  int placedWidth_ = 0;
  int placedHeight_ = 0;
  float placedScale_ = 0;
};

}  // namespace pp
