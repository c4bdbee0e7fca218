// Laying out text: where lines break, where blocks sit in their box, and that sizes only scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/text/TextTestSupport.h"

namespace pp {
namespace {

using LayoutTest = TextTest;

struct WrapCase {
  const char* name;
  std::string text;
  std::string fitting;  // the box is as wide as this text on one line...
  float extra;          // ...plus this many pixels
  bool wrap;
  std::vector<std::string> lines;  // expected, by their visible characters
  int lineCount;
  bool overflows;
};

TEST_F(LayoutTest, BreaksLinesAtSpacesOnly) {
  // clang-format off
  const std::vector<WrapCase> cases = {
      {"at the last space that fits", "Drone has crashed!", "Drone has", 0.5f, true,
       {"Drone has", "crashed!"}, 2, false},
      {"a line exactly as wide as the box stays whole", "Drone has", "Drone has", 0, true,
       {"Drone has"}, 1, false},
      {"spaces at a break hang past the edge", "Drone     has", "Drone", 0.5f, true,
       {"Drone", "has"}, 2, false},
      {"as often as needed", "one two three four", "one two", 0.5f, true,
       {"one two", "three", "four"}, 3, false},
      {"never at a no-break space, even overflowing",
       "Drone\u00A0s\u2019est\u00A0\u00E9cras\u00E9\u00A0!", "Drone", 0.5f, true,
       {"Drone s\u2019est \u00E9cras\u00E9 !"}, 1, true},
      {"at the ordinary space before a bound pair", "a bbbb\u00A0cccc", "a bbbb", 0.5f, true,
       {"a", "bbbb cccc"}, 2, true},
      {"at explicit newlines", "one\ntwo", "", 0, true, {"one", "two"}, 2, false},
      {"newlines and wrapping together", "one two\nthree", "three", 0.5f, true,
       {"one", "two", "three"}, 3, false},
      {"empty lines count", "a\n\nb", "", 0, true, {"a", "", "b"}, 3, false},
      {"a word longer than the line breaks between characters", "WWWWWWW", "WWW", 0.5f, true,
       {"WWW", "WWW", "W"}, 3, false},
      {"a long word after a short one moves down first", "a WWWWW", "WWW", 0.5f, true,
       {"a", "WWW", "WW"}, 3, false},
      {"one character wider than the box overflows", "W", "i", 0, true, {"W"}, 1, true},
      {"nowhere with wrapping off", "Drone has crashed!", "Drone", 0.5f, false,
       {"Drone has crashed!"}, 1, true},
  };
  // clang-format on
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutOptions options;
    options.fontSize = 24;
    options.wrap = c.wrap;
    options.box = {c.fitting.empty() ? 0.0f : Width(c.fitting) + c.extra, 0};
    TextLayout layout;
    font->Layout(c.text, options, layout);
    std::vector<std::u32string> expected;
    for (const std::string& line : c.lines) expected.push_back(Visible(line));
    EXPECT_EQ(LinesOf(layout, 24), expected);
    EXPECT_EQ(layout.lines, c.lineCount);
    EXPECT_EQ(layout.overflows, c.overflows);
  }
}

// Where the box is narrower than a paragraph: each line as long as it can be, no word split.
TEST_F(LayoutTest, WrapsParagraphsGreedilyWithoutSplittingWords) {
  const std::vector<std::string> paragraphs = {
      "You have made it! You have completed all game levels. Thank you for playing! Please rate "
      "our game and please visit us on Facebook to stay up to date.",
      "Jums pavyko! J\u016Bs per\u0117jote vis\u0105 \u017Eaidim\u0105. A\u010Di\u016B, kad "
      "\u017Eaid\u0117te.",
      "\u0412\u044B \u0441\u0434\u0435\u043B\u0430\u043B\u0438 \u044D\u0442\u043E! \u0412\u044B "
      "\u0437\u0430\u043A\u043E\u043D\u0447\u0438\u043B\u0438 \u0438\u0433\u0440\u0443.  "
      "\u0421\u043F\u0430\u0441\u0438\u0431\u043E, \u0447\u0442\u043E "
      "\u0438\u0433\u0440\u0430\u043B\u0438.",
      "Sie haben es geschafft! Sie haben alle Spielebenen abgeschlossen. Danke das Sie gespielt "
      "haben!",
  };
  const float boxWidth = 260;
  for (const std::string& text : paragraphs) {
    SCOPED_TRACE(text);
    // Words and where they start in the text.
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      if (end > start) words.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    TextLayoutOptions options;
    options.fontSize = 24;
    options.box = {boxWidth, 0};
    TextLayout layout;
    font->Layout(text, options, layout);
    const std::vector<std::u32string> lines = LinesOf(layout, 24);
    ASSERT_GT(lines.size(), 1u);
    // Rebuild the lines from whole words; a split word would leave a line that no run of
    // whole words matches.
    size_t next = 0;
    std::vector<std::string> lineTexts;
    for (const std::u32string& line : lines) {
      std::string joined;
      while (next < words.size() && Visible(joined) != line) {
        joined += (joined.empty() ? "" : " ") + words[next++];
      }
      ASSERT_EQ(Visible(joined), line) << "a word was split";
      lineTexts.push_back(joined);
    }
    EXPECT_EQ(next, words.size());
    for (size_t i = 0; i < lineTexts.size(); ++i) {
      EXPECT_LE(Width(lineTexts[i]), boxWidth) << lineTexts[i];
      if (i + 1 < lineTexts.size()) {
        const std::string firstNext = lineTexts[i + 1].substr(0, lineTexts[i + 1].find(' '));
        EXPECT_GT(Width(lineTexts[i] + " " + firstNext), boxWidth)
            << "not greedy: " << lineTexts[i];
      }
    }
    EXPECT_FALSE(layout.overflows);
  }
}

// The position of a reference glyph in each alignment, relative to upper left.
TEST_F(LayoutTest, AlignsTheBlockInItsBoxAndEachLineInTheBlock) {
  struct AlignCase {
    TextAlign align;
    float fx, fy;  // share of the box's spare width and height to the left and above
  };
  const std::vector<AlignCase> cases = {
      {TextAlign::UpperLeft, 0, 0},          {TextAlign::UpperCenter, 0.5f, 0},
      {TextAlign::UpperRight, 1, 0},         {TextAlign::MiddleLeft, 0, 0.5f},
      {TextAlign::MiddleCenter, 0.5f, 0.5f}, {TextAlign::MiddleRight, 1, 0.5f},
      {TextAlign::LowerLeft, 0, 1},          {TextAlign::LowerCenter, 0.5f, 1},
      {TextAlign::LowerRight, 1, 1},
  };
  const Vec2 box{300, 200};
  const std::string text = "Hello\nHi";
  TextLayoutOptions options;
  options.fontSize = 30;
  options.box = box;
  TextLayout reference;
  options.align = TextAlign::UpperLeft;
  font->Layout(text, options, reference);
  ASSERT_EQ(reference.glyphs.size(), 7u);
  const float widthHello = Width("Hello", 30);
  const float widthHi = Width("Hi", 30);
  EXPECT_FLOAT_EQ(reference.size.x, widthHello);
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    options.align = c.align;
    TextLayout layout;
    font->Layout(text, options, layout);
    ASSERT_EQ(layout.glyphs.size(), reference.glyphs.size());
    const float dy = -c.fy * (box.y - layout.size.y);
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
      const float lineWidth = i < 5 ? widthHello : widthHi;
      const float dx = c.fx * (box.x - lineWidth);
      EXPECT_NEAR(layout.glyphs[i].min.x - reference.glyphs[i].min.x, dx, 1e-3f) << i;
      EXPECT_NEAR(layout.glyphs[i].min.y - reference.glyphs[i].min.y, dy, 1e-3f) << i;
    }
    EXPECT_FALSE(layout.overflows);
  }
  // Upper left: the block's top at the box's top, the first baseline one ascent below it.
  const float ascent = 30.0f * 1901 / 2048;  // DejaVu Sans: ascender 1901 of 2048 units
  TextLayout h;
  options.align = TextAlign::UpperLeft;
  font->Layout("H", options, h);
  ASSERT_EQ(h.glyphs.size(), 1u);
  // 'H' sits on the baseline: its cell's bottom is the spread (8 base pixels) below it.
  EXPECT_NEAR(h.glyphs[0].min.y, box.y - ascent - 8.0f * 30 / 48, 1e-3f);
}

