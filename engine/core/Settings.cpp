/*
 * Fills a table of text settings from "key = value" lines and answers lookups with a caller's
 * fallback. LoadFile reads the file whole and hands it to LoadText, which stores each good line
 * through Set. A malformed line is skipped without undoing the others, and a missing file counts
 * as a successful read.
 */
#include "engine/core/Settings.h"

#include "engine/core/FileRead.h"

namespace pp {
namespace {

std::string_view Trim(std::string_view s) {
  // Including \r lets files with Windows line endings parse the same way.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

Settings::FileLoad Settings::LoadFile(const std::string& path, std::string* error) {
  std::string text, why;
  switch (ReadRegularFile(path, kMaxFileBytes, text, why)) {
    case FileRead::Missing: return FileLoad::Read;  // every setting keeps its default
    case FileRead::Refused:
      if (error) *error = "the settings file " + Quoted(path) + " is " + why + "; it is not read";
      return FileLoad::Refused;
    case FileRead::Read: break;
  }
  return LoadText(text, path, error) ? FileLoad::Read : FileLoad::SkippedLines;
}

bool Settings::LoadText(std::string_view text, std::string_view origin, std::string* error) {
  bool ok = true;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto eq = line.find('=');
    // An empty key stands for both a line without "=" and one like "= 5".
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
    if (key.empty()) {
      // Only the first bad line is reported; later ones leave the message alone.
      if (ok && error) {
        *error = std::string(origin) + ":" + std::to_string(lineNumber) +
                 ": expected \"key = value\", skipped";
      }
      ok = false;
      continue;
    }
    // Only the first "=" splits, so "a = b = c" stores "b = c" under "a". A repeated key keeps its
    // last value.
    Set(key, Trim(line.substr(eq + 1)));
  }
  return ok;
}

void Settings::Set(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::string(value));
  else
    it->second = std::string(value);
}

// May return a reference to fallback itself, so fallback must live as long as the result is used.
const std::string& Settings::Get(std::string_view key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace pp
