// A dark copy of a text drawn just under it, so that a coloured line reads over bright roofs and
// dark ones alike: after every frame's updates it takes the leader's content and size (the too-fast
// warning's pulse changes both), and recopies the content only when it has changed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class Text;

class TextShadow : public Component {
 public:
  void LateUpdate() override;

  Ref<Text> leader;  // the text it shadows
  Ref<Text> shadow;  // its own text, laid out in a rectangle like the leader's
};

}  // namespace pp
