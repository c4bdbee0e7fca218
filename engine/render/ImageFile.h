// Pictures the game ships as PNG files (made at build time), decoded with stb_image into
// straight-alpha RGBA8 rows, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

inline constexpr size_t kMaxImageFileBytes = size_t{32} << 20;  // far above any picture of ours
inline constexpr int kMaxImageSide = 8192;                      // pixels

// Decodes PNG bytes; false with `why` (a short clause) when they are not a PNG that decodes or
// the picture is larger than kMaxImageSide on a side.
bool DecodePng(const void* data, size_t size, Pixels& out, std::string& why);
// Reads and decodes a PNG file; false with `why` saying what is wrong, the file's name quoted
// in it ("'/x/sprites.png' is missing"), so a caller can print it as it stands.
bool LoadPng(const std::string& path, Pixels& out, std::string& why);

}  // namespace pp
