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
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriangleTree.h"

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

// Size, a hash of the contents and the scale; a match is then compared in full.
using TreeKey = std::tuple<uint64_t, size_t, size_t, float, float, float>;

uint64_t HashWords(const void* data, size_t bytes, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {  // eight bytes a step; the last four alone
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  if (i + 4 <= bytes) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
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
  // The shared tree of mesh at scale, made if no collider holds one now (its bounding-volume
  // tree is built later: in the background, or when first needed). Listed for the next scene
  // only when noted (a collider built it into the world).
  std::shared_ptr<TriangleTree> Get(const std::shared_ptr<const MeshCollider::Mesh>& mesh,
                                    const Vec3& scale, bool note) {
    uint64_t h = HashWords(mesh->vertices.data(), mesh->vertices.size() * sizeof(Vec3),
                           0xcbf29ce484222325ull);
    h = HashWords(mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t), h);
    const TreeKey key{h, mesh->vertices.size(), mesh->indices.size(), scale.x, scale.y, scale.z};
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto found = trees_.find(key); found != trees_.end()) {
      if (auto tree = found->second.lock(); tree && SameTriangles(tree->mesh(), *mesh)) {
        if (note) NoteUse(tree);
        return tree;
      }
    }
    auto tree = std::make_shared<TriangleTree>(mesh, scale);
    ++built_;
    trees_[key] = tree;
    if (note) NoteUse(tree);
    TriangleTree::BuildSoon(tree);
    if (trees_.size() >= pruneAt_) {  // drop the trees no collider holds any more
      for (auto it = trees_.begin(); it != trees_.end();) {
        it = it->second.expired() ? trees_.erase(it) : std::next(it);
      }
      pruneAt_ = trees_.size() * 2 + 64;
    }
    return tree;
  }

  // Lists tree for the next scene (a collider that had it made early now uses it).
  void Note(const std::shared_ptr<TriangleTree>& tree) {
    std::lock_guard<std::mutex> lock(mutex_);
    NoteUse(tree);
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
  early_.reset();
  // A static collider's tree is started in the background now, while the scene is still being
  // built, at the scale its object has now (if it changes by the first step, another is made).
  if (mesh_ && !mesh_->indices.empty() && TriangleTree::backgroundBuilding() &&
      !gameObject().GetComponent<RigidBody>()) {
    earlyScale_ = glm::abs(gameObject().transform().lossyScale());
    early_ = Trees().Get(mesh_, earlyScale_, false);
  }
  ShapeChanged();
  return true;
}

void MeshCollider::KeepSharedTrees() { Trees().Settle(); }

size_t MeshCollider::liveTreeCount() { return Trees().LiveCount(); }

size_t MeshCollider::treesBuilt() { return Trees().built(); }

size_t MeshCollider::boundingTreesBuilt() { return TriangleTree::treesBuiltSoFar(); }

void MeshCollider::SetBuildTreesInBackground(bool on) { TriangleTree::SetBackgroundBuilding(on); }

void MeshCollider::WaitForTrees() { TriangleTree::WaitForWorker(); }

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vec3& scale, bool dynamic) const {
  if (!mesh_ || mesh_->indices.empty()) return nullptr;
  if (dynamic) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : mesh_->vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return std::make_unique<ColliderShape>(std::move(hull));
  }
  std::shared_ptr<TriangleTree> tree;
  if (early_ && earlyScale_ == scale) {
    tree = std::move(early_);
    Trees().Note(tree);
  } else {
    tree = Trees().Get(mesh_, scale, true);
  }
  early_.reset();  // the world's shape holds the tree from now on
  btCollisionShape* shape = tree->shape();
  return std::make_unique<ColliderShape>(shape, std::move(tree));
}

}  // namespace pp
