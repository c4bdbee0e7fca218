// Every character the game's texts use, until the game's own text tables exist: the letters of
// its seven languages (both cases), the no-break space, typographic marks, digits and ASCII
// punctuation.
#pragma once

#include <string>
#include <vector>

namespace pp {

const std::vector<std::string>& CoverageTexts();

}  // namespace pp
