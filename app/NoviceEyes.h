// What a first-time player sees of a map flight, read off the screen alone: where the drone and
// the pad are drawn by the flight camera and how big the pad's rings look, which way the path
// arrow points on screen, the rotor gauge's needle, the descent indicator, the falling warning
// and the guided flight's dialogs. Nothing here reads the flight model's numbers.
#pragma once

#include "engine/math/MathTypes.h"

namespace pp {

class GameObject;
class Scene;
struct Display;

// One look at the screen, in pixels with the origin at the bottom-left.
struct NoviceView {
  float time = 0;          // game seconds when it was seen
  int screenHeight = 720;  // the unit a person judges distances on the screen by
  bool droneSeen = false;  // the drone is drawn in the flight view
  Vec2 drone{0, 0};
  bool padSeen = false;  // the pad's centre is drawn in the flight view
  Vec2 pad{0, 0};
  float padRadius = 0;        // the outer ring's apparent radius
  bool arrowSeen = false;     // the path arrow is drawn
  Vec2 arrow{0, 1};           // its pointing direction on screen, unit length
  float rpm = 0;              // the needle's reading: its turn over 180 degrees
  float descent = 0;          // the descent indicator, 0..1
  bool warning = false;       // the falling warning shows
  int dialog = 0;             // the guided flight's dialog that shows, 1..4; 0: none
  bool dialogButton = false;  // that dialog's button shows, at buttonAt
  Vec2 buttonAt{0, 0};
};

class NoviceEyes {
 public:
  // Reads the screen as it stands now (after the last frame was drawn).
  static NoviceView Look(const Scene& scene, const Display& display, const GameObject* drone,
                         float now);
};

}  // namespace pp
