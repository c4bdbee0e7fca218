// The game's settings file: "key = value" lines, '#' starting a comment line. Values the file does
// not give fall back to the defaults the caller passes; the game runs on defaults alone.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pp {

class Settings {
 public:
  // Reads the file; a missing file is no error (returns true, nothing set). A line that is not
  // "key = value" is skipped and named in `error` (file and line), and false is returned.
  bool LoadFile(const std::string& path, std::string* error);
  // Reads settings from text, as LoadFile does; `origin` names the text in errors.
  bool LoadText(std::string_view text, std::string_view origin, std::string* error);
  // Sets one value, replacing the file's.
  void Set(std::string_view key, std::string_view value);
  // The value of the key, or `fallback` when it was not set.
  const std::string& Get(std::string_view key, const std::string& fallback) const;
  // Whether the key was set.
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace pp
