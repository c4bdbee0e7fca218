// The on-screen flight controls: eight touch zones over the two control pads, turned into
// flight-model commands on the flown drone every frame. Three switches (movement, rotor speed,
// yaw) let the first flight enable the controls one group at a time. The zones are the pads'
// cells as drawn on the screen, and follow them when the screen's size or the pads' layout
// changes.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class DroneProperties;
class RectTransform;

class ControlInput : public Component {
 public:
  // The zones in the order they are tested; the order of the commands each frame.
  enum Zone {
    kBackward,
    kForward,
    kLeft,
    kRight,
    kRotorUp,
    kRotorDown,
    kYawRight,
    kYawLeft,
    kZoneCount
  };

  // The zone switches, called by the gameplay buttons and the first flight; switching a group on
  // also shows its pad picture through the first flight's overlay, when the scene has one.
  void SetRightRotationActive();    // yaw zones on
  void UnsetRightRotationActive();  // yaw zones off
  void SetLeftAllActive();          // movement zones on
  void UnsetLeftAllActive();        // movement zones off
  void SetRightAllActive();         // rotor-speed zones on
  void UnsetRightAllActive();       // rotor-speed zones off

  // True when (x, y) lies inside the zone, edges included; ignores the switches.
  bool ZoneContains(Zone zone, float x, float y) const;
  // The middle of the zone in screen pixels, where a finger surely presses it.
  Vec2 ZoneCentre(Zone zone) const;
  // Whether the zone was found touched (and switched on) in the last frame with a touch.
  bool zoneTouched(Zone zone) const { return touched_[zone]; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;  // after the HUD's own layout: the zones match the frame drawn

  float arrowDownWidthMin = 0, arrowDownHeightMin = 0;
  float arrowUpWidthMin = 0, arrowUpHeightMin = 0;
  float arrowRightWidthMin = 0, arrowRightHeightMin = 0;
  float arrowLeftWidthMin = 0, arrowLeftHeightMin = 0;
  float arrowDownWidthMax = 0, arrowDownHeightMax = 0;
  float arrowUpWidthMax = 0, arrowUpHeightMax = 0;
  float arrowRightWidthMax = 0, arrowRightHeightMax = 0;
  float arrowLeftWidthMax = 0, arrowLeftHeightMax = 0;
  // Unused: the diagonals come from overlapping zones.
  float arrowDownLeftWidthMin = 0, arrowDownLeftHeightMin = 0;
  float arrowUpLeftWidthMin = 0, arrowUpLeftHeightMin = 0;
  float arrowDownLeftWidthMax = 0, arrowDownLeftHeightMax = 0;
  float arrowUpLeftWidthMax = 0, arrowUpLeftHeightMax = 0;
  float arrowDownRightWidthMin = 0, arrowDownRightHeightMin = 0;
  float arrowUpRightWidthMin = 0, arrowUpRightHeightMin = 0;
  float arrowDownRightWidthMax = 0, arrowDownRightHeightMax = 0;
  float arrowUpRightWidthMax = 0, arrowUpRightHeightMax = 0;
  float controlSpriteWidth = 0;  // the Control pad's size in the 1280 x 720 reference layout
  float controlSpriteHeight = 0;
  bool controlsActive = false;  // master switch, on from scene start
  bool rotationActive = false;
  bool movementActive = false;
  bool altitudeActive = false;
  Ref<GameObject> drone;  // the flown drone, set by the drone manager before the first frame
  // Unused.
  float controlUpWidthMin = 0, controlUpHeightMin = 0;
  float controlDownWidthMin = 0, controlDownHeightMin = 0;
  float controlUpWidthMax = 0, controlUpHeightMax = 0;
  float controlDownWidthMax = 0, controlDownHeightMax = 0;
  float currentScreenWidth = 1280;  // the display, kept current
  float currentScreenHeight = 720;
  float aspectRatioWidth = 1;  // currentScreenWidth / 1280; the zones no longer use it
  float aspectRatioHeight = 1;
  float arrowDownWidthMin_Right = 0, arrowDownWidthMax_Right = 0;    // rotor down; y of backward
  float arrowUpWidthMin_Right = 0, arrowUpWidthMax_Right = 0;        // rotor up; y of forward
  float arrowRightWidthMin_Right = 0, arrowRightWidthMax_Right = 0;  // yaw right
  float arrowLeftWidthMin_Right = 0, arrowLeftWidthMax_Right = 0;    // yaw left
  float arrowRightHeightMin_Right = 0, arrowRightHeightMax_Right = 0;
  float arrowLeftHeightMin_Right = 0, arrowLeftHeightMax_Right = 0;

 private:
  struct ZoneBounds {
    float x0, x1, y0, y1;
  };
  ZoneBounds BoundsOf(Zone zone) const;
  // Recomputes the zones when the display's size or a pad's rectangle changed since the last time.
  void FollowThePads();
  void ComputeZones(const Rect& left, const Rect& right);
  bool ZoneSwitch(Zone zone) const;
  void ReleaseAllDirections(DroneProperties& dp);

  std::array<bool, kZoneCount> touched_{};
  Ref<RectTransform> leftPad_, rightPad_;  // Control and ControlRight
  int seenWidth_ = -1, seenHeight_ = -1;   // what the zones were last computed for
  uint64_t seenLeft_ = 0, seenRight_ = 0;
};

}  // namespace pp
