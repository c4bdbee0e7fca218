/*
 * Keeps lists of a scene's render components and answers ray casts against its renderers' meshes.
 * A cast makes the x-z grid current, gathers candidates from the cells around the ray, or takes
 * every renderer when the grid does not help, refreshes each one's cached box and inverse pose,
 * and then tests triangles. One index serves renderers_, rayCache_ and columns_, and the grid
 * stores such indices, so the three must change together and each change marks the grid dirty. The
 * casting methods are const yet write shared mutable caches, so two casts on one registry must not
 * overlap.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace pp {

namespace {
// Test compares the index count with three times this, so the sorting starts at 768 indices;
// smaller meshes are looped over whole.
constexpr size_t kColumnsFrom = 256;  // triangles from which a mesh is sorted into columns
}  // namespace

namespace {

// Takes out all entries equal to item; an item that is not in the list leaves it unchanged.
template <class T>
void Erase(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());  // keeps creation order
}

// The slab test: does the ray enter the box before maxDistance?
bool RayHitsBox(const Bounds& b, const Vec3& o, const Vec3& d, float maxDistance) {
  // t0 and t1 bound the stretch of the ray inside all the slabs so far. Starting t0 at 0 drops
  // boxes behind the origin and lets an origin inside the box count as a hit.
  float t0 = 0.0f, t1 = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of planes: dividing would give infinity or NaN, so the origin itself
    // must lie between them.
    if (std::fabs(d[axis]) < 1e-8f) {
      if (o[axis] < b.min[axis] || o[axis] > b.max[axis]) return false;
      continue;
    }
    const float inv = 1.0f / d[axis];
    float near = (b.min[axis] - o[axis]) * inv, far = (b.max[axis] - o[axis]) * inv;
    // A negative direction meets the max plane first. From 10 toward a box at 2 to 4 with d = -1,
    // the values are 8 and 6 and must change places.
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

RenderRegistry::RenderRegistry(Scene& scene) : scene_(scene) {}

void RenderRegistry::Add(CanvasBase* c) {
  canvasSet_.push_back(c);
  canvasesStale_ = true;
}

void RenderRegistry::Remove(CanvasBase* c) {
  Erase(canvasSet_, c);
  canvasesStale_ = true;
}

// Walks the scene's objects for the order and uses canvasSet_ only to tell which canvases are
// awake. The returned list is refilled in place by the first call after an Add or Remove, so don't
// iterate it across one.
const std::vector<CanvasBase*>& RenderRegistry::canvases() const {
  if (!canvasesStale_) return canvasesOrdered_;
  canvasesStale_ = false;
  canvasesOrdered_.clear();
  for (size_t i = 0; i < scene_.objectCount(); ++i) {
    const GameObject* o = scene_.objectAt(i);
    for (size_t k = 0; k < o->componentCount(); ++k) {
      auto* canvas = dynamic_cast<CanvasBase*>(o->componentAt(k));
      if (canvas && std::find(canvasSet_.begin(), canvasSet_.end(), canvas) != canvasSet_.end()) {
        canvasesOrdered_.push_back(canvas);
      }
    }
  }
  return canvasesOrdered_;
}

void RenderRegistry::Add(MeshRenderer* r) {
  renderers_.push_back(r);
  rayCache_.emplace_back();
  columns_.emplace_back();
  gridDirty_ = true;
}

void RenderRegistry::Remove(MeshRenderer* r) {
  size_t kept = 0;  // both vectors lose the same entries and keep creation order
  // Entries after the removed one slide down: with A, B, C and B going, C moves from index 2 to 1.
  // Grid indices are wrong from here on, hence the dirty flag below.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (renderers_[i] == r) continue;
    renderers_[kept] = renderers_[i];
    rayCache_[kept] = rayCache_[i];
    // Moving a vector onto itself may lose its content, so entries that stay in place are left
    // alone.
    if (kept != i) columns_[kept] = std::move(columns_[i]);
    ++kept;
  }
  renderers_.resize(kept);
  rayCache_.resize(kept);
  columns_.resize(kept);
  gridDirty_ = true;
}
void RenderRegistry::Remove(Camera* c) { Erase(cameras_, c); }
void RenderRegistry::Remove(DirectionalLight* l) { Erase(lights_, l); }
void RenderRegistry::Remove(ParticleSystem* p) { Erase(particles_, p); }
void RenderRegistry::Remove(BlobShadow* s) { Erase(shadows_, s); }

// The caller must have checked that the renderer has a mesh. The first fill also returns false, as
// a change does.
bool RenderRegistry::Refresh(size_t i) const {
  MeshRenderer* r = renderers_[i];
  const Mat4& model = r->transform().localToWorld();
  const Bounds& local = r->mesh->bounds();
  RayCache& cache = rayCache_[i];
  if (cache.filled && cache.model == model && cache.local.min == local.min &&
      cache.local.max == local.max) {
    return true;
  }
  cache.filled = true;
  cache.model = model;
  cache.local = local;
  cache.inverse = glm::inverse(model);
  cache.box = local.Transformed(model);
  return false;
}

void RenderRegistry::BuildGrid() const {
  gridDirty_ = false;
  for (auto& cell : cells_) cell.clear();
  everyCast_.clear();
  statics_.clear();
  sweep_ = 0;
  // Starts inside out, so the first box sets both corners.
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i];
    RayCache& cache = rayCache_[i];
    cache.inGrid = false;
    if (r->mesh) Refresh(i);
    const Bounds& b = cache.box;
    // One check for four values: an infinite or NaN term leaves the sum non-finite as well.
    const bool finite = std::isfinite(b.min.x + b.max.x + b.min.z + b.max.z);
    // A renderer without a mesh goes here too, so a mesh given to it later is found without a new
    // grid.
    if (!r->isStatic || !r->mesh || !finite) {
      everyCast_.push_back(static_cast<int>(i));
      continue;
    }
    cache.inGrid = true;
    statics_.push_back(static_cast<int>(i));
    lo = glm::min(lo, Vec2(b.min.x, b.min.z));
    hi = glm::max(hi, Vec2(b.max.x, b.max.z));
  }
  gridCells_ = 0;
  if (statics_.empty()) return;
  constexpr int kCells = 64;  // per side
  gridCells_ = kCells;
  gridMin_ = lo;
  // Cells are square: statics spread over 640 by 320 get cells of 10. The small floor keeps cellOf
  // from dividing by zero when they all sit at one point.
  cellSize_ = std::max({(hi.x - lo.x) / kCells, (hi.y - lo.y) / kCells, 1e-3f});
  cells_.resize(static_cast<size_t>(kCells * kCells));
  auto cellOf = [&](float v, float origin) {
    // The far edge of the grid works out as index 64 and is pulled back to 63.
    return std::clamp(static_cast<int>((v - origin) / cellSize_), 0, kCells - 1);
  };
  for (int i : statics_) {
    const Bounds& b = rayCache_[static_cast<size_t>(i)].box;
    const int x0 = cellOf(b.min.x, gridMin_.x), x1 = cellOf(b.max.x, gridMin_.x);
    const int z0 = cellOf(b.min.z, gridMin_.y), z1 = cellOf(b.max.z, gridMin_.y);
    // A box over 8 by 8 cells is still sorted in, one over 9 by 8 is not. Its inGrid flag stays
    // true, so a move still marks the grid dirty.
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > 64) {  // the ground and the like: looked at every time
      everyCast_.push_back(i);
      continue;
    }
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z * kCells + x)].push_back(i);
    }
  }
  std::sort(everyCast_.begin(), everyCast_.end());
}

bool RenderRegistry::Gather(const Vec3& origin, const Vec3& direction, float maxDistance) const {
  candidates_.clear();
  if (gridCells_ == 0) return false;
  const Vec3 end = origin + direction * maxDistance;
  const float lx = (std::min(origin.x, end.x) - gridMin_.x) / cellSize_;
  const float hx = (std::max(origin.x, end.x) - gridMin_.x) / cellSize_;
  const float lz = (std::min(origin.z, end.z) - gridMin_.y) / cellSize_;
  const float hz = (std::max(origin.z, end.z) - gridMin_.y) / cellSize_;
  // Written as a negation so that NaN fails it. With cells of 10, a steep ray of length 100 that
  // shifts 20 sideways spans 2 cells and passes, while a flat one of length 50 spans 5 and gets
  // the full scan.
  if (!(hx - lx < 4.0f && hz - lz < 4.0f)) return false;  // long and flat, or not finite
  candidates_.insert(candidates_.end(), everyCast_.begin(), everyCast_.end());
  const float last = static_cast<float>(gridCells_ - 1);
  // A ray wholly beside the grid keeps just the everyCast_ entries.
  if (hx >= 0.0f && hz >= 0.0f && lx <= last + 1.0f && lz <= last + 1.0f) {
    const int x0 = static_cast<int>(std::clamp(lx, 0.0f, last));
    const int x1 = static_cast<int>(std::clamp(hx, 0.0f, last));
    const int z0 = static_cast<int>(std::clamp(lz, 0.0f, last));
    const int z1 = static_cast<int>(std::clamp(hz, 0.0f, last));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const auto& cell = cells_[static_cast<size_t>(z * gridCells_ + x)];
        candidates_.insert(candidates_.end(), cell.begin(), cell.end());
      }
    }
  }
  // Index order, as a full scan meets them, so a tie goes to the same renderer.
  std::sort(candidates_.begin(), candidates_.end());
  // A renderer that covers several of the visited cells was added once for each.
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  return true;
}

void RenderRegistry::BuildColumns(const Mesh& mesh, Columns& c) {
  c.mesh = &mesh;
  c.version = mesh.version();
  const auto& p = mesh.positions;
  const auto& idx = mesh.indices;
  const size_t triangles = idx.size() / 3;
  c.min = {mesh.bounds().min.x, mesh.bounds().min.z};
  const Vec2 size{mesh.bounds().max.x - c.min.x, mesh.bounds().max.z - c.min.y};
  // Aims at about 8 triangles a column: 2048 triangles give 16 columns per side, 256 in all. The
  // cap of 64 is reached at 32768 triangles.
  c.side = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(triangles) / 8.0f)), 1, 64);
  c.cell = std::max({size.x, size.y, 1e-3f}) / static_cast<float>(c.side);
  // Gives the range of columns under a triangle's x-z box. Some of them may miss the triangle
  // itself, which costs a test but loses no hit.
  const auto span = [&](size_t k, int& x0, int& x1, int& z0, int& z1) {
    const Vec3 &a = p[idx[k]], &b = p[idx[k + 1]], &d = p[idx[k + 2]];
    const float last = static_cast<float>(c.side - 1);
    auto at = [&](float v, float lo) {
      return static_cast<int>(std::clamp((v - lo) / c.cell, 0.0f, last));
    };
    x0 = at(std::min({a.x, b.x, d.x}), c.min.x);
    x1 = at(std::max({a.x, b.x, d.x}), c.min.x);
    z0 = at(std::min({a.z, b.z, d.z}), c.min.y);
    z1 = at(std::max({a.z, b.z, d.z}), c.min.y);
  };
  const size_t cells = static_cast<size_t>(c.side) * static_cast<size_t>(c.side);
  c.start.assign(cells + 1, 0);
  int x0, x1, z0, z1;
  for (size_t t = 0; t < triangles; ++t) {  // count, then place, each triangle in every column
    span(t * 3, x0, x1, z0, z1);            // its x-z box covers
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++c.start[static_cast<size_t>(z * c.side + x) + 1];
  }
  // Counts sit one place late, so the running sum turns them into starts: counts 2, 0, 3 are
  // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
  for (size_t k = 0; k < cells; ++k) c.start[k + 1] += c.start[k];
  c.tris.resize(c.start[cells]);
  // Moving write positions, so start itself stays intact for lookups.
  std::vector<uint32_t> fill(c.start.begin(), c.start.end() - 1);
  for (size_t t = 0; t < triangles; ++t) {
    span(t * 3, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        c.tris[fill[static_cast<size_t>(z * c.side + x)]++] = static_cast<uint32_t>(t * 3);
  }
}

// Needs a mesh and a Refresh of entry i beforehand. best is both limit and result: it shrinks with
// each hit, so later boxes and triangles beyond it drop out early.
bool RenderRegistry::Test(size_t i, const Vec3& origin, const Vec3& direction,
                          const Transform* ignore, float& best, SurfaceHit& hit) const {
  MeshRenderer* r = renderers_[i];
  const RayCache& cache = rayCache_[i];
  if (!RayHitsBox(cache.box, origin, direction, best)) return false;
  if (ignore && r->transform().IsChildOf(*ignore)) return false;

  // In the mesh's own space the same parameter t measures world distance along the ray.
  const Mesh& mesh = *r->mesh;
  const Mat4& inverse = cache.inverse;
  const Vec3 o = Vec3(inverse * Vec4(origin, 1.0f));
  // The w of 0 keeps translation out. The length is left as it comes: under a scale of 2, d is 0.5
  // long and t = 10 still means 10 world units.
  const Vec3 d = Vec3(inverse * Vec4(direction, 0.0f));
  const auto& p = mesh.positions;
  bool found = false;
  const auto triangle = [&](size_t k) {  // Moller-Trumbore, both sides
    const Vec3& a = p[mesh.indices[k]];
    const Vec3 e1 = p[mesh.indices[k + 1]] - a, e2 = p[mesh.indices[k + 2]] - a;
    const Vec3 q = glm::cross(d, e2);
    const float det = glm::dot(e1, q);
    // The ray runs along the triangle's plane, or the triangle has no area.
    if (std::fabs(det) < 1e-12f) return;
    const float inv = 1.0f / det;
    const Vec3 s = o - a;
    const float u = glm::dot(s, q) * inv;
    if (u < 0.0f || u > 1.0f) return;
    const Vec3 rr = glm::cross(s, e1);
    const float v = glm::dot(d, rr) * inv;
    if (v < 0.0f || u + v > 1.0f) return;
    const float t = glm::dot(e2, rr) * inv;
    // Of two equal distances the first tested stays, which is why candidates come in index order.
    // A hit at exactly maxDistance does not count.
    if (t < 0.0f || t >= best) return;
    best = t;
    found = true;
    hit.renderer = r;
    hit.distance = t;
    hit.point = origin + direction * t;
    // The transposed inverse keeps the normal at right angles to the surface under uneven scale.
    Vec3 n = glm::transpose(glm::mat3(inverse)) * glm::cross(e2, e1);  // outward for front faces
    if (glm::dot(n, direction) > 0.0f) n = -n;  // the side the ray came from
    const float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : Vec3(0, 1, 0);
  };
  // A ray straight up or down the mesh's own y meets only the triangles of its column.
  const float along = 1e-6f * std::fabs(d.y);
  const bool upright = std::fabs(d.x) <= along && std::fabs(d.z) <= along;
  if (upright && mesh.indices.size() >= 3 * kColumnsFrom) {
    Columns& c = columns_[i];
    // The pointer is compared as well as the version, since the renderer may have been given
    // another mesh.
    if (c.mesh != &mesh || c.version != mesh.version()) BuildColumns(mesh, c);
    const float cx = (o.x - c.min.x) / c.cell, cz = (o.z - c.min.y) / c.cell;
    const float side = static_cast<float>(c.side);
    if (!(cx >= 0.0f && cz >= 0.0f && cx <= side && cz <= side))
      return false;  // beside the mesh (a hair inside the box is the last column)
    const int x = std::min(static_cast<int>(cx), c.side - 1);
    const int z = std::min(static_cast<int>(cz), c.side - 1);
    const size_t cell = static_cast<size_t>(z * c.side + x);
    for (uint32_t k = c.start[cell]; k < c.start[cell + 1]; ++k) triangle(c.tris[k]);
    return found;
  }
  for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) triangle(k);
  return found;
}

bool RenderRegistry::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                             const Transform* ignore, SurfaceHit& hit) const {
  // Must come before the checks below: after a Remove, indices in statics_ could point past the
  // end of renderers_.
  if (gridDirty_) BuildGrid();
  // A few static renderers each cast, in turn, are checked for a pose they should not change.
  for (int n = 0; n < 16 && !statics_.empty() && !gridDirty_; ++n) {
    // With 160 static renderers, ten casts check them all once.
    sweep_ = (sweep_ + 1) % statics_.size();
    const size_t i = static_cast<size_t>(statics_[sweep_]);
    if (renderers_[i]->mesh && !Refresh(i)) gridDirty_ = true;  // it moved: sort again
  }
  if (gridDirty_) BuildGrid();

  // With the grid when it helps. A static renderer found moved on the way makes this cast start
  // again over every renderer, and the grid is sorted again at the next one.
  const bool gathered = Gather(origin, direction, maxDistance);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool useGrid = gathered && attempt == 0;
    const size_t count = useGrid ? candidates_.size() : renderers_.size();
    // Set anew for each attempt, so a hit from an abandoned grid pass does not limit the full
    // scan.
    float best = maxDistance;
    bool found = false, stale = false;
    SurfaceHit nearest;
    for (size_t c = 0; c < count && !stale; ++c) {
      const size_t i = useGrid ? static_cast<size_t>(candidates_[c]) : c;
      MeshRenderer* r = renderers_[i];
      // Asked at each cast, because these can change without the registry being told.
      if (!r->isActiveAndEnabled() || !r->castsShadow || !r->mesh) continue;
      if (!Refresh(i) && rayCache_[i].inGrid) {
        gridDirty_ = true;  // its cells no longer match its box
        // A full scan does not depend on the cells, so it carries on and leaves the rebuild to the
        // next cast.
        stale = useGrid;
      }
      if (!stale && Test(i, origin, direction, ignore, best, nearest)) found = true;
    }
    if (stale) continue;
    // On a miss the caller's hit keeps its old content.
    if (found) hit = nearest;
    return found;
  }
  return false;  // not reached: the second attempt scans every renderer
}

}  // namespace pp
