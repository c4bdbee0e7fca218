#include "engine/core/Random.h"

#include <algorithm>

namespace pp {

// PCG32 (XSH RR): small, fast and well distributed.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float a, float b) {
  const double u = NextU32() / 4294967295.0;  // 0 and 1 both reachable
  const auto r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
  return std::clamp(r, std::min(a, b), std::max(a, b));  // float rounding never leaves the range
}

}  // namespace pp
