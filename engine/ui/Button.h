// A control that runs its onClick handler when a finger that went down on it lifts over it,
// while the button is enabled and interactable. A release elsewhere does nothing.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace pp {

class Button : public Selectable {
 public:
  std::function<void()> onClick;  // runs on the main thread, within the frame's UI events

  void OnPointerClick() override;
};

}  // namespace pp
