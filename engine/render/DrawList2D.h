// Screen-space triangles for the UI, in screen pixels with the origin at the bottom-left.
// The UI fills it each rendered frame; the backend draws it after the 3D pass of its camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {

class Picture2D;
class Texture;

struct Vertex2D {
  Vec2 position;  // screen pixels
  Vec2 uv;
  uint32_t rgba;  // packed as Color::ToRgba8
};

enum class Fill2D : uint8_t {
  Textured,  // texture colour times vertex colour (no texture: plain vertex colour)
  Sdf,       // R8 signed-distance texture: coverage from the distance, times vertex colour
  Picture,   // a Picture2D's kept coverage, times vertex colour (texture is null)
};

struct DrawCommand2D {
  const Texture* texture = nullptr;
  Fill2D fill = Fill2D::Textured;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Rect clip{0, 0, 0, 0};  // width 0: no clipping
  const Picture2D* picture = nullptr;  // Fill2D::Picture only
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Appends a quad given corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Vec2 p[4], const Vec2 uv[4], uint32_t rgba, const Texture* texture,
               Fill2D fill = Fill2D::Textured, Rect clip = {});
  // Appends a quad showing the whole picture (texture coordinates 0 to 1), tinted by rgba.
  void AddPicture(const Vec2 p[4], uint32_t rgba, const Picture2D* picture);

  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;  // consecutive quads of one texture and fill share one
};

inline void DrawList2D::AddQuad(const Vec2 p[4], const Vec2 uv[4], uint32_t rgba,
                                const Texture* texture, Fill2D fill, Rect clip) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], rgba});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  const bool sameClip = !commands.empty() && commands.back().clip.x == clip.x &&
                        commands.back().clip.y == clip.y && commands.back().clip.width == clip.width &&
                        commands.back().clip.height == clip.height;
  if (!commands.empty() && commands.back().texture == texture && commands.back().fill == fill &&
      fill != Fill2D::Picture && sameClip) {
    commands.back().indexCount += 6;
  } else {
    commands.push_back({texture, fill, static_cast<uint32_t>(indices.size() - 6), 6, clip});
  }
}

inline void DrawList2D::AddPicture(const Vec2 p[4], uint32_t rgba, const Picture2D* picture) {
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddQuad(p, uv, rgba, nullptr, Fill2D::Picture);  // a command of its own
  commands.back().picture = picture;
}

}  // namespace pp
