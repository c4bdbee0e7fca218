#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace pp {

namespace {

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
  bounds_ = {positions[0], positions[0]};
  for (const Vec3& p : positions) bounds_.Encapsulate(p);
}

bool Mesh::Validate(std::string* why) const {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const size_t normalCount = packedNormals.empty() ? normals.size() : packedNormals.size();
  if (normalCount != positions.size() || (!packedNormals.empty() && !normals.empty())) {
    return fail("normals and positions differ in count");
  }
  if (colors.size() != positions.size()) return fail("colours and positions differ in count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of three");
  for (uint32_t i : indices) {
    if (i >= positions.size()) return fail("an index is past the last vertex");
  }
  return true;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, const Color& tint) {
  std::string why;
  if (!other.Validate(&why)) {
    std::fprintf(stderr, "Mesh: cannot append a malformed mesh (%s); skipped\n", why.c_str());
    return;
  }
  const auto base = static_cast<uint32_t>(positions.size());
  const glm::mat3 linear(transform);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  const bool white = tint == Color::White();
  if (!packedNormals.empty()) {  // appended to: the plain form again (a mesh still being built)
    normals.resize(packedNormals.size());
    for (size_t i = 0; i < normals.size(); ++i) normals[i] = UnpackNormal(packedNormals[i]);
    std::vector<uint32_t>().swap(packedNormals);
  }

  ReserveFor(positions, other.positions.size());
  ReserveFor(normals, other.normals.size());
  ReserveFor(colors, other.colors.size());
  ReserveFor(indices, other.indices.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
    const Vec3 n = normalMatrix * other.normalAt(i);
    const float len = glm::length(n);
    normals.push_back(len > 0.0f ? n / len : Vec3(0, 1, 0));
    colors.push_back(white ? other.colors[i] : MultiplyPacked(other.colors[i], tint));
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    indices.push_back(base + a);
    indices.push_back(base + (mirrored ? c : b));  // a mirror turns clockwise into anticlockwise
    indices.push_back(base + (mirrored ? b : c));
  }
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  packedNormals.clear();
  colors.clear();
  indices.clear();
  released_ = false;
}

void Mesh::ReleaseArrays() {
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
  if (normals.empty()) return;
  packedNormals.resize(normals.size());
  for (size_t i = 0; i < normals.size(); ++i) packedNormals[i] = PackNormal(normals[i]);
  std::vector<Vec3>().swap(normals);
}

Vec3 Mesh::normalAt(size_t vertex) const {
  return packedNormals.empty() ? normals[vertex] : UnpackNormal(packedNormals[vertex]);
}

uint32_t Mesh::PackNormal(const Vec3& n) {
  auto field = [](float v) {
    const float c = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 511.0f))) & 0x3FFu;
  };
  return field(n.x) | (field(n.y) << 10) | (field(n.z) << 20);
}

Vec3 Mesh::UnpackNormal(uint32_t packed) {
  auto field = [packed](int shift) {
    int32_t v = static_cast<int32_t>((packed >> shift) & 0x3FFu);
    if (v >= 512) v -= 1024;  // two's complement in 10 bits
    return std::max(static_cast<float>(v) / 511.0f, -1.0f);  // as GL reads a signed fraction
  };
  const Vec3 n(field(0), field(10), field(20));
  const float len = glm::length(n);
  return len > 0.0f ? n / len : Vec3(0, 1, 0);
}

}  // namespace pp
