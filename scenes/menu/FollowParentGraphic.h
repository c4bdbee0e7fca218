// Keeps the pictures and labels on a control's child object shown exactly while the control's
// own image is shown, so hiding a button by its image also hides its icon and caption.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class FollowParentGraphic : public Component {
 public:
  void LateUpdate() override;  // after the frame's handlers and updates, before drawing
};

}  // namespace pp
