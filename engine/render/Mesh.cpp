/*
 * Builds and edits triangle meshes held as parallel arrays of positions, normals and colours, plus
 * an index list. Normals live in one of two forms, plain vectors or packed words, and editing
 * turns packed ones back into plain. Append and Transform validate their input first, then move
 * vertices and keep the winding right under mirroring. They leave the bounds and version alone, so
 * MarkChanged has to follow a round of edits. ReleaseArrays drops the arrays but keeps their
 * counts.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace pp {

namespace {

// Scales each 8-bit channel by its tint, clamps to 0..255 and rounds: 200 at 0.5 gives 100, while
// 255 at 1.5 gives 382.5 and is held at 255. Without the clamp a bright channel would spill into
// the next one's bits.
uint32_t MultiplyPacked(uint32_t rgba, const Color& tint) {
  auto channel = [&](int shift, float t) {
    const float v = static_cast<float>((rgba >> shift) & 0xFFu) * t;
    const float c = v < 0 ? 0 : (v > 255.0f ? 255.0f : v);
    return static_cast<uint32_t>(c + 0.5f) << shift;
  };
  return channel(0, tint.r) | channel(8, tint.g) | channel(16, tint.b) | channel(24, tint.a);
}

// Room for extra more elements; grows at least by half, so appending many small meshes one after
// another copies the arrays a few times in all, not once per append.
template <typename T>
void ReserveFor(std::vector<T>& v, size_t extra) {
  const size_t needed = v.size() + extra;
  // With a capacity of 100, needing 110 reserves 150, while needing 400 reserves exactly 400.
  if (needed > v.capacity()) v.reserve(std::max(needed, v.capacity() + v.capacity() / 2));
}

}  // namespace

void Mesh::MarkChanged() {
  ++version_;
  released_ = false;  // the arrays are the mesh again
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vec3 lo = positions[0], hi = positions[0];  // Bounds::Encapsulate's comparisons, unrolled
  for (const Vec3& p : positions) {
    lo.x = p.x < lo.x ? p.x : lo.x;
    lo.y = p.y < lo.y ? p.y : lo.y;
    lo.z = p.z < lo.z ? p.z : lo.z;
    hi.x = hi.x < p.x ? p.x : hi.x;
    hi.y = hi.y < p.y ? p.y : hi.y;
    hi.z = hi.z < p.z ? p.z : hi.z;
  }
  bounds_ = {lo, hi};
}

bool Mesh::Validate(std::string* why) const {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // Just one normal form may be filled; with both present the mesh is refused even if the counts
  // match.
  const size_t normalCount = packedNormals.empty() ? normals.size() : packedNormals.size();
  if (normalCount != positions.size() || (!packedNormals.empty() && !normals.empty())) {
    return fail("normals and positions differ in count");
  }
  if (colors.size() != positions.size()) return fail("colours and positions differ in count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of three");
  uint32_t highest = 0;  // one comparison at the end: the loop vectorises
  for (uint32_t i : indices) highest = std::max(highest, i);
  // The empty test matters: with no vertices and no indices, highest is 0 and would wrongly count
  // as past the end.
  if (!indices.empty() && highest >= positions.size()) {
    return fail("an index is past the last vertex");
  }
  return true;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, const Color& tint) {
  std::string why;
  if (!other.Validate(&why)) {
    std::fprintf(stderr, "Mesh: cannot append a malformed mesh (%s); skipped\n", why.c_str());
    return;
  }
  // Appended indices shift by the vertices already here: with 5 present, index 2 becomes 7.
  const auto base = static_cast<uint32_t>(positions.size());
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
  // stretching x by 2 takes (1,1,0) to (0.5,1,0) before normalising.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  const bool white = tint == Color::White();
  if (!packedNormals.empty()) {  // appended to: the plain form again (a mesh still being built)
    normals.resize(packedNormals.size());
    for (size_t i = 0; i < normals.size(); ++i) normals[i] = UnpackNormal(packedNormals[i]);
    // Swapping with a temporary frees the memory, which clear() would keep. The packed form must
    // end up empty, or Validate would find both.
    std::vector<uint32_t>().swap(packedNormals);
  }

  const size_t count = other.positions.size();
  ReserveFor(positions, count);
  ReserveFor(normals, count);
  ReserveFor(colors, count);
  ReserveFor(indices, other.indices.size());
  positions.resize(base + count);
  normals.resize(base + count);
  colors.resize(base + count);
  // Taken after the resizes, since growing a vector can move its storage.
  Vec3* const outPositions = positions.data() + base;
  Vec3* const outNormals = normals.data() + base;
  uint32_t* const outColors = colors.data() + base;
  const bool packed = !other.packedNormals.empty();
  for (size_t i = 0; i < count; ++i) {
    outPositions[i] = Vec3(transform * Vec4(other.positions[i], 1.0f));
    const Vec3 n = normalMatrix * (packed ? UnpackNormal(other.packedNormals[i]) : other.normals[i]);
    const float len = glm::length(n);
    // A zero-length normal has no direction to keep, so it becomes straight up instead of dividing
    // by zero.
    outNormals[i] = len > 0.0f ? n / len : Vec3(0, 1, 0);
  }
  if (white) {
    std::copy(other.colors.begin(), other.colors.end(), outColors);
  } else {
    for (size_t i = 0; i < count; ++i) outColors[i] = MultiplyPacked(other.colors[i], tint);
  }
  const size_t indexBase = indices.size();
  const size_t triangles = other.indices.size() / 3;
  indices.resize(indexBase + triangles * 3);
  uint32_t* out = indices.data() + indexBase;
  const uint32_t* in = other.indices.data();
  // With base 5, triangle 0,1,2 becomes 5,6,7, or 5,7,6 when mirrored.
  const int second = mirrored ? 2 : 1;  // a mirror turns clockwise into anticlockwise
  const int third = mirrored ? 1 : 2;
  for (size_t t = 0; t < triangles; ++t, in += 3, out += 3) {
    out[0] = base + in[0];
    out[1] = base + in[second];
    out[2] = base + in[third];
  }
}

// Works in place and, unlike Append, which leaves its target untouched, empties the mesh when it
// is malformed.
void Mesh::Transform(const Mat4& transform) {
  std::string why;
  if (!Validate(&why)) {
    std::fprintf(stderr, "Mesh: cannot append a malformed mesh (%s); skipped\n", why.c_str());
    Clear();
    return;
  }
  const glm::mat3 linear(transform);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  if (!packedNormals.empty()) {
    normals.resize(packedNormals.size());
    for (size_t i = 0; i < normals.size(); ++i) normals[i] = UnpackNormal(packedNormals[i]);
    std::vector<uint32_t>().swap(packedNormals);
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    positions[i] = Vec3(transform * Vec4(positions[i], 1.0f));
    const Vec3 n = normalMatrix * normals[i];
    const float len = glm::length(n);
    normals[i] = len > 0.0f ? n / len : Vec3(0, 1, 0);
  }
  if (mirrored) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }
}

// Keeps the vectors' capacity, so a mesh rebuilt at a similar size need not allocate again.
void Mesh::Clear() {
  positions.clear();
  normals.clear();
  packedNormals.clear();
  colors.clear();
  indices.clear();
  released_ = false;
}

void Mesh::ReleaseArrays() {
  // A second call would otherwise overwrite the saved counts with zeros from the emptied arrays.
  if (released_) return;
  releasedVertices_ = positions.size();
  releasedTriangles_ = indices.size() / 3;
  released_ = true;
  std::vector<Vec3>().swap(positions);
  std::vector<Vec3>().swap(normals);
  std::vector<uint32_t>().swap(packedNormals);
  std::vector<uint32_t>().swap(colors);
  std::vector<uint32_t>().swap(indices);
}

void Mesh::PackNormals() {
  // Also covers a mesh already packed, whose packed normals would otherwise be resized to nothing.
  if (normals.empty()) return;
  packedNormals.resize(normals.size());
  for (size_t i = 0; i < normals.size(); ++i) packedNormals[i] = PackNormal(normals[i]);
  std::vector<Vec3>().swap(normals);
}

Vec3 Mesh::normalAt(size_t vertex) const {
  return packedNormals.empty() ? normals[vertex] : UnpackNormal(packedNormals[vertex]);
}

// Clamps each component to -1..1, scales by 511 and stores it in 10 bits, x lowest; the top two
// bits stay zero. So 0.5 gives 255.5, rounded to 256, and -1 gives -511, stored as 513.
uint32_t Mesh::PackNormal(const Vec3& n) {
  auto field = [](float v) {
    const float c = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    // Rounded half away from zero, as lround does, without its call: x - trunc(x) is exact.
    if (std::isnan(c)) return 0u;  // lround's answer for it, masked
    const float x = c * 511.0f;
    int32_t r = static_cast<int32_t>(x);
    const float rest = x - static_cast<float>(r);
    if (rest >= 0.5f) ++r;
    if (rest <= -0.5f) --r;
    return static_cast<uint32_t>(r) & 0x3FFu;
  };
  return field(n.x) | (field(n.y) << 10) | (field(n.z) << 20);
}

Vec3 Mesh::UnpackNormal(uint32_t packed) {
  auto field = [packed](int shift) {
    int32_t v = static_cast<int32_t>((packed >> shift) & 0x3FFu);
    // A stored 513 comes back as -511, which is -1.
    if (v >= 512) v -= 1024;  // two's complement in 10 bits
    // The lowest code, -512, would give slightly less than -1 without the max.
    return std::max(static_cast<float>(v) / 511.0f, -1.0f);  // as GL reads a signed fraction
  };
  const Vec3 n(field(0), field(10), field(20));
  // Rounding to 10 bits leaves the length a little off one, so it is normalised again.
  const float len = glm::length(n);
  return len > 0.0f ? n / len : Vec3(0, 1, 0);
}

}  // namespace pp