TEST_F(LayoutTest, MeasuresLinesWithTheFontsMetricsAndSpacing) {
  TextLayoutOptions options;
  options.fontSize = 40;
  TextLayout one, two, spaced;
  font->Layout("Hello", options, one);
  EXPECT_EQ(one.lines, 1);
  EXPECT_NEAR(one.size.y, 40.0f * (1901 + 483) / 2048, 1e-3f);  // ascender + descender
  font->Layout("H\nH", options, two);
  ASSERT_EQ(two.glyphs.size(), 2u);
  const float lineHeight = 40.0f * 2384 / 2048;  // the face's line height, ~1.164 of the size
  EXPECT_NEAR(two.glyphs[0].min.y - two.glyphs[1].min.y, lineHeight, 1e-3f);
  EXPECT_NEAR(two.size.y, one.size.y + lineHeight, 1e-3f);
  options.lineSpacing = 1.5f;
  font->Layout("H\nH", options, spaced);
  EXPECT_NEAR(spaced.glyphs[0].min.y - spaced.glyphs[1].min.y, 1.5f * lineHeight, 1e-3f);
  // Kerning: DejaVu Sans pulls V under A.
  EXPECT_LT(Width("AV", 40), Width("A", 40) + Width("V", 40) - 1.0f);
  // A no-break space is as wide as a space.
  EXPECT_FLOAT_EQ(Width("a\u00A0b"), Width("a b"));
}

