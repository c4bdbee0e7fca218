// The game's one seeded generator.
#pragma once

#include <cstdint>

namespace pp {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  float Range(float a, float b);  // uniform in [a, b], both ends included (order of a and b free)

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace pp
