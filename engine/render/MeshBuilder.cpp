/*
 * Generates triangle meshes by pushing vertices, then indices that refer to them. Sizes and counts
 * first go through Positive and AtLeast, so later code can divide by them. The overloads filling a
 * caller's mesh clear it and stop short of MarkChanged; those returning a Mesh wrap them and call
 * Finish, which sets the bounds. Both Heightmap overloads reduce their input to one height per
 * grid point and share Grid. Hard edges are repeated positions with different normals, so vertices
 * must not be merged by position alone.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <cstdio>

namespace pp {
namespace MeshBuilder {

namespace {

// Zero, negatives, NaN and infinity all give the fallback, not the nearest valid value: a box
// width of -3 becomes 1.
float Positive(float v, float fallback, const char* what) {
  if (std::isfinite(v) && v > 0.0f) return v;
  std::fprintf(stderr, "MeshBuilder: %s must be finite and > 0 (got %g); using %g\n", what, v,
               fallback);
  return fallback;
}

int AtLeast(int v, int least, const char* what) {
  if (v >= least) return v;
  std::fprintf(stderr, "MeshBuilder: %s must be at least %d (got %d); using %d\n", what, least, v,
               least);
  return least;
}

uint32_t Push(Mesh& m, const Vec3& p, const Vec3& n, uint32_t rgba) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.colors.push_back(rgba);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// A rectangle around centre facing n; u and v are half-edge vectors with cross(u, v) along -n,
// which makes (c-u-v, c+u-v, c+u+v) a front face in the left-handed world.
void Quad(Mesh& m, const Vec3& c, const Vec3& n, const Vec3& u, const Vec3& v, uint32_t rgba) {
  const uint32_t a = Push(m, c - u - v, n, rgba);
  const uint32_t b = Push(m, c + u - v, n, rgba);
  const uint32_t d = Push(m, c + u + v, n, rgba);
  const uint32_t e = Push(m, c - u + v, n, rgba);
  Triangle(m, a, b, d);
  Triangle(m, a, d, e);
}

// The flat disc at height y of a round shape; facing +y (top) or -y (bottom).
void Cap(Mesh& m, float radius, float y, int segments, bool top, uint32_t rgba) {
  // The cap pushes its own centre and rim instead of sharing the side's vertices, because its
  // normal is vertical and theirs are not.
  const Vec3 n(0, top ? 1.0f : -1.0f, 0);
  const uint32_t centre = Push(m, {0, y, 0}, n, rgba);
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Push(m, {radius * std::cos(a), y, radius * std::sin(a)}, n, rgba);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t r0 = first + static_cast<uint32_t>(i);
    const uint32_t r1 = first + static_cast<uint32_t>((i + 1) % segments);
    // Angles run from +x toward +z, so (centre, r0, r1) has its cross product along -y, into a top
    // face; the bottom swaps two corners to get +y.
    if (top) {
      Triangle(m, centre, r0, r1);
    } else {
      Triangle(m, centre, r1, r0);
    }
  }
}

void Finish(Mesh& m) { m.MarkChanged(); }

}  // namespace

void Box(Mesh& m, const Vec3& size, const Color& color) {
  const Vec3 h(Positive(size.x, 1.0f, "box width") * 0.5f,
               Positive(size.y, 1.0f, "box height") * 0.5f,
               Positive(size.z, 1.0f, "box depth") * 0.5f);
  const uint32_t rgba = color.ToRgba8();
  m.Clear();
  // Six faces of 4 vertices and 2 triangles: 24 vertices, 36 indices.
  m.positions.reserve(24);
  m.normals.reserve(24);
  m.colors.reserve(24);
  m.indices.reserve(36);
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  for (float s : {1.0f, -1.0f}) {  // v = cross(u, n) keeps every face clockwise from outside
    Quad(m, x * h.x * s, x * s, z * h.z, glm::cross(z, x * s) * h.y, rgba);
    Quad(m, y * h.y * s, y * s, x * h.x, glm::cross(x, y * s) * h.z, rgba);
    Quad(m, z * h.z * s, z * s, x * h.x, glm::cross(x, z * s) * h.y, rgba);
  }
}

Mesh Box(const Vec3& size, const Color& color) {
  Mesh m;
  Box(m, size, color);
  Finish(m);
  return m;
}

void Cylinder(Mesh& m, float radius, float height, int segments, const Color& color) {
  radius = Positive(radius, 0.5f, "cylinder radius");
  height = Positive(height, 1.0f, "cylinder height");
  segments = AtLeast(segments, 3, "cylinder segments");
  const uint32_t rgba = color.ToRgba8();
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  m.Clear();
  for (int i = 0; i <= segments; ++i) {  // the seam repeats so each column has its own pair
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 n(std::cos(a), 0, std::sin(a));
    Push(m, {n.x * radius, y0, n.z * radius}, n, rgba);
    Push(m, {n.x * radius, y1, n.z * radius}, n, rgba);
  }
  for (int i = 0; i < segments; ++i) {
    // Column i owns vertices 2i (bottom) and 2i + 1 (top). That holds because the side starts at
    // vertex 0, so Clear must come before it and the caps after. With 3 segments the last quad
    // uses 4, 5, 6 and 7, ending on the repeated column.
    const auto b0 = static_cast<uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Triangle(m, b0, b1, t1);
    Triangle(m, b0, t1, t0);
  }
  Cap(m, radius, y1, segments, true, rgba);
  Cap(m, radius, y0, segments, false, rgba);
}

Mesh Cylinder(float radius, float height, int segments, const Color& color) {
  Mesh m;
  Cylinder(m, radius, height, segments, color);
  Finish(m);
  return m;
}

void Cone(Mesh& m, float radius, float height, int segments, const Color& color) {
  radius = Positive(radius, 0.5f, "cone radius");
  height = Positive(height, 1.0f, "cone height");
  segments = AtLeast(segments, 3, "cone segments");
  const uint32_t rgba = color.ToRgba8();
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  // The side moves inward by radius while rising by height, so (height, radius) is perpendicular
  // to it. Radius 3 and height 4 at angle 0 give (0.8, 0.6, 0), whose dot product with the edge
  // (-3, 4, 0) is 0.
  auto slopeNormal = [&](float a) {
    return glm::normalize(Vec3(height * std::cos(a), radius, height * std::sin(a)));
  };
  m.Clear();
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Push(m, {radius * std::cos(a), y0, radius * std::sin(a)}, slopeNormal(a), rgba);
  }
  for (int i = 0; i < segments; ++i) {  // one apex per side, its normal halfway round
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    // The ring was pushed first, so i and i + 1 are its indices and the apexes follow. The
    // repeated last ring point makes a wrap unnecessary.
    const uint32_t apex = Push(m, {0, y1, 0}, slopeNormal(a), rgba);
    Triangle(m, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), apex);
  }
  Cap(m, radius, y0, segments, false, rgba);
}

Mesh Cone(float radius, float height, int segments, const Color& color) {
  Mesh m;
  Cone(m, radius, height, segments, color);
  Finish(m);
  return m;
}

void Plane(Mesh& m, float width, float depth, const Color& color) {
  width = Positive(width, 1.0f, "plane width");
  depth = Positive(depth, 1.0f, "plane depth");
  m.Clear();
  Quad(m, {0, 0, 0}, {0, 1, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, color.ToRgba8());
}

Mesh Plane(float width, float depth, const Color& color) {
  Mesh m;
  Plane(m, width, depth, color);
  Finish(m);
  return m;
}

namespace {

// Needs at least one cell each way: the spacing divides by the counts, and a slope needs two
// different points per axis. sample runs once per vertex, x fastest, before any colour is asked
// for.
Mesh Grid(float width, float depth, int cellsX, int cellsZ,
          const std::function<float(int i, int j)>& sample, const ColorFunction& color) {
  const int nx = cellsX + 1, nz = cellsZ + 1;
  const float dx = width / static_cast<float>(cellsX), dz = depth / static_cast<float>(cellsZ);
  Mesh m;
  const auto count = static_cast<size_t>(nx) * static_cast<size_t>(nz);
  m.positions.resize(count);
  m.normals.resize(count);
  m.colors.resize(count);
  auto at = [&](int i, int j) {
    return static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i);
  };
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      m.positions[at(i, j)] = {-width * 0.5f + dx * static_cast<float>(i), sample(i, j),
                               -depth * 0.5f + dz * static_cast<float>(j)};
    }
  }
  // A second pass, since each normal reads neighbouring heights that the first pass must already
  // have written.
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {  // central differences, one-sided at the edges
      const int i0 = i > 0 ? i - 1 : i, i1 = i < nx - 1 ? i + 1 : i;
      const int j0 = j > 0 ? j - 1 : j, j1 = j < nz - 1 ? j + 1 : j;
      // Dividing by i1 - i0 covers both cases, 2 inside and 1 at an edge. Heights 0, 1, 2 at
      // spacing 1 give (2 - 0) / 2 = 1 in the middle and (1 - 0) / 1 = 1 at the left edge.
      const float slopeX = (m.positions[at(i1, j)].y - m.positions[at(i0, j)].y) /
                           (dx * static_cast<float>(i1 - i0));
      const float slopeZ = (m.positions[at(i, j1)].y - m.positions[at(i, j0)].y) /
                           (dz * static_cast<float>(j1 - j0));
      const size_t k = at(i, j);
      // A surface y = f(x, z) has the upward normal (-df/dx, 1, -df/dz); the fixed 1 means
      // normalize is not handed a zero vector.
      m.normals[k] = glm::normalize(Vec3(-slopeX, 1.0f, -slopeZ));
      m.colors[k] = (color ? color(m.positions[k], m.normals[k]) : Color::White()).ToRgba8();
    }
  }
  m.indices.reserve(static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ) * 6);
  for (int j = 0; j < cellsZ; ++j) {
    for (int i = 0; i < cellsX; ++i) {
      const auto a = static_cast<uint32_t>(at(i, j)), b = static_cast<uint32_t>(at(i + 1, j));
      const auto c = static_cast<uint32_t>(at(i + 1, j + 1)),
                 d = static_cast<uint32_t>(at(i, j + 1));
      Triangle(m, a, b, c);
      Triangle(m, a, c, d);
    }
  }
  Finish(m);
  return m;
}

}  // namespace

Mesh Heightmap(float width, float depth, int cellsX, int cellsZ, const HeightFunction& height,
               const ColorFunction& color) {
  width = Positive(width, 1.0f, "heightmap width");
  depth = Positive(depth, 1.0f, "heightmap depth");
  cellsX = AtLeast(cellsX, 1, "heightmap cells along x");
  cellsZ = AtLeast(cellsZ, 1, "heightmap cells along z");
  // Repeats Grid's spacing so that height is asked at the same x and z the vertex will get.
  const float dx = width / static_cast<float>(cellsX), dz = depth / static_cast<float>(cellsZ);
  return Grid(
      width, depth, cellsX, cellsZ,
      [&](int i, int j) {
        // An empty function gives flat ground. A NaN or infinite height becomes 0, since it would
        // otherwise spread into the neighbours' normals.
        if (!height) return 0.0f;
        const float h = height(-width * 0.5f + dx * static_cast<float>(i),
                               -depth * 0.5f + dz * static_cast<float>(j));
        return std::isfinite(h) ? h : 0.0f;
      },
      color);
}

Mesh Heightmap(float width, float depth, int cellsX, int cellsZ, const std::vector<float>& samples,
               const ColorFunction& color) {
  width = Positive(width, 1.0f, "heightmap width");
  depth = Positive(depth, 1.0f, "heightmap depth");
  cellsX = AtLeast(cellsX, 1, "heightmap cells along x");
  cellsZ = AtLeast(cellsZ, 1, "heightmap cells along z");
  // Counted after clamping: 2 by 1 cells need 3 * 2 = 6 samples, and a request for 0 cells along x
  // is measured as 1.
  const size_t expected = static_cast<size_t>(cellsX + 1) * static_cast<size_t>(cellsZ + 1);
  const bool usable = samples.size() == expected;
  if (!usable) {
    std::fprintf(stderr,
                 "MeshBuilder: heightmap needs %zu samples for %dx%d cells (got %zu); flat\n",
                 expected, cellsX, cellsZ, samples.size());
  }
  return Grid(
      width, depth, cellsX, cellsZ,
      [&](int i, int j) {
        // This test also keeps the index below in range: with a wrong count, samples is not read
        // at all.
        if (!usable) return 0.0f;
        const float h = samples[static_cast<size_t>(j) * static_cast<size_t>(cellsX + 1) +
                                static_cast<size_t>(i)];
        return std::isfinite(h) ? h : 0.0f;
      },
      color);
}

// Sums the sizes first to reserve room, then appends in list order. Appending leaves the bounds
// stale, so Finish runs once at the end. Parts without a mesh are skipped, and an empty list gives
// an empty finished mesh. The mesh pointers are borrowed for this call.
Mesh Merge(const std::vector<Part>& parts) {
  Mesh m;
  size_t vertices = 0, indices = 0;
  for (const Part& p : parts) {
    if (!p.mesh) continue;
    vertices += p.mesh->vertexCount();
    indices += p.mesh->indices.size();
  }
  m.positions.reserve(vertices);
  m.normals.reserve(vertices);
  m.colors.reserve(vertices);
  m.indices.reserve(indices);
  for (const Part& p : parts) {
    if (p.mesh) m.Append(*p.mesh, p.transform, p.tint);
  }
  Finish(m);
  return m;
}

}  // namespace MeshBuilder
}  // namespace pp
