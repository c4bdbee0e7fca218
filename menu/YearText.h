// The year of birth as the player typed it.
#pragma once

#include <string_view>

namespace pp {

// A decimal integer with an optional sign and white space around it; false for anything else,
// including a number that does not fit in 32 bits.
bool ParseYearText(std::string_view text, int& year);

}  // namespace pp
