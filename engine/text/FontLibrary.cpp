/*
 * Loads a regular and a bold font as a pair, so a library exists only when both did load.
 * LoadDefault passes its two file names through Load and adds an install hint on stderr when that
 * returns null.
 */
#include "engine/text/FontLibrary.h"

#include <cstdio>
#include <utility>

namespace pp {

FontLibrary::FontLibrary(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

std::unique_ptr<FontLibrary> FontLibrary::LoadDefault() {
  const std::string folder = kDefaultFolder;
  auto fonts = Load(folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf");
  if (!fonts) {
    std::fprintf(stderr,
                 "fonts: the game's text is drawn with DejaVu Sans from %s; install the package "
                 "fonts-dejavu-core\n",
                 kDefaultFolder);
  }
  return fonts;
}

std::unique_ptr<FontLibrary> FontLibrary::Load(const std::string& regularPath,
                                               const std::string& boldPath) {
  std::unique_ptr<Font> regular = Font::Load(regularPath);  // each tells what went wrong
  // Tried even if the regular font failed, so one run reports every file that is wrong.
  std::unique_ptr<Font> bold = Font::Load(boldPath);
  if (!regular || !bold) return nullptr;
  return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(regular), std::move(bold)));
}

}  // namespace pp
