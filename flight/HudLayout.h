// The flight HUD laid out for the screen it is drawn on, and again whenever the display changes
// size: the two control pads as large as the screen's shape allows beside the bottom banner's
// strip (at most the size they were built with), the descent indicator and its height plate in
// the column between the right pad's top and the pause button, and the keys' virtual fingers
// re-bound to the pads' cells as drawn. It sits on the HUD's canvas; the pads are anchored in the
// canvas's bottom corners, the indicator and the plate at its bottom right.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyZones.h"
#include "engine/math/MathTypes.h"

namespace pp {

class GameObject;
class RectTransform;

class HudLayout : public Component {
 public:
  static constexpr int kMaxKeys = 32;

  // The key's finger presses the middle of that cell, wherever the cell is drawn. Binds at once for
  // the reference layout (1280 x 720); the layout binds again for the screen.
  void BindKey(Key key, GameObject* cell);

  void Start() override;   // takes the built sizes as the largest, then lays out
  void Update() override;  // a compare of the display's size; lays out only when it changed

  Ref<RectTransform> leftPad, rightPad;       // Control and ControlRight
  Ref<RectTransform> indicator, heightPlate;  // the descent indicator's track, the height readout
  Ref<GameObject> pauseButton;                // the column ends below it
  Vec2 bannerStrip{0, 0};    // the banner's strip at the bottom centre, canvas units
  float bannerGap = 12;      // between each pad and the strip
  float columnGap = 8;       // between the pieces of the right column
  float handleReach = 20;    // how far the indicator's handle reaches past either end of its track
  float shortestTrack = 80;  // the pads leave the column at least room for a track this long

 private:
  void Layout(int width, int height);
  void BindKeysToCells(int width, int height);

  struct KeyCell {
    Key key = Key::Count;
    Ref<GameObject> cell;
  };
  std::array<KeyCell, kMaxKeys> keys_{};
  int keyCount_ = 0;
  Vec2 largestPad_{0, 0};
  float longestTrack_ = 0;
  int seenWidth_ = -1, seenHeight_ = -1;
};

}  // namespace pp
