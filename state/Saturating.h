// Saved counts (gold, the leaderboard total, the Fly presses, a landing's points) stop at the
// 32-bit limits instead of wrapping: a signed overflow is undefined behaviour, and a wrapped gold
// would turn a rich player into a debtor.
#pragma once

#include <climits>

namespace pp {

// a + b, held within [INT_MIN, INT_MAX].
constexpr int SaturatingAdd(int a, int b) {
  if (b > 0 && a > INT_MAX - b) return INT_MAX;
  if (b < 0 && a < INT_MIN - b) return INT_MIN;
  return a + b;
}

}  // namespace pp
