// The one saturating add behind every saved count: exact inside the range, held at either limit.
#include <gtest/gtest.h>

#include <climits>

#include "state/Saturating.h"

namespace pp {
namespace {

TEST(SaturatingTest, ExactInsideTheRangeAndHeldAtEitherLimit) {
  const struct {
    int a, b, sum;
  } cases[] = {
      {2, 3, 5},
      {-7, 3, -4},
      {INT_MAX - 47, 47, INT_MAX},
      {INT_MAX - 47, 48, INT_MAX},  // the wheel's smallest prize would have wrapped from one below
      {2147483600, 100, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 0, INT_MAX},
      {INT_MAX, -1, INT_MAX - 1},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN + 5, -6, INT_MIN},
      {INT_MIN, INT_MAX, -1},
      {-2147483596, 1200, -2147482396},  // a gold wrapped by an older game climbs back normally
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  static_assert(SaturatingAdd(INT_MAX, 1) == INT_MAX);
}

}  // namespace
}  // namespace pp
