// Helpers shared by the text tests: the game's fonts, measuring, and reading lines back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace pp {

// The DejaVu fonts the game ships with; a test fails (not skips) without them.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts = FontLibrary::LoadDefault();
    ASSERT_TRUE(fonts) << "install fonts-dejavu-core";
    font = fonts->regular();
  }

  // The width of a text on one line.
  float Width(std::string_view text, float size = 24) {
    TextLayoutOptions options;
    options.fontSize = size;
    font->Layout(text, options, scratch);
    return scratch.size.x;
  }

  // The visible characters of each line of a layout made with a box of height 0 and upper
  // alignment, top line first, empty lines included: each glyph's line is told by how far it
  // sits below where the same glyph sits alone.
  std::vector<std::u32string> LinesOf(const TextLayout& layout, float size);

  std::unique_ptr<FontLibrary> fonts;
  Font* font = nullptr;
  TextLayout scratch;
};

std::u32string Decode(std::string_view utf8);

// The visible characters of a text, as Layout places them (no spaces of either kind).
std::u32string Visible(std::string_view utf8);

}  // namespace pp
