#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/common.hpp>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace pp {

namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads the vertices as packed floats");
static_assert(sizeof(uint32_t) == sizeof(int), "Bullet reads the indices as ints");

constexpr float kHullMargin = 0.01f;  // Bullet adds a hull's margin outside it: keep the gap small

// Empty when the mesh is usable, else why not.
std::string Problem(const MeshCollider::Mesh& mesh) {
  if (mesh.indices.size() % 3 != 0) return "the index count is not a multiple of 3";
  for (uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) return "index " + std::to_string(i) + " is past the vertices";
  }
  for (const Vec3& v : mesh.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "a vertex is not finite";
    }
  }
  return {};
}

// One mesh at one scale as Bullet sees it, with its bounding-volume tree: the costly part of a
// static mesh collider (most of a map's load), so every static collider of the same triangles at
// the same scale shares one (a tree or a block placed many times over a map), and a scene built
// again (a map flown again) finds the trees of the one before it. Bullet shapes may serve many
// collision objects.
struct TriangleTree {
  std::shared_ptr<const MeshCollider::Mesh> mesh;   // goes last: the array reads it
  std::unique_ptr<btTriangleIndexVertexArray> array;  // goes after the shape that indexes it
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  uint64_t usedIn = 0;  // the cache's round it was last listed in (listed once a round)
};

// Size, a hash of the contents and the scale; a match is then compared in full.
using TreeKey = std::tuple<uint64_t, size_t, size_t, float, float, float>;

uint64_t HashWords(const void* data, size_t bytes, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 0x100000001b3ull;
  }
  return h;
}

bool SameTriangles(const MeshCollider::Mesh& a, const MeshCollider::Mesh& b) {
  if (&a == &b) return true;
  return a.vertices.size() == b.vertices.size() && a.indices.size() == b.indices.size() &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vec3)) == 0 &&
         std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(uint32_t)) == 0;
}

class TreeCache {
 public:
  // The shared tree of mesh at scale, built if no collider holds one now.
  std::shared_ptr<TriangleTree> Get(const std::shared_ptr<const MeshCollider::Mesh>& mesh,
                                    const Vec3& scale) {
    uint64_t h = HashWords(mesh->vertices.data(), mesh->vertices.size() * sizeof(Vec3),
                           0xcbf29ce484222325ull);
    h = HashWords(mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t), h);
    const TreeKey key{h, mesh->vertices.size(), mesh->indices.size(), scale.x, scale.y, scale.z};
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto found = trees_.find(key); found != trees_.end()) {
      if (auto tree = found->second.lock(); tree && SameTriangles(*tree->mesh, *mesh)) {
        NoteUse(tree);
        return tree;
      }
    }
    auto tree = Build(mesh, scale);
    ++built_;
    trees_[key] = tree;
    NoteUse(tree);
    if (trees_.size() >= pruneAt_) {  // drop the trees no collider holds any more
      for (auto it = trees_.begin(); it != trees_.end();) {
        it = it->second.expired() ? trees_.erase(it) : std::next(it);
      }
      pruneAt_ = trees_.size() * 2 + 64;
    }
    return tree;
  }

  // The trees asked for since the last call are kept (and those kept before let go), so they
  // outlive their scene until the next scene has built its own colliders.
  void Settle() {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.swap(used_);
    used_.clear();
    ++round_;
  }

  // The trees some collider or the keep list still holds.
  size_t LiveCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& entry : trees_) n += entry.second.expired() ? 0 : 1;
    return n;
  }

  // The trees built so far.
  size_t built() {
    std::lock_guard<std::mutex> lock(mutex_);
    return built_;
  }

 private:
  void NoteUse(const std::shared_ptr<TriangleTree>& tree) {
    if (tree->usedIn == round_) return;  // a collider rebuilt again and again lists it once
    tree->usedIn = round_;
    used_.push_back(tree);
  }

  static std::shared_ptr<TriangleTree> Build(const std::shared_ptr<const MeshCollider::Mesh>& mesh,
                                             const Vec3& scale) {
    auto tree = std::make_shared<TriangleTree>();
    tree->mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    tree->array = std::make_unique<btTriangleIndexVertexArray>();
    tree->array->addIndexedMesh(part, PHY_INTEGER);
    tree->array->setScaling(ToBt(scale));  // before the tree is built, which reads the scaled triangles
    // The box given up front: otherwise Bullet finds it by walking every triangle six times.
    Vec3 lo = mesh->vertices[0] * scale, hi = lo;
    for (const Vec3& v : mesh->vertices) {
      lo = glm::min(lo, v * scale);
      hi = glm::max(hi, v * scale);
    }
    tree->array->setPremadeAabb(ToBt(lo), ToBt(hi));
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->array.get(), true, true);
    return tree;
  }

  std::mutex mutex_;
  std::map<TreeKey, std::weak_ptr<TriangleTree>> trees_;
  size_t pruneAt_ = 64;
  std::vector<std::shared_ptr<TriangleTree>> used_;  // since the last Settle
  std::vector<std::shared_ptr<TriangleTree>> kept_;  // asked for before it
  uint64_t round_ = 1;
  size_t built_ = 0;
};

TreeCache& Trees() {
  static TreeCache cache;
  return cache;
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  return SetMesh(std::make_shared<const Mesh>(Mesh{std::move(vertices), std::move(indices)}));
}

bool MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  if (mesh) {
    const std::string problem = Problem(*mesh);
    if (!problem.empty()) {
      std::fprintf(stderr, "MeshCollider on '%s': %s; mesh unchanged\n",
                   gameObject().name().c_str(), problem.c_str());
      return false;
    }
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
  return true;
}

void MeshCollider::KeepSharedTrees() { Trees().Settle(); }

size_t MeshCollider::liveTreeCount() { return Trees().LiveCount(); }

size_t MeshCollider::treesBuilt() { return Trees().built(); }

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vec3& scale, bool dynamic) const {
  if (!mesh_ || mesh_->indices.empty()) return nullptr;
  if (dynamic) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : mesh_->vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return std::make_unique<ColliderShape>(std::move(hull));
  }
  std::shared_ptr<TriangleTree> tree = Trees().Get(mesh_, scale);
  btCollisionShape* shape = tree->shape.get();
  return std::make_unique<ColliderShape>(shape, std::move(tree));
}

}  // namespace pp
