// Makes a control show and hide together with a dialog it belongs to but which does not list it
// (the year stepper's buttons go with the age dialog): after every frame's updates its object's
// graphics and controls are enabled exactly while the leading graphic is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class Graphic;

class ShownWith : public Component {
 public:
  void LateUpdate() override;

  Ref<Graphic> leader;  // the dialog's graphic whose enabled state this object follows
};

}  // namespace pp
