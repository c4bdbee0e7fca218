// The harness's tap-by-name goes through the real pointer path, so a dialog on top takes the tap.
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

class HarnessTapTest : public UiFixture {};

TEST_F(HarnessTapTest, TapByNameHitsTheTopmostControlAtTheElementsCentre) {
  SetScreen(1920, 1080);
  int clicks = 0;
  ButtonAt("FlyButton", nullptr, {200, 80}, {300, -200}, clicks);
  Image* dialog = ImageAt("Dialog", nullptr, {800, 600});
  dialog->SetEnabled(false);
  h.Step();
  EXPECT_TRUE(h.TapObject("FlyButton"));
  EXPECT_EQ(clicks, 1);
  dialog->SetEnabled(true);  // shown: it lies over the button and takes the tap
  EXPECT_TRUE(h.TapObject("FlyButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(h.TapObject("NoSuchButton"));
}

}  // namespace
}  // namespace pp
