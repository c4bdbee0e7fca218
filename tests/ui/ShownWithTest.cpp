// A follower's graphics and controls show exactly while its leader does, from the frame the
// leader changes; a button's caption follows the button's picture.
#include "engine/ui/ShownWith.h"

#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

class ShownWithTest : public UiFixture {};

TEST_F(ShownWithTest, TheFollowerShowsAndHidesWithItsLeaderAndTakesNoTapsWhileHidden) {
  Image* panel = Rect("panel", nullptr, {400, 300})->AddComponent<Image>();
  GameObject* shade = Rect("shade", nullptr, {1280, 720});
  Image* dim = shade->AddComponent<Image>();
  auto* block = shade->AddComponent<Button>();
  shade->AddComponent<ShownWith>()->leader = panel;

  panel->SetEnabled(false);
  h.Step();
  EXPECT_FALSE(dim->enabled());
  EXPECT_FALSE(block->enabled());
  panel->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(dim->enabled());
  EXPECT_TRUE(block->enabled());

  h.scene().Destroy(&panel->gameObject());  // a leader gone: the follower hides
  h.Step(2);
  EXPECT_FALSE(dim->enabled());
}

TEST_F(ShownWithTest, ACaptionFollowsItsButtonsPictureAndNeedsOne) {
  GameObject* button = Rect("button", nullptr, {200, 80});
  Image* face = button->AddComponent<Image>();
  GameObject* caption = Rect("caption", button, {180, 60});
  Text* label = caption->AddComponent<Text>();
  ASSERT_NE(ShownWith::FollowParent(*caption), nullptr);
  face->SetEnabled(false);
  h.Step();
  EXPECT_FALSE(label->enabled());
  face->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(label->enabled());

  EXPECT_EQ(ShownWith::FollowParent(*Rect("loose", nullptr, {10, 10})), nullptr)
      << "the canvas has no picture to follow";
}

}  // namespace
}  // namespace pp
