/*
 * Computes placements from the canvas downwards: ComputePlacement climbs from an object to its
 * nearest canvas, then applies PlaceChild once per level on the way back. Each placement pairs a
 * rectangle measured from the element's pivot with a map to screen pixels, so a parent's scale and
 * rotation carry over to its children. The two screen queries are built on that result and leave
 * their output untouched when they return false.
 */
#include "engine/ui/UiGeometry.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pp {

UiPlacement CanvasRootPlacement(int screenWidth, int screenHeight, float scale) {
  // The negated test also catches NaN, so the divisions below never see a zero or invalid scale.
  if (!(scale > 0)) scale = 1.0f;
  UiPlacement p;
  p.toScreen = {scale, 0, 0, scale, 0, 0};
  p.rect = {0, 0, static_cast<float>(screenWidth) / scale,
            static_cast<float>(screenHeight) / scale};
  return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, const Transform& transform,
                       const RectTransform* rect) {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (rect) {
    anchorMin = rect->anchorMin();
    anchorMax = rect->anchorMax();
    pivot = rect->pivot();
    sizeDelta = rect->sizeDelta();
  }
  const Vec2 parentMin{parent.rect.x, parent.rect.y};
  const Vec2 parentSize{parent.rect.width, parent.rect.height};
  // In a parent 800 wide, anchors 0.25 to 0.75 with a sizeDelta of 20 give 400 + 20 = 420. With
  // pivot 0.5 the anchor point is halfway across the parent.
  const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  const Vec2 anchorPoint = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vec3 lp = transform.localPosition();
  const Vec2 at = anchorPoint + Vec2(lp.x, lp.y);
  // The rotation and scale seen straight on: turns about z are exact, tilts about x or y
  // foreshorten the rectangle as an orthographic view of it would.
  const glm::mat3 r = glm::mat3_cast(transform.localRotation());
  const Vec3 s = transform.localScale();
  // glm indexes by column, so r[0] is where the x axis turns to and takes the x scale, r[1]
  // likewise for y. Their z parts are dropped, which is what flattens a tilt.
  const Affine2D local{r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, at.x, at.y};
  UiPlacement p;
  // The local map applies first, then the parent's; swapping them would move the child in pixels
  // instead of parent units.
  p.toScreen = parent.toScreen * local;
  p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return p;
}

bool ComputePlacement(const GameObject& object, int screenWidth, int screenHeight,
                      UiPlacement& out) {
  constexpr int kMaxDepth = 64;
  const GameObject* chain[kMaxDepth];
  int depth = 0;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o;) {
    // The chain may hold 64 objects, canvas included; a deeper one fails instead of overrunning
    // the array.
    if (depth == kMaxDepth) return false;
    chain[depth++] = o;
    if ((canvas = o->GetComponent<Canvas>())) break;
    const Transform* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  if (!canvas) return false;
  UiPlacement p = CanvasRootPlacement(screenWidth, screenHeight,
                                      canvas->ScaleFactor(screenWidth, screenHeight));
  // The last entry is the canvas, already placed as the root, so the walk starts one below it. For
  // the canvas itself depth is 1 and the loop does nothing.
  for (int i = depth - 2; i >= 0; --i) {
    p = PlaceChild(p, chain[i]->transform(), chain[i]->GetComponent<RectTransform>());
  }
  out = p;
  return true;
}

bool ScreenCenterOf(const GameObject& object, int screenWidth, int screenHeight, Vec2& out) {
  if (!object.activeInHierarchy()) return false;
  UiPlacement p;
  if (!ComputePlacement(object, screenWidth, screenHeight, p) || p.degenerate()) return false;
  out = p.ScreenCenter();
  return true;
}

bool ScreenRectOf(const GameObject& object, int screenWidth, int screenHeight, Rect& out) {
  UiPlacement p;
  if (!ComputePlacement(object, screenWidth, screenHeight, p)) return false;
  const Rect& r = p.rect;
  // Rotation or a negative scale can make any corner the lowest, so all four are compared. A
  // squashed element still succeeds, with a zero-area result.
  Vec2 lo = p.toScreen.Apply({r.x, r.y}), hi = lo;
  for (const Vec2 c : {Vec2(r.xMax(), r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.yMax())}) {
    const Vec2 s = p.toScreen.Apply(c);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

}  // namespace pp
