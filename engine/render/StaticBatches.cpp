#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

namespace {

// Orders a batch's triangles highest first. The maps are mostly seen from above, so roofs then
// draw before the walls and streets they hide, and the depth test rejects those pixels before
// they are shaded. Only where two faces lie flush can the pixel that wins change.
void HighestFirst(Mesh& mesh) {
  const size_t count = mesh.triangleCount();
  std::vector<std::pair<float, uint32_t>> order(count);
  for (size_t t = 0; t < count; ++t) {
    const uint32_t* tri = &mesh.indices[t * 3];
    const float top = std::max({mesh.positions[tri[0]].y, mesh.positions[tri[1]].y,
                                mesh.positions[tri[2]].y});
    order[t] = {-top, static_cast<uint32_t>(t)};
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<uint32_t> sorted(mesh.indices.size());
  for (size_t k = 0; k < count; ++k) {
    const uint32_t t = order[k].second;
    for (int c = 0; c < 3; ++c) sorted[k * 3 + c] = mesh.indices[t * 3 + c];
  }
  mesh.indices.swap(sorted);
}

// What a build merged: each member's mesh (held, so its address names it), that mesh's version
// and vertex count, and the member's pose and colour, in the order they were merged.
struct Member {
  std::shared_ptr<Mesh> mesh;
  uint64_t version;
  size_t vertices;
  Mat4 pose;
  Color color;
  bool operator==(const Member& o) const {
    return mesh == o.mesh && version == o.version && vertices == o.vertices &&
           std::memcmp(&pose, &o.pose, sizeof pose) == 0 &&
           std::memcmp(&color, &o.color, sizeof color) == 0;
  }
};

// The batches of the last build that merged anything, kept past their scene: a scene built
// again of the same meshes in the same places (a map reloaded, with its meshes shared) takes
// them, and their GPU copies, as they are. Let go as soon as a build of other members begins.
struct KeptBatches {
  uint64_t drawerId = 0;
  bool withReady = false;
  std::vector<Member> members;
  std::vector<std::shared_ptr<Mesh>> meshes;
};

KeptBatches& Kept() {
  static KeptBatches kept;
  return kept;
}

}  // namespace

StaticBatches::StaticBatches(Scene& scene) : scene_(scene) {}

StaticBatches::~StaticBatches() {
  for (const Ref<MeshRenderer>& r : members_) {
    if (MeshRenderer* m = r.get()) m->batched_ = false;
  }
}

void StaticBatches::Refresh(const RenderRegistry& registry, const BatchReady& ready,
                            uint64_t drawerId) {
  if (built_ && drawerId == drawerId_) {
    if (checked_ && !switched_ && scene_.hierarchyVersion() == checkedHierarchy_) return;
    const bool drawn = MembersStillDrawn();
    switched_ = false;
    checked_ = drawn;
    checkedHierarchy_ = scene_.hierarchyVersion();
    if (drawn) return;
  }
  checked_ = false;
  drawerId_ = drawerId;
  Build(registry, ready);
}

bool StaticBatches::MembersStillDrawn() const {
  for (const Ref<MeshRenderer>& r : members_) {
    const MeshRenderer* m = r.get();
    if (!m || !m->isActiveAndEnabled() || m->gameObject().destroyPending()) return false;
  }
  return true;
}

void StaticBatches::Build(const RenderRegistry& registry, const BatchReady& ready) {
  for (const Ref<MeshRenderer>& r : members_) {
    if (MeshRenderer* m = r.get()) m->batched_ = false;
  }
  members_.clear();
  meshes_.clear();
  built_ = true;
  ++builds_;

  // One batch per square of the ground, so a camera draws only the squares it sees. The members
  // are sorted into their squares first and each square's batch is then made whole, handed on
  // and (on a GPU) freed before the next, so only one batch is ever in CPU memory.
  std::map<std::pair<int, int>, size_t> cellOf;
  std::vector<std::vector<MeshRenderer*>> cells;  // in the order each square was first met
  for (MeshRenderer* r : registry.renderers()) {
    if (!r->isStatic || !r->isActiveAndEnabled() || !r->mesh || r->color.a < 1.0f) continue;
    if (r->gameObject().destroyPending() || !r->mesh->Validate()) continue;
    const Vec3 at = r->transform().position();
    const std::pair<int, int> cell{static_cast<int>(std::floor(at.x / kCellSize)),
                                   static_cast<int>(std::floor(at.z / kCellSize))};
    const auto [it, fresh] = cellOf.emplace(cell, cells.size());
    if (fresh) cells.emplace_back();
    cells[it->second].push_back(r);
  }
  std::vector<Member> merged;
  for (const std::vector<MeshRenderer*>& cell : cells) {
    for (MeshRenderer* r : cell) {
      merged.push_back({r->mesh, r->mesh->version(), r->mesh->vertexCount(),
                        r->transform().localToWorld(), r->color});
    }
  }
  if (merged.empty()) return;  // nothing to merge: what is kept stays kept
  KeptBatches& kept = Kept();
  if (kept.drawerId == drawerId_ && kept.withReady == static_cast<bool>(ready) &&
      kept.members == merged) {
    meshes_ = kept.meshes;
    for (const std::vector<MeshRenderer*>& cell : cells) {
      for (MeshRenderer* r : cell) {
        r->batched_ = true;
        members_.emplace_back(r);
      }
    }
    return;
  }
  kept = KeptBatches{};  // the old batches go before the new are made

  std::shared_ptr<Mesh> current;
  auto finish = [&] {
    if (!current) return;
    HighestFirst(*current);  // leaves the indices exactly as large as they need to be
    current->positions.shrink_to_fit();  // appending grew them by half at a time
    current->normals.shrink_to_fit();
    current->colors.shrink_to_fit();
    current->MarkChanged();
    current->drawOnly = true;  // rebuilt from the members, never read back: a GPU copy is enough
    if (ready) ready(current);
    current.reset();
  };
  for (const std::vector<MeshRenderer*>& cell : cells) {
    for (MeshRenderer* r : cell) {
      if (current && current->vertexCount() + r->mesh->vertexCount() > kMaxVertices) finish();
      if (!current) {
        current = std::make_shared<Mesh>();
        meshes_.push_back(current);
      }
      current->Append(*r->mesh, r->transform().localToWorld(), r->color);
      r->batched_ = true;
      members_.emplace_back(r);
    }
    finish();
  }
  kept.drawerId = drawerId_;
  kept.withReady = static_cast<bool>(ready);
  kept.members = std::move(merged);
  kept.meshes = meshes_;
}

}  // namespace pp
