// Packs named pictures into one PNG atlas and writes its table beside it.
//
// The table is plain text, one line each, fields separated by single spaces:
//
//   padpilot-sprites 1                  the format and its version, always the first line
//   texture WIDTH HEIGHT                the atlas PNG's size in pixels
//   sprite NAME X Y W H L B R T         one per picture, in the order they were added
//
// X Y is the picture's top-left pixel in the PNG (rows counted from the top), W H its size, and
// L B R T its nine-slice insets in pixels (left, bottom, right, top; all 0 when not sliced).
// Names hold no spaces. Lines starting with '#' are comments.
//
// Pictures are packed on shelves, tallest first, each inside a padding ring filled with its own
// edge pixels so that filtering never reads a neighbour. Pixels are straight alpha; transparent
// pixels take the colour of their painted neighbours, so linear filtering shows no dark fringes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {
namespace build {

class AtlasWriter {
 public:
  explicit AtlasWriter(int padding = 2) : padding_(padding) {}

  // A copy of straight-alpha RGBA8 rows; throws std::invalid_argument for an empty, spaced or
  // repeated name, a size that does not match the pixels, or a border wider than the picture.
  void Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
           Vec4 border = {0, 0, 0, 0});
  // Packs into the smallest power-of-two-wide texture (at most maxSize a side) and writes both
  // files; throws std::runtime_error when they cannot be packed or written.
  void Write(const std::string& pngPath, const std::string& tablePath, int maxSize = 4096);

 private:
  struct Entry {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Vec4 border;
    int x = 0, y = 0;
  };
  int PackedHeight(int width, std::vector<Entry>& entries) const;  // 0: does not fit that width

  int padding_;
  std::vector<Entry> entries_;
};

}  // namespace build
}  // namespace pp
