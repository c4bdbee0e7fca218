// A player acts on what the screen showed a moment ago: the looks of the last second or so, kept in
// a fixed ring (no allocation per frame), and the newest one at least the reaction time old.
#pragma once

#include <array>
#include <cstddef>

#include "app/NoviceEyes.h"

namespace pp {

class DelayedViews {
 public:
  static constexpr size_t kCapacity = 256;
  static constexpr float kMinSpacing = 0.004f;  // seconds: 256 looks span over a second

  // Keeps the look, unless the last kept one is less than kMinSpacing older.
  void Push(const NoviceView& view);
  // The newest look taken at or before now - delay; null while none is that old.
  const NoviceView* Delayed(float now, float delay) const;
  void Clear() { count_ = 0; }

 private:
  std::array<NoviceView, kCapacity> ring_{};
  size_t next_ = 0;   // where the next look goes
  size_t count_ = 0;  // looks kept, up to kCapacity
};

}  // namespace pp
