// A text with best fit shrinks to the largest whole size that fits its rectangle, never below its
// floor, keeps its size when it fits, and keeps the fitted layout until something changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

class TextFitTest : public UiFixture {
 protected:
  std::unique_ptr<FontLibrary> fonts;
  void SetUp() override {
    UiFixture::SetUp();
    fonts = FontLibrary::LoadDefault();
    if (!fonts) GTEST_SKIP() << "the game's fonts are not installed";
    h.engine().services().fonts = fonts.get();
  }
  void TearDown() override { h.engine().services().fonts = nullptr; }

  // Whether the text overflows the box at that size, laid out by the font itself.
  bool OverflowsAt(const std::string& text, int size, Vec2 box) {
    TextLayoutOptions o;
    o.fontSize = static_cast<float>(size);
    o.box = box;
    TextLayout out;
    fonts->regular()->Layout(text, o, out);
    return out.overflows;
  }
};

TEST_F(TextFitTest, ShrinksToTheLargestSizeThatFitsAndNoFurther) {
  const Vec2 box{300, 60};
  struct Case {
    const char* what;
    std::string text;
    int size, floor;
    int expected;  // -1: the largest fitting size, found by the font
  };
  const Case cases[] = {
      {"fits as it is", "Landing", 40, 12, 40},
      {"best fit off", "Landung\u00A0und\u00A0Präzision\u00A0schnell", 40, 0, 40},
      {"bound words shrink", "Landung\u00A0und\u00A0Präzision\u00A0schnell", 40, 8, -1},
      {"wrapping words shrink", "Sind Sie sicher, dass Sie das Hauptmenü verlassen möchten?", 40, 8,
       -1},
      {"the floor holds", "Landung\u00A0und\u00A0Präzision\u00A0schnell", 40, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* text = Rect(c.what, root, box)->AddComponent<Text>();
    text->SetText(c.text);
    text->SetFontSize(c.size);
    text->SetBestFit(c.floor);
    const TextLayout* layout = text->LayoutFor(box);
    ASSERT_NE(layout, nullptr);
    if (c.expected > 0) {
      EXPECT_EQ(text->drawnSize(), c.expected);
    } else {
      EXPECT_LT(text->drawnSize(), c.size);
      EXPECT_FALSE(layout->overflows);
      EXPECT_TRUE(OverflowsAt(c.text, text->drawnSize() + 1, box)) << "one size up overflows";
    }
    EXPECT_EQ(layout->overflows, OverflowsAt(c.text, text->drawnSize(), box));
  }
}

TEST_F(TextFitTest, TheFittedLayoutIsKeptUntilTheTextOrBoxChanges) {
  const Vec2 box{200, 64};  // one line of 48 is about 56 tall
  Text* text = Rect("fit", root, box)->AddComponent<Text>();
  text->SetText("Êtes-vous\u00A0sûr\u00A0de\u00A0que");
  text->SetFontSize(48);
  text->SetBestFit(10);
  text->LayoutFor(box);
  const uint64_t first = text->layoutCount();
  const int fitted = text->drawnSize();
  EXPECT_GT(first, 1u) << "shrinking tries sizes";
  text->LayoutFor(box);
  Draw();
  EXPECT_EQ(text->layoutCount(), first);
  text->SetText("Oui");  // short: back to the full size
  text->LayoutFor(box);
  EXPECT_EQ(text->drawnSize(), 48);
  text->SetText("Êtes-vous\u00A0sûr\u00A0de\u00A0que");
  text->LayoutFor(box);
  EXPECT_EQ(text->drawnSize(), fitted);
  text->LayoutFor({400, 64});  // a wider box fits a larger size
  EXPECT_GT(text->drawnSize(), fitted);
  text->SetBestFit(0);
  text->LayoutFor(box);
  EXPECT_EQ(text->drawnSize(), 48);
}

}  // namespace
}  // namespace pp
