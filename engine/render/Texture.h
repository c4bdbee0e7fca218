// A picture in memory that the renderer uploads when it changes. Made in code: sprites, glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
  const uint8_t* pixels() const { return pixels_.data(); }  // null once released
  uint8_t* mutablePixels() { return pixels_.data(); }  // call MarkChanged after writing
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }  // the backend re-uploads when this moves
  bool linearFilter = true;
  // Set when nothing but drawing reads the pixels and they never change again: a renderer that
  // keeps its own copy (a GPU texture) may then free them once it has it (ReleasePixels).
  bool drawOnly = false;
  bool released() const { return released_; }  // the pixels were freed; size and version stay
  void ReleasePixels();  // frees the pixels, keeping the size, format and version

  // Backend bookkeeping: the GPU object and the version it holds.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;
  // Expires with the texture (its copies share it), so a backend can delete its GPU copy.
  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  int width_;
  int height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  bool released_ = false;
  std::shared_ptr<const void> life_ = std::make_shared<const char>(0);
};

inline Texture::Texture(int width, int height, Format format)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<size_t>(width) * height * (format == Format::Rgba8 ? 4 : 1), 0) {}

inline void Texture::ReleasePixels() {
  released_ = true;
  std::vector<uint8_t>().swap(pixels_);
}

}  // namespace pp
