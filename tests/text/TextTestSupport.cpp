/*
 * Reduces expected texts and finished layouts to visible characters, so the two compare directly.
 * Expected text passes through Decode and Visible; LinesOf recovers lines from glyph heights
 * alone.
 */
#include "tests/text/TextTestSupport.h"

#include <cmath>

namespace pp {

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  size_t pos = 0;
  while (pos < utf8.size()) out += NextCodepoint(utf8, pos);
  return out;
}

std::u32string Visible(std::string_view utf8) {
  std::u32string out;
  for (char32_t c : Decode(utf8)) {
    if (c != U' ' && c != U'\u00A0' && c != U'\n') out += c;
  }
  return out;
}

std::vector<std::u32string> TextTest::LinesOf(const TextLayout& layout, float size) {
  const float lineHeight = size * 2384 / 2048;  // DejaVu Sans: a line is 2384 of 2048 units
  std::vector<std::u32string> lines;
  TextLayoutOptions options;
  options.fontSize = size;
  TextLayout alone;
  for (const PlacedGlyph& g : layout.glyphs) {
    std::string utf8;
    const char32_t c = g.codepoint;  // encode it again to lay it out on its own
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      // U+0105 becomes 0xC4 0x85: 4 from the high bits, 5 from the low six.
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += char(0xE0 | (c >> 12));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xF0 | (c >> 18));
      utf8 += char(0x80 | ((c >> 12) & 0x3F));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    }
    font->Layout(utf8, options, alone);
    const float below = alone.glyphs.at(0).min.y - g.min.y;
    const auto line = static_cast<size_t>(std::lround(below / lineHeight));
    // Skipped lines stay as empty strings, but empty lines after the last glyph leave no entry.
    if (lines.size() <= line) lines.resize(line + 1);
    lines[line] += c;
  }
  return lines;
}

}  // namespace pp
