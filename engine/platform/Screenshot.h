// The last rendered frame read back from the backend and written out as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

class RenderBackend;

class Screenshot {
 public:
  // Reads the backend's finished image (before the buffers are swapped); false when it has none.
  bool Capture(RenderBackend& backend);
  bool captured() const { return width_ > 0 && height_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }  // top row first

  // Writes the captured image to `path` through a temporary file beside it, so a failed write
  // never leaves half a picture; false with one line in `error`.
  bool Save(const std::string& path, std::string& error) const;

  // Writes any RGBA image (top row first) the same way.
  static bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height,
                       std::string& error);

 private:
  std::vector<uint8_t> rgba_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace pp
