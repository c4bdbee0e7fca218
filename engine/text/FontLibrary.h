// The game's fonts, loaded once at start: DejaVu Sans, regular and bold.
#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace pp {

class FontLibrary {
 public:
  static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu/";

  // DejaVuSans.ttf and DejaVuSans-Bold.ttf from kDefaultFolder; null, with a message naming the
  // package to install, when either is missing or unreadable.
  static std::unique_ptr<FontLibrary> LoadDefault();
  // The same from the given files.
  static std::unique_ptr<FontLibrary> Load(const std::string& regularPath,
                                           const std::string& boldPath);

  Font* regular() { return regular_.get(); }
  Font* bold() { return bold_.get(); }

 private:
  FontLibrary(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold);

  std::unique_ptr<Font> regular_;
  std::unique_ptr<Font> bold_;
};

}  // namespace pp
