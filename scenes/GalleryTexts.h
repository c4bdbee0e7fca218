// Sample texts for the UI gallery and the font's glyph check: one in each of the game's seven
// languages (English, Lithuanian, Russian, Spanish, Portuguese, German, French, in that order),
// each using its language's special letters, then one with no-break spaces (U+00A0) and one with
// a typographic apostrophe (U+2019). All UTF-8.
#pragma once

#include <string>
#include <vector>

namespace pp {

const std::vector<std::string>& GalleryTexts();  // built on first use, never changes

}  // namespace pp
