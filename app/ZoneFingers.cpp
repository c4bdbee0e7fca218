/*
 * Turns the state a pilot wants for each zone into finger events sent only on a change, with held_
 * remembering which fingers are down.
 */
#include "app/ZoneFingers.h"

#include "engine/input/Input.h"

namespace pp {

void ZoneFingers::Hold(Input& input, const ControlInput& ci, ControlInput::Zone zone, bool down) {
  const size_t z = static_cast<size_t>(zone);
  if (down == held_[z]) return;
  held_[z] = down;
  if (down)
    input.FingerDown(firstFinger_ + zone, ci.ZoneCentre(zone));
  else
    input.FingerUp(firstFinger_ + zone);
}

void ZoneFingers::ReleaseAll(Input& input) {
  for (size_t z = 0; z < held_.size(); ++z) {
    // The id must match Hold's: base 270 and zone 2 lift finger 272.
    if (held_[z]) input.FingerUp(firstFinger_ + static_cast<int>(z));
    held_[z] = false;
  }
}

}  // namespace pp
