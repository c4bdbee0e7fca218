// The game's settings file: "key = value" lines, '#' starting a comment line. Values the file does
// not give fall back to the defaults the caller passes; the game runs on defaults alone.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace pp {

class Settings {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;  // a few dozen short lines are expected

  enum class FileLoad {
    Read,          // every line read (or no file there: every setting keeps its default)
    SkippedLines,  // read, but a line that is not "key = value" was skipped and named in `error`
    Refused,       // a FIFO, a device, a folder, unreadable or too large: nothing read; `error` tells
  };
  // Reads the file whole, through ReadRegularFile.
  FileLoad LoadFile(const std::string& path, std::string* error);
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
