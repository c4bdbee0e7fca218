// Makes a warning text pulse: while a message is active its font grows for the first third of the
// message's life, holds, shrinks for the last third, then snaps back to its normal size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pp {

class TextManager : public Component {
 public:
  // Starts a pulse at the normal size; does nothing while a message is already active.
  void ActivateMessage();
  // Empties the text and ends the message.
  void DeactivateMessage();
  // Whether a message is currently shown.
  bool IsMessageActive() const { return isMessageActivated; }

  void Start() override;
  void Update() override;

  Ref<GameObject> message;  // the object whose text pulses
  int effectType = 0;       // 0: pulse; anything else: no size change, only the reset at the end
  bool isMessageActivated = false;
  float MessageLifeTime = 1;  // seconds of one pulse
  float MessageTimeInit = 0;  // game clock at activation
  int MessageSizeInit = 60;   // the text's normal font size, read at scene start
};

}  // namespace pp
