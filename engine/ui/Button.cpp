/*
 * Passes a click to onClick if interactable; an unset handler is skipped, since calling an empty
 * std::function throws.
 */
#include "engine/ui/Button.h"

namespace pp {

void Button::OnPointerClick() {
  if (!IsInteractable()) return;
  if (onClick) onClick();
}

}  // namespace pp
