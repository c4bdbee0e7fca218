// Frames the hangar camera for the screen's shape, so that the drone in view stands clear of the
// properties panel at the bottom left and of the right arrow at every shape from 4:3 to 21:9.
// Both are anchored to the screen's sides and scale with its size, while the camera's field of
// view is vertical: the narrower the screen, the more of its width the drone takes, and on a 4:3
// screen it ran under the panel. So, whenever the shape or the drone in view changes, the camera
// backs away level with the floor just far enough for that drone, in any turn of its stand, to
// clear the two. It never moves along its own x axis, which the carousel owns.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace pp {

class GameObject;

class HangarFraming : public Component {
 public:
  static constexpr int kDrones = 7;

  // The room a drone takes on its stand, whatever the stand's turn.
  struct Reach {
    float aside = 1.0f;             // its drawn box's farthest corner from the stand's axis
    float low = 0.0f, high = 1.0f;  // its lowest and highest points above the floor
  };

  void LateUpdate() override;

  // True when drone n, seen from the camera backed `back` units from the builder's place, clears
  // both bounds on a width x height screen.
  bool FitsAt(int n, float back, int width, int height) const;
  float back() const { return back_; }  // how far the camera stands back now

  Ref<GameObject> leftBound;     // the properties panel
  Ref<GameObject> rightBound;    // the right arrow
  Vec3 axisFromCamera{0, 0, 4};  // the stand in view's axis at the floor, from the builder's camera
  std::array<Reach, kDrones> reach{};
  float margin = 12.0f;   // screen pixels kept free round each bound
  float farthest = 8.0f;  // the camera never backs further than this

 private:
  int DroneInView() const;

  int width_ = 0, height_ = 0, drone_ = 0;  // what was framed
  float back_ = 0.0f;
};

}  // namespace pp
