// A picture in memory that the renderer uploads when it changes. Made in code: sprites, glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pp {

class Texture {
 public:
  enum class Format { Rgba8, R8 };  // R8: one channel, e.g. signed-distance glyphs

  Texture(int width, int height, Format format);

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t* mutablePixels() { return pixels_.data(); }  // call MarkChanged after writing
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }  // the backend re-uploads when this moves
  bool linearFilter = true;

  // Backend bookkeeping: the GPU object and the version it holds.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;

 private:
  int width_;
  int height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

inline Texture::Texture(int width, int height, Format format)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<size_t>(width) * height * (format == Format::Rgba8 ? 4 : 1), 0) {}

}  // namespace pp
