// UTF-8 decoding for laying out text: strict, so a stray byte shows as one replacement mark.
#include <cstdint>

#include "engine/text/Font.h"

namespace pp {

char32_t NextCodepoint(std::string_view text, size_t& pos) {
  constexpr char32_t kReplacement = 0xFFFD;
  if (pos >= text.size()) return 0;  // the end: pos stays
  const auto lead = static_cast<uint8_t>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;  // a shorter sequence could have said it: overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, smallest = 0x10000;
  } else {  // a continuation byte out of place, or 0xF8..0xFF
    ++pos;
    return kReplacement;
  }
  if (text.size() - pos < static_cast<size_t>(length)) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<uint8_t>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return cp;
}

}  // namespace pp
