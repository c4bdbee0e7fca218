// A 2D picture that a backend draws once from a list of its own, keeps as a texture and shows as
// one quad until the list changes: a text's glyphs are drawn once, not every frame. The list is
// drawn in white onto transparent black and only coverage is kept, so the quad's colour tints it
// (a text that only fades or changes colour is not drawn again).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/DrawList2D.h"

namespace pp {

class Picture2D {
 public:
  int width() const { return width_; }    // pixels
  int height() const { return height_; }
  const DrawList2D& content() const { return content_; }  // in its pixels, origin bottom-left
  uint64_t version() const { return version_; }  // a backend draws the picture again when it moves

  // Takes the list drawn into a picture of that size (swapping it into place, so the caller's
  // storage is reused); moves the version only when the picture would look different: the same
  // triangles within a 256th of a pixel, the same texture coordinates and textures.
  bool Set(int width, int height, DrawList2D& content) {
    if (width == width_ && height == height_ && Same(content, content_)) return false;
    width_ = width;
    height_ = height;
    std::swap(content_.vertices, content.vertices);
    std::swap(content_.indices, content.indices);
    std::swap(content_.commands, content.commands);
    ++version_;
    return true;
  }

  // Backend bookkeeping: its GPU texture, the version that holds, and which backend made it.
  uint32_t gpuHandle = 0;
  uint64_t gpuVersion = 0;
  uint64_t gpuBackend = 0;
  // Expires with the picture, so a backend can delete its GPU copy.
  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  static bool Same(const DrawList2D& a, const DrawList2D& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.commands.size() != b.commands.size()) {
      return false;
    }
    for (size_t i = 0; i < a.commands.size(); ++i) {
      const DrawCommand2D &x = a.commands[i], &y = b.commands[i];
      if (x.texture != y.texture || x.fill != y.fill || x.firstIndex != y.firstIndex ||
          x.indexCount != y.indexCount) {
        return false;
      }
    }
    constexpr float kNear = 1.0f / 256.0f;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      const Vertex2D &x = a.vertices[i], &y = b.vertices[i];
      if (std::fabs(x.position.x - y.position.x) > kNear ||
          std::fabs(x.position.y - y.position.y) > kNear || !(x.uv == y.uv) || x.rgba != y.rgba) {
        return false;
      }
    }
    return true;
  }

  int width_ = 0, height_ = 0;
  DrawList2D content_;
  uint64_t version_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<const char>(0);
};

}  // namespace pp
