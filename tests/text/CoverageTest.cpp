// Every character of every text the game holds has a glyph in both of its fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/text/CoverageTexts.h"
#include "tests/text/TextTestSupport.h"
#ifdef PP_HAVE_GALLERY_TEXTS
#include "scenes/GalleryTexts.h"
#endif

namespace pp {
namespace {

// The gallery's texts join the list only in builds that define PP_HAVE_GALLERY_TEXTS.
std::vector<std::string> GameTexts() {
  std::vector<std::string> texts = CoverageTexts();
#ifdef PP_HAVE_GALLERY_TEXTS
  for (const std::string& t : GalleryTexts()) texts.push_back(t);
#endif
  return texts;
}

std::string Hex(char32_t c) {
  char buffer[16];
  // Pads to four digits and grows beyond: U+0041, but U+1F681.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

using CoverageTest = TextTest;

TEST_F(CoverageTest, EveryCharacterOfTheGamesTextsHasAGlyphInBothFonts) {
  const std::vector<std::string> texts = GameTexts();
  ASSERT_FALSE(texts.empty());
  int checked = 0;
  for (Font* f : {fonts->regular(), fonts->bold()}) {
    for (const std::string& text : texts) {
      // Collects every gap of one text, so a single failure lists them all.
      std::string missing;
      for (char32_t c : Decode(text)) {
        if (c == U'\n') continue;  // a line break, not drawn
        // U+FFFD is the replacement character, so a text that really contains it fails here too.
        EXPECT_NE(c, 0xFFFDu) << "malformed UTF-8 in \"" << text << "\"";
        if (!f->HasGlyph(c)) missing += " " + Hex(c);
        ++checked;
      }
      EXPECT_TRUE(missing.empty()) << (f == fonts->bold() ? "bold" : "regular") << " lacks"
                                   << missing << " of \"" << text << "\"";
    }
  }
  // Guards against passing on next to no text. Characters count once per font and repeats count
  // again, so 201 of them give 402 and are just enough.
  EXPECT_GT(checked, 400);
}

}  // namespace
}  // namespace pp
