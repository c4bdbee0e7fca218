/*
 * Trims the text, takes at most one sign, then gathers digits in 64 bits so that the 32-bit range
 * is judged after the sign is applied; the output is written only on success.
 */
#include "menu/YearText.h"

#include <cctype>
#include <cstdint>

namespace pp {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ParseYearText(std::string_view s, int& out) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // The extra one admits 2147483648, which fits once negated; without a minus the range test
    // below refuses it.
    if (value > int64_t{INT32_MAX} + 1) return false;  // past 32 bits whatever follows
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace pp
