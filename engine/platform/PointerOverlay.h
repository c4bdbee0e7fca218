// What the gamepad's pointer draws: a scene of its own, never loaded by the scene manager, with
// one canvas drawn after every canvas of the game (see RenderSystem::AddOverlay) holding one
// ring centred on the pointer. The ring is the game's sprite, handed over by SetRing; until then
// nothing draws.
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Canvas;
class Image;
class RectTransform;
struct Sprite;

class PointerOverlay {
 public:
  static constexpr float kRingSize = 56;  // canvas units of the 1280 x 720 reference

  explicit PointerOverlay(Services& services);  // the engine's services: the display
  PointerOverlay(const PointerOverlay&) = delete;
  PointerOverlay& operator=(const PointerOverlay&) = delete;

  void SetRing(const Sprite& ring);  // the picture drawn kRingSize units across
  // Shows the ring centred at a screen point (pixels, origin at the bottom-left) or hides it.
  void Show(bool visible, Vec2 screen);

  bool shown() const { return shown_; }
  Vec2 ringCentre() const { return at_; }  // screen pixels, where it was last shown
  Scene& scene() { return scene_; }

 private:
  Scene scene_;
  Canvas* canvas_ = nullptr;
  RectTransform* ring_ = nullptr;
  Image* image_ = nullptr;
  Vec2 at_{0, 0};
  float scale_ = 0.0f;  // screen pixels per canvas unit when last placed
  bool shown_ = false;
  bool hasRing_ = false;
};

}  // namespace pp
