// Makes an object's UI show and hide together with a graphic that leads it (a dialog's backdrop
// with its panel, an icon or a caption with its button): after every frame's updates the
// object's graphics and controls are enabled exactly while the leader is.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class GameObject;
class Graphic;

class ShownWith : public Component {
 public:
  // Makes the object follow its parent's image; null when the parent has none.
  static ShownWith* FollowParent(GameObject& object);

  void LateUpdate() override;  // after the frame's handlers and updates, before drawing

  Ref<Graphic> leader;  // the graphic whose enabled state this object follows; none: hidden

 private:
  std::vector<Component*> ui_;  // its graphics and controls, while its components stay
  uint64_t uiVersion_ = ~uint64_t{0};
};

}  // namespace pp
