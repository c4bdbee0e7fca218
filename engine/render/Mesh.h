// Triangles in CPU memory: positions, normals, packed vertex colours and indices. The renderer
// uploads a mesh the first time it draws it and again whenever its version moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace pp {

class Mesh {
 public:
  // One entry per vertex in each of the first three; three indices per triangle. A front face is
  // clockwise by the right-hand rule (the world is left-handed), so cross(b - a, c - a) points
  // into the surface.
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<uint32_t> colors;  // packed as Color::ToRgba8
  std::vector<uint32_t> indices;
  // Set when nothing but drawing reads the arrays: a renderer that keeps its own copy of the mesh
  // (a GPU buffer) may then free them once it has it (ReleaseArrays).
  bool drawOnly = false;

  size_t vertexCount() const { return released_ ? releasedVertices_ : positions.size(); }
  size_t triangleCount() const { return released_ ? releasedTriangles_ : indices.size() / 3; }
  bool released() const { return released_; }  // the arrays were freed; counts and bounds stay
  const Bounds& bounds() const { return bounds_; }
  uint64_t version() const { return version_; }

  void MarkChanged();  // after editing the arrays: bounds recomputed, the GPU copy refreshed
  bool Validate(std::string* why = nullptr) const;  // array sizes agree, indices in range

  // Adds another mesh moved by transform (mirroring flips the winding back) with its colours
  // multiplied by tint; call MarkChanged when done appending.
  void Append(const Mesh& other, const Mat4& transform, const Color& tint = Color::White());
  void Clear();  // no vertices; call MarkChanged when done
  // Frees the arrays, keeping the counts, bounds and version (so a GPU copy stays current).
  void ReleaseArrays();

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  bool released_ = false;
  size_t releasedVertices_ = 0, releasedTriangles_ = 0;
};

}  // namespace pp
