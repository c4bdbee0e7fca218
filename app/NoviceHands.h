// A player's two thumbs on the flight controls' touch zones: at most two zones pressed at once,
// every press held at least kMinPress, a lifted zone pressed again only at the next decision. A
// decision asks for up to two zones, each held until the next decision or tapped (kMinPress).
#pragma once

#include <array>

#include "app/ZoneFingers.h"
#include "flight/ControlInput.h"

namespace pp {

class Input;

class NoviceHands {
 public:
  static constexpr float kMinPress = 0.12f;  // seconds a finger stays down once down
  static constexpr int kMaxZones = 2;        // two thumbs

  enum class Press { None, Hold, Tap };
  struct Ask {
    ControlInput::Zone zone = ControlInput::kForward;
    Press press = Press::None;
  };
  using Asks = std::array<Ask, kMaxZones>;  // the first has the first claim on a thumb

  explicit NoviceHands(int firstFinger) : fingers_(firstFinger) {}

  // A decision: lifts what is no longer asked for (once held long enough), presses what is.
  void Decide(Input& input, const ControlInput& ci, const Asks& asks, float now);
  // Between decisions: lifts taps and refused holds whose kMinPress has passed.
  void Tick(Input& input, const ControlInput& ci, float now);
  // Lifts every finger at once (the flight has ended or a dialog froze it).
  void ReleaseAll(Input& input);

 private:
  struct Finger {
    bool down = false;
    float since = 0;       // when it went down
    bool liftDue = false;  // lift once kMinPress has passed
    float upAt = -1;       // when it was last lifted
  };
  ZoneFingers fingers_;
  std::array<Finger, ControlInput::kZoneCount> zones_{};
};

}  // namespace pp
