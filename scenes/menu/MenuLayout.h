// Lays the menu's screens out for the screen's shape, and again whenever the display changes
// size: the canvases keep a 1280 x 720 reference but blend width and height, so from 4:3 to 21:9
// the canvas runs from about 1108 x 831 to 1478 x 623 units. The carousel arrows rise clear of
// the properties panel on short screens, and each map's picture (and its frame, markers and the
// lock over it) takes the largest size of its own shape that fits between the top bar, the level
// row above the banner, the arrows and the daily button. Nothing moves on a frame whose display
// size is the one laid out.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Canvas;
class RectTransform;

class MenuLayout : public Component {
 public:
  static constexpr int kMaps = 4;

  void Start() override;
  void Update() override;  // a compare of the display's size; lays out only when it changed

  // The picture's region on a screen of canvas size (w, h) for pictures of the given shapes:
  // the chosen one of the two regions the daily button leaves, as a canvas rectangle.
  Rect PictureRegion(Vec2 canvas) const;

  struct MapPicture {
    Ref<RectTransform> frame, picture;
    float aspect = 2;  // the picture's width over its height
  };
  std::array<MapPicture, kMaps> maps{};
  Ref<RectTransform> lock;                   // over the picture of a locked map
  Ref<RectTransform> leftArrow, rightArrow;  // the carousel's, anchored at the sides' middles
  Ref<RectTransform> propertiesPanel;  // anchored at the bottom left: the arrows keep above it
  Ref<Canvas> canvas;                  // whose units everything is in

  float frameInset = 20;  // from a frame's edge to its picture: inside the panel's rounded corners
  float topBand = 132;    // the top bar, the prize button's tag included
  float levelRowTop = 176;  // the checkpoint label and arrows, above the banner
  float arrowReach = 102;   // the carousel arrows' inner edge from the screen's sides
  Rect daily{0, 0, 0, 0};   // the daily button, from the bottom-right corner (x and y as offsets)
  float gap = 10;
  float arrowHalf = 64;  // half the carousel arrows' height
  float arrowLift = 10;  // the arrows' rise above the screen's middle, where there is room

 private:
  void Layout(int width, int height);
  float PictureArea(const Rect& region) const;  // the four pictures' total area in that region

  int seenWidth_ = -1, seenHeight_ = -1;
};

}  // namespace pp
