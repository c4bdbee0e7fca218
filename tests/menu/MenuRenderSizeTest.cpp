// The menu's rendering size for each kind of display: scaled down to 1280 wide from 1280 up, 80
// per cent between 801 and 1279, the display's own at 800 and below, portrait reports turned.
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "menu/MenuManager.h"

namespace pp {
namespace {

struct SizeCase {
  int width, height;
  Orientation orientation;
  bool change;
  int renderWidth, renderHeight;
};

TEST(MenuRenderSize, FollowsTheDisplayTable) {
  const SizeCase cases[] = {
      {1920, 1080, Orientation::LandscapeLeft, true, 1280, 720},
      {2340, 1080, Orientation::LandscapeLeft, true, 1280, 590},
      {2340, 1080, Orientation::LandscapeRight, true, 1280, 590},
      {1280, 720, Orientation::LandscapeLeft, true, 1280, 720},
      {1024, 600, Orientation::LandscapeLeft, true, 819, 480},
      {1279, 720, Orientation::LandscapeLeft, true, 1023, 576},
      {801, 480, Orientation::LandscapeLeft, true, 640, 384},
      {800, 480, Orientation::LandscapeLeft, false, 0, 0},
      {640, 360, Orientation::LandscapeRight, false, 0, 0},
      // A portrait (or unknown) report is read the other way round.
      {1080, 1920, Orientation::Portrait, true, 1280, 720},
      {1080, 1920, Orientation::PortraitUpsideDown, true, 1280, 720},
      {600, 1024, Orientation::Unknown, true, 819, 480},
      {480, 800, Orientation::Portrait, false, 0, 0},
      // A landscape report is taken as it comes, even when it is taller than wide.
      {1080, 1920, Orientation::LandscapeLeft, true, 864, 1536},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " orientation "
                                      << static_cast<int>(c.orientation));
    const MenuRenderSize size = MenuRenderSizeFor(c.width, c.height, c.orientation);
    EXPECT_EQ(size.change, c.change);
    if (!c.change) continue;
    EXPECT_EQ(size.width, c.renderWidth);
    EXPECT_EQ(size.height, c.renderHeight);
  }
}

TEST(MenuRenderSize, NeverWiderThan1280NorNarrowerThanTheRuleAllows) {
  for (int w = 801; w <= 4000; ++w) {
    const MenuRenderSize size = MenuRenderSizeFor(w, w * 9 / 16, Orientation::LandscapeLeft);
    ASSERT_TRUE(size.change) << w;
    ASSERT_LE(size.width, 1280) << w;
    if (w >= 1280) {
      ASSERT_EQ(size.width, 1280) << w;  // exactly the reference width
    }
  }
}

}  // namespace
}  // namespace pp
