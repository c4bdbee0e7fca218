// A pilot's fingers on ControlInput's touch zones: one finger per zone, put down at the zone's
// middle and lifted again, each id counted from the pilot's own base so pilots never share one.
#pragma once

#include <array>

#include "flight/ControlInput.h"

namespace pp {

class Input;

class ZoneFingers {
 public:
  explicit ZoneFingers(int firstFinger) : firstFinger_(firstFinger) {}

  // Puts the zone's finger down or lifts it; nothing when it is already so.
  void Hold(Input& input, const ControlInput& ci, ControlInput::Zone zone, bool down);
  // Lifts every finger that is down.
  void ReleaseAll(Input& input);

 private:
  int firstFinger_;
  std::array<bool, ControlInput::kZoneCount> held_{};
};

}  // namespace pp
