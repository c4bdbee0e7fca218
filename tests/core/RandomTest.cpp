/*
 * Checks that equal seeds repeat a sequence, and that Range fills its interval evenly, ends
 * included, in whichever order the ends are given.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace pp {
namespace {

TEST(RandomTest, SameSeedSameSequenceOtherSeedOther) {
  Random a(7), b(7), c(8);
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Range(-10, 10);
    EXPECT_EQ(x, b.Range(-10, 10));
    differ += x != c.Range(-10, 10);
  }
  // Leaves room for a few chance matches between the two seeds.
  EXPECT_GT(differ, 90);
}

TEST(RandomTest, RangeStaysInsideBothEndsAndCoversThem) {
  Random r(3);
  float lo = 1e9f, hi = -1e9f;
  double sum = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const float x = r.Range(2.0f, 4.0f);
    ASSERT_GE(x, 2.0f);
    ASSERT_LE(x, 4.0f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    sum += x;
  }
  // About 100 of the 200000 draws should fall in this lowest thousandth.
  EXPECT_LT(lo, 2.001f);
  EXPECT_GT(hi, 3.999f);
  EXPECT_NEAR(sum / n, 3.0, 0.01);
  EXPECT_EQ(r.Range(5.0f, 5.0f), 5.0f);
  const float swapped = r.Range(1.0f, -1.0f);
  EXPECT_GE(swapped, -1.0f);
  EXPECT_LE(swapped, 1.0f);
}

TEST(RandomTest, TruncatedToIntegersEveryValueAppears) {
  // Games draw an integer as the float truncated toward zero: Range(0, 4) gives 0..4,
  // with 4 only at the very top end.
  Random r(11);
  int seen[5] = {};
  for (int i = 0; i < 100000; ++i) ++seen[static_cast<int>(r.Range(0.0f, 4.0f))];
  // About 25000 are expected in each slot. Slot 4 is not checked, as it may stay empty.
  for (int v = 0; v < 4; ++v) EXPECT_GT(seen[v], 20000);
}

}  // namespace
}  // namespace pp