TEST_F(LayoutTest, EmptyTextsAndUnusableSizesLayOutNothing) {
  TextLayoutOptions options;
  TextLayout layout;
  layout.glyphs.resize(3);
  font->Layout("", options, layout);
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_EQ(layout.lines, 0);
  EXPECT_EQ(layout.size, Vec2(0, 0));
  for (float size : {0.0f, -5.0f, NAN, INFINITY}) {
    options.fontSize = size;
    font->Layout("Drone", options, layout);
    EXPECT_TRUE(layout.glyphs.empty()) << size;
    EXPECT_EQ(layout.lines, 0) << size;
  }
}

TEST_F(LayoutTest, ShowsMissingCharactersAsTheReplacementMark) {
  TextLayoutOptions options;
  TextLayout layout;
  ASSERT_FALSE(font->HasGlyph(0x4E00));  // no CJK in DejaVu Sans
  font->Layout("a\u4E00b\xFF", options, layout);
  std::u32string placed;
  for (const PlacedGlyph& g : layout.glyphs) placed += g.codepoint;
  EXPECT_EQ(placed, U"a\uFFFDb\uFFFD");
}

// A size is only a scale: twice the size puts every glyph twice as far, and draws nothing new.
TEST_F(LayoutTest, AnotherSizeScalesLinearlyAndRasterisesNothing) {
  const std::string text =
      "\u0412\u044B \u0443\u0432\u0435\u0440\u0435\u043D\u044B? Drone s\u2019est \u00E9cras\u00E9 "
      "!\nBaterija i\u0161sikrov\u0117!";
  Texture& atlas = font->atlas();
  const uint64_t version = atlas.version();
  TextLayoutOptions options;
  options.align = TextAlign::MiddleCenter;
  TextLayout small, large;
  options.fontSize = 17;
  options.box = {150, 90};
  font->Layout(text, options, small);
  options.fontSize = 34;
  options.box = {300, 180};
  font->Layout(text, options, large);
  EXPECT_EQ(atlas.version(), version);  // layouts never draw glyphs
  ASSERT_EQ(small.glyphs.size(), large.glyphs.size());
  ASSERT_GT(small.lines, 2);  // wrapped, and at the same places
  EXPECT_EQ(small.lines, large.lines);
  for (size_t i = 0; i < small.glyphs.size(); ++i) {
    EXPECT_EQ(small.glyphs[i].codepoint, large.glyphs[i].codepoint);
    EXPECT_NEAR(large.glyphs[i].min.x, 2 * small.glyphs[i].min.x, 1e-3f);
    EXPECT_NEAR(large.glyphs[i].min.y, 2 * small.glyphs[i].min.y, 1e-3f);
    EXPECT_NEAR(large.glyphs[i].max.x, 2 * small.glyphs[i].max.x, 1e-3f);
    EXPECT_NEAR(large.glyphs[i].max.y, 2 * small.glyphs[i].max.y, 1e-3f);
  }
  EXPECT_NEAR(large.size.x, 2 * small.size.x, 1e-3f);
  EXPECT_NEAR(large.size.y, 2 * small.size.y, 1e-3f);
}

}  // namespace
}  // namespace pp
