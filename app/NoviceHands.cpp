#include "app/NoviceHands.h"

namespace pp {

void NoviceHands::Decide(Input& input, const ControlInput& ci, const Asks& asks, float now) {
  for (size_t z = 0; z < zones_.size(); ++z) {
    Finger& f = zones_[z];
    if (!f.down) continue;
    Press wanted = Press::None;
    for (const Ask& a : asks) {
      if (a.press != Press::None && static_cast<size_t>(a.zone) == z) wanted = a.press;
    }
    f.liftDue = wanted != Press::Hold;  // a tap asked again while down ends as a tap
  }
  Tick(input, ci, now);
  // A finger lifted in this frame still counts in it (the game sees a lift the frame it happens),
  // so its thumb is free, and its zone pressable, from the next decision on.
  int thumbs = 0;
  for (const Finger& f : zones_) thumbs += f.down || f.upAt == now ? 1 : 0;
  for (const Ask& a : asks) {
    if (a.press == Press::None) continue;
    Finger& f = zones_[static_cast<size_t>(a.zone)];
    if (f.down || f.upAt == now || thumbs >= kMaxZones) continue;
    ++thumbs;
    fingers_.Hold(input, ci, a.zone, true);
    f.down = true;
    f.since = now;
    f.liftDue = a.press == Press::Tap;
  }
}

void NoviceHands::Tick(Input& input, const ControlInput& ci, float now) {
  for (size_t z = 0; z < zones_.size(); ++z) {
    Finger& f = zones_[z];
    if (!f.down || !f.liftDue || now - f.since < kMinPress) continue;
    fingers_.Hold(input, ci, static_cast<ControlInput::Zone>(z), false);
    f.down = false;
    f.liftDue = false;
    f.upAt = now;
  }
}

void NoviceHands::ReleaseAll(Input& input) {
  fingers_.ReleaseAll(input);
  zones_.fill(Finger{});
}

}  // namespace pp
