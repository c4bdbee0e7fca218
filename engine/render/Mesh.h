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
  // The normals packed as a GPU takes them (PackNormal), a third of the memory, in place of
  // `normals` (then empty) in a mesh kept for long: see PackNormals. Readers use normalAt.
  std::vector<uint32_t> packedNormals;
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
  // Moves the mesh by transform in place, exactly as appending it to an empty mesh would;
  // call MarkChanged when done.
  void Transform(const Mat4& transform);
  void Clear();  // no vertices; call MarkChanged when done
  // Moves the normals into packedNormals (10 bits a component, what a GPU is given anyway);
  // Append, Validate and the renderers read either form.
  void PackNormals();
  Vec3 normalAt(size_t vertex) const;  // unit length, from whichever form the mesh holds
  // A unit normal as three signed 10-bit fractions (x lowest), the GL_INT_2_10_10_10_REV layout.
  static uint32_t PackNormal(const Vec3& n);
  static Vec3 UnpackNormal(uint32_t packed);  // unit length again (0,1,0 for a zero vector)
  // Frees the arrays, keeping the counts, bounds and version (so a GPU copy stays current).
  void ReleaseArrays();

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  bool released_ = false;
  size_t releasedVertices_ = 0, releasedTriangles_ = 0;
};

}  // namespace pp
