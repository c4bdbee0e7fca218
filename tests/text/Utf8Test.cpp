// UTF-8 decoding: every well-formed length, and malformed input read one byte at a time as U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"

namespace pp {
namespace {

// Expected for each malformed byte, but also for a well-formed EF BF BD; the position tells them
// apart, moving by 3 for the encoded mark and by 1 for a bad byte.
constexpr char32_t R = 0xFFFD;

struct Utf8Case {
  const char* name;
  // A std::string keeps its own length, so the "a\0b"s row holds three bytes instead of ending at
  // the nul.
  std::string bytes;
  std::vector<char32_t> codepoints;
  std::vector<size_t> positions;  // pos after each call
};

// Some literals are split because a hex escape takes in every hex digit after it: "\x80a" would be
// one oversized escape, not 0x80 and 'a'.
std::vector<Utf8Case> Cases() {
  using namespace std::string_literals;
  // clang-format off
  return {
      {"ascii", "Az!", {'A', 'z', '!'}, {1, 2, 3}},
      {"two bytes", "\xC3\xA9\xC5\xBE", {0xE9, 0x17E}, {2, 4}},  // é ž
      {"three bytes", "\xE2\x80\x99\xE2\x80\xA6", {0x2019, 0x2026}, {3, 6}},  // ’ …
      {"four bytes", "\xF0\x9F\x98\x80!", {0x1F600, '!'}, {4, 5}},
      {"cyrillic", "\xD0\x94\xD1\x80", {0x414, 0x440}, {2, 4}},  // Др
      {"no-break space", "a\xC2\xA0" "b", {'a', 0xA0, 'b'}, {1, 3, 4}},
      {"largest codepoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}},
      {"encoded replacement mark", "\xEF\xBF\xBD", {R}, {3}},
      {"nul inside the text", "a\0b"s, {'a', 0, 'b'}, {1, 2, 3}},
      {"lone continuation byte", "\x80" "a", {R, 'a'}, {1, 2}},
      {"invalid lead byte", "\xFF\xF8" "b", {R, R, 'b'}, {1, 2, 3}},
      {"cut off at the end", "a\xC3", {'a', R}, {1, 2}},
      {"cut off in the middle", "\xE2\x82" "A", {R, R, 'A'}, {1, 2, 3}},
      {"overlong two bytes", "\xC0\xAF", {R, R}, {1, 2}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, {1, 2, 3}},
      {"overlong four bytes", "\xF0\x82\x82\xAC", {R, R, R, R}, {1, 2, 3, 4}},
      {"surrogate", "\xED\xA0\x80" "z", {R, R, R, 'z'}, {1, 2, 3, 4}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {1, 2, 3, 4}},
  };
  // clang-format on
}

TEST(Utf8Test, DecodesWellFormedAndReplacesMalformedBytes) {
  for (const Utf8Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> got;
    std::vector<size_t> positions;
    size_t pos = 0;
    // Ends only if each call moves pos forward. For E2 82 41 pos goes 1, 2, 3 and the results are
    // R, R, 'A': the truncated sequence doesn't swallow the letter.
    while (pos < c.bytes.size()) {
      got.push_back(NextCodepoint(c.bytes, pos));
      positions.push_back(pos);
    }
    EXPECT_EQ(got, c.codepoints);
    EXPECT_EQ(positions, c.positions);
  }
}

// Zero is also what a real nul decodes to, so only an unmoved pos marks the end.
TEST(Utf8Test, AtTheEndReturnsZeroAndStays) {
  const std::string text = "\xC3\xA9";
  size_t pos = 2;
  EXPECT_EQ(NextCodepoint(text, pos), 0u);
  EXPECT_EQ(pos, 2u);
  // Catches an end check that tests only for pos equal to the size.
  pos = 7;  // past the end
  EXPECT_EQ(NextCodepoint(text, pos), 0u);
  EXPECT_EQ(pos, 7u);
}

}  // namespace
}  // namespace pp
