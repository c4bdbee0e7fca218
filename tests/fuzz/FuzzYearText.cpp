// libFuzzer: the typed year of birth. Parsing never crashes, and it accepts exactly the texts
// that are white space, an optional sign, decimal digits and white space, with a value that fits
// in 32 bits, giving that value.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "menu/YearText.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The same rule, written the long way round.
bool Reference(std::string_view s, long long& value) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string t(s.substr(b, e - b));
  size_t digits = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (digits == t.size()) return false;
  for (size_t i = digits; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  while (digits + 1 < t.size() && t[digits] == '0') t.erase(digits, 1);  // leading zeros
  if (t.size() - digits > 11) return false;                              // far past 32 bits
  value = std::stoll(t);
  return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int year = 12345;
  long long expected = 0;
  const bool ok = pp::ParseYearText(text, year);
  Check(ok == Reference(text, expected));
  if (ok) Check(year == expected);
  return 0;
}
