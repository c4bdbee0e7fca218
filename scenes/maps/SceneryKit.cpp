/*
 * Builds the scenery pieces of a map: simple solids are gathered into one mesh, and that mesh
 * becomes a game object with a renderer and, as a rule, a trigger collider. Parts keeps up to two
 * versions of a shape, the full one that is collided with and a drawn one without faces that other
 * parts cover. The AddPiece and AddWorldPiece overloads all end in the one that takes a
 * SharedMesh, where the object is created and logged. Two thread-local switches act on that path:
 * an open LooksOnly scope leaves colliders out, and an open PieceLog records each piece so that
 * AddPieces can add it again.
 */
#include "scenes/maps/SceneryKit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace pp {
namespace SceneryKit {
namespace {

// The rotation is applied before the translation, so a part turns about its own centre; the other
// order would swing it round the origin.
Mat4 Place(const Vec3& center, float yawDegrees) {
  Mat4 m = glm::translate(Mat4(1.0f), center);
  if (yawDegrees != 0.0f) m = glm::rotate(m, yawDegrees * kDegToRad, Vec3(0, 1, 0));
  return m;
}

// The render mesh's triangles with each corner point stored once: a drawn corner repeats once per
// face that meets there (each face has its own normal and colour), a collider needs the point
// only. The triangles, their order and their corners' order are the render mesh's exactly.
std::shared_ptr<const MeshCollider::Mesh> CollisionOf(const Mesh& mesh) {
  auto collision = std::make_shared<MeshCollider::Mesh>();
  const std::vector<Vec3>& points = mesh.positions;
  // The slot count is a power of two so that a mask can wrap the probe, and at least twice the
  // points so that an empty slot always ends it. 100 points need 200, so 16 doubles up to 256.
  size_t slots = 16;
  while (slots < points.size() * 2) slots *= 2;
  constexpr uint32_t kEmpty = UINT32_MAX;
  std::vector<uint32_t> table(slots, kEmpty);  // open addressing: an index into the welded points
  std::vector<uint32_t> welded(points.size());
  std::vector<Vec3>& out = collision->vertices;
  out.reserve(points.size());
  // The hash works on bits while the probe compares values. Without the added zero, -0 and +0
  // would compare equal yet hash apart, and one point could be stored twice.
  auto bits = [](float f) {
    f += 0.0f;  // -0 and +0 are one point
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3& p = points[i];
    uint32_t h = bits(p.x) * 0x9E3779B1u;
    h = (h ^ bits(p.y)) * 0x85EBCA77u;
    h = (h ^ bits(p.z)) * 0xC2B2AE3Du;
    size_t slot = (h ^ (h >> 15)) & (slots - 1);
    while (table[slot] != kEmpty && out[table[slot]] != p) slot = (slot + 1) & (slots - 1);
    if (table[slot] == kEmpty) {
      table[slot] = static_cast<uint32_t>(out.size());
      out.push_back(p);
    }
    // Maps each drawn vertex to its welded point, whether that was just added or found.
    welded[i] = table[slot];
  }
  out.shrink_to_fit();
  collision->indices.reserve(mesh.indices.size());
  for (uint32_t index : mesh.indices) {
    // There are never more welded points than drawn ones, so an index past the drawn vertices is
    // past the welded ones too.
    collision->indices.push_back(index < welded.size() ? welded[index] : index);  // bad stays bad
  }
  return collision;
}

}  // namespace

Color Shade(const Color& color, float factor) {
  // Up to 1 the factor darkens toward black; above 1 it moves the channel that share of the way to
  // white. A channel of 0.4 at factor 1.5 gives 0.4 + 0.6 * 0.5 = 0.7. Alpha is kept.
  auto channel = [factor](float v) {
    const float out = factor <= 1.0f ? v * factor : v + (1.0f - v) * (factor - 1.0f);
    return std::clamp(out, 0.0f, 1.0f);
  };
  return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

// Blends linearly, alpha included. t is not clamped, so a caller must keep it in 0 to 1 to stay
// between the two colours.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Parts& Parts::Box(const Vec3& center, const Vec3& size, const Color& color, float yawDegrees) {
  // scratch_ is reused by one part after another to save allocations; what it holds is only
  // meaningful until the next part is built.
  MeshBuilder::Box(scratch_, size, color);
  mesh_.Append(scratch_, Place(center, yawDegrees));
  return *this;
}

// Takes the middle of the underside where Box takes the centre: a base at y 10 and a height of 6
// put the centre at 13.
Parts& Parts::Block(const Vec3& base, const Vec3& size, const Color& color, float yawDegrees) {
  return Box(base + Vec3(0, size.y * 0.5f, 0), size, color, yawDegrees);
}

Parts& Parts::Cylinder(const Vec3& base, float radius, float height, const Color& color,
                       int segments) {
  MeshBuilder::Cylinder(scratch_, radius, height, segments, color);
  mesh_.Append(scratch_, Place(base + Vec3(0, height * 0.5f, 0), 0.0f));
  return *this;
}

Parts& Parts::Pipe(const Vec3& center, float radius, float length, char axis, const Color& color,
                   int segments) {
  Mat4 m = glm::translate(Mat4(1.0f), center);
  // The cylinder is built upright along y, so a quarter turn about z lays it along x and one about
  // x lays it along z. Any axis other than 'x' means z.
  m = axis == 'x' ? glm::rotate(m, 90.0f * kDegToRad, Vec3(0, 0, 1))
                  : glm::rotate(m, 90.0f * kDegToRad, Vec3(1, 0, 0));
  MeshBuilder::Cylinder(scratch_, radius, length, segments, color);
  mesh_.Append(scratch_, m);
  return *this;
}

Parts& Parts::Cone(const Vec3& base, float radius, float height, const Color& color, int segments) {
  MeshBuilder::Cone(scratch_, radius, height, segments, color);
  mesh_.Append(scratch_, Place(base + Vec3(0, height * 0.5f, 0), 0.0f));
  return *this;
}

Parts& Parts::Plane(const Vec3& center, float width, float depth, const Color& color) {
  MeshBuilder::Plane(scratch_, width, depth, color);
  mesh_.Append(scratch_, glm::translate(Mat4(1.0f), center));
  return *this;
}

Parts& Parts::Append(const Mesh& mesh, const Mat4& transform, const Color& tint) {
  mesh_.Append(mesh, transform, tint);
  return *this;
}

Parts& Parts::Append(const Parts& parts, const Mat4& transform) {
  // The vertex count is read before the append, since the other object's hidden indices count from
  // its own first vertex and must be shifted by it. The shifted indices are all at or past this
  // count, which keeps hidden_ ascending as BuildDrawn needs.
  const auto first = static_cast<uint32_t>(mesh_.positions.size());
  mesh_.Append(parts.mesh_, transform);
  for (uint32_t v : parts.hidden_) hidden_.push_back(first + v);
  if (parts.extra_.vertexCount() > 0) extra_.Append(parts.extra_, transform);
  return *this;
}

// A box wrapped round a core that fills its middle. The whole box goes into mesh_ for collision,
// its top and bottom vertices are listed as hidden, and extra_ gets replacements that leave out
// the part inside the core.
Parts& Parts::Band(const Vec3& base, const Vec3& size, float coreWidth, float coreDepth,
                   const Color& color) {
  const Mat4 place = Place(base + Vec3(0, size.y * 0.5f, 0), 0.0f);
  MeshBuilder::Box(scratch_, size, color);
  const auto first = static_cast<uint32_t>(mesh_.positions.size());
  mesh_.Append(scratch_, place);
  for (size_t i = 0; i < scratch_.normals.size(); ++i) {
    // Only the top and bottom faces have a normal with a y part, so this picks them out without
    // knowing the order in which the box's faces are built.
    if (scratch_.normals[i].y != 0.0f) hidden_.push_back(first + static_cast<uint32_t>(i));
  }
  // The top and the bottom drawn as four mitred strips each, from the box's edges (the very
  // corners of its sides) in to the core's.
  scratch_.Clear();
  const Vec3 h = size * 0.5f;
  const float cx = coreWidth * 0.5f, cz = coreDepth * 0.5f;
  const uint32_t rgba = color.ToRgba8();
  for (float up : {1.0f, -1.0f}) {
    const float y = h.y * up;
    // Corners 0 to 3 are the outer edge and 4 to 7 the core's, in the same order, so corner k
    // always faces corner 4 + k.
    const Vec3 ring[8] = {{-h.x, y, -h.z}, {h.x, y, -h.z}, {h.x, y, h.z}, {-h.x, y, h.z},
                          {-cx, y, -cz},   {cx, y, -cz},   {cx, y, cz},   {-cx, y, cz}};
    const auto at = static_cast<uint32_t>(scratch_.positions.size());
    for (const Vec3& corner : ring) {
      scratch_.positions.push_back(corner);
      scratch_.normals.push_back({0, up, 0});
      scratch_.colors.push_back(rgba);
    }
    // Front faces turn as the box's own top (anticlockwise in x, z seen from above) or bottom.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
      const Vec3 &p = ring[a], &q = ring[b], &r = ring[c];
      // Twice the signed area in x and z; its sign tells which way the triangle turns. Corners 0,
      // 1, 5 give a positive turn, so they stay in order for the top and become 0, 5, 1 for the
      // bottom, which is seen from the other side.
      const float turn = (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
      if (turn * up < 0.0f) std::swap(b, c);
      for (uint32_t k : {a, b, c}) scratch_.indices.push_back(at + k);
    };
    for (uint32_t k = 0; k < 4; ++k) {
      // Wraps the last strip back to the first corner: k = 3 gives triangles 3, 0, 4 and 3, 4, 7.
      const uint32_t next = (k + 1) % 4;
      triangle(k, next, 4 + next);
      triangle(k, 4 + next, 4 + k);
    }
  }
  extra_.Append(scratch_, place);
  return *this;
}

// A block with something standing over its whole top: that face still collides but is not drawn.
// Unlike Band it needs no replacement faces, and its underside stays drawn.
Parts& Parts::CoveredBlock(const Vec3& base, const Vec3& size, const Color& color) {
  MeshBuilder::Box(scratch_, size, color);
  const auto first = static_cast<uint32_t>(mesh_.positions.size());
  mesh_.Append(scratch_, Place(base + Vec3(0, size.y * 0.5f, 0), 0.0f));
  for (size_t i = 0; i < scratch_.normals.size(); ++i) {
    if (scratch_.normals[i].y > 0.0f) hidden_.push_back(first + static_cast<uint32_t>(i));
  }
  return *this;
}

// The full shape, hidden faces included and extra_ left out; this is the one used for collision.
Mesh Parts::Build() const {
  Mesh out = mesh_;
  out.MarkChanged();
  return out;
}

// The shape as seen: mesh_ without its hidden vertices, followed by extra_. Normals and colours
// are read with the same index as positions, so the three arrays must stay equally long.
Mesh Parts::BuildDrawn() const {
  if (!drawnDiffers()) return Build();
  constexpr uint32_t kGone = UINT32_MAX;
  const size_t count = mesh_.positions.size();
  std::vector<uint32_t> kept(count);
  uint32_t next = 0;
  // One cursor walks hidden_ alongside the vertices, so the list must be ascending and free of
  // duplicates; an entry out of order would stall the cursor and leave later ones drawn. With
  // vertices 1 and 2 of 4 hidden, kept becomes 0, gone, gone, 1 and next ends at 2.
  for (size_t i = 0, h = 0; i < count; ++i) {
    const bool gone = h < hidden_.size() && hidden_[h] == i;
    h += gone ? 1 : 0;
    kept[i] = gone ? kGone : next++;
  }
  Mesh out;
  const size_t total = next + extra_.positions.size();
  out.positions.reserve(total);
  out.normals.reserve(total);
  out.colors.reserve(total);
  for (size_t i = 0; i < count; ++i) {
    if (kept[i] == kGone) continue;
    out.positions.push_back(mesh_.positions[i]);
    out.normals.push_back(mesh_.normals[i]);
    out.colors.push_back(mesh_.colors[i]);
  }
  out.indices.reserve(mesh_.indices.size() + extra_.indices.size());
  for (size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
    const uint32_t a = kept[mesh_.indices[t]], b = kept[mesh_.indices[t + 1]],
                   c = kept[mesh_.indices[t + 2]];
    if (a == kGone || b == kGone || c == kGone) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  out.positions.insert(out.positions.end(), extra_.positions.begin(), extra_.positions.end());
  out.normals.insert(out.normals.end(), extra_.normals.begin(), extra_.normals.end());
  out.colors.insert(out.colors.end(), extra_.colors.begin(), extra_.colors.end());
  // extra_ follows the kept vertices, so its indices shift by their number, not by the size of
  // mesh_.
  for (uint32_t index : extra_.indices) out.indices.push_back(next + index);
  out.MarkChanged();
  return out;
}

namespace {
// A depth rather than a flag, so that leaving an inner scope does not end an outer one. Each
// thread has its own.
thread_local int looksOnlyDepth = 0;
}  // namespace

LooksOnly::LooksOnly() { ++looksOnlyDepth; }
LooksOnly::~LooksOnly() { --looksOnlyDepth; }
bool LooksOnly::active() { return looksOnlyDepth > 0; }

namespace {
thread_local std::vector<PieceLog::Piece>* pieceLog = nullptr;
}  // namespace

// One log at a time on a thread: a second one takes over, and its end stops logging altogether.
// The vector must outlive the log, which keeps only a pointer to it.
PieceLog::PieceLog(std::vector<Piece>& into) { pieceLog = &into; }
PieceLog::~PieceLog() { pieceLog = nullptr; }

void PieceLog::Note(const std::string& name, const SharedMesh& mesh, const Vec3& position,
                    const Vec3& eulerDegrees) {
  if (pieceLog) pieceLog->push_back({name, mesh, position, eulerDegrees});
}

// Adding a piece logs it again if a log is open, so pieces must not be the vector that log writes
// to: it would grow while it is being walked.
void AddPieces(Scene& scene, GameObject& map, const std::vector<PieceLog::Piece>& pieces) {
  for (const PieceLog::Piece& p : pieces) {
    AddPiece(scene, map, p.name, p.mesh, p.position, p.eulerDegrees);
  }
}

SharedMesh Share(Mesh mesh) {
  SharedMesh shared;
  // The collision mesh has to be made before the mesh is moved from. Under LooksOnly it stays
  // null, so a mesh shared in such a scope has no collision to offer a piece added outside it.
  if (!LooksOnly::active()) shared.collision = CollisionOf(mesh);
  shared.render = std::make_shared<Mesh>(std::move(mesh));
  return shared;
}

bool Airspace::Obstructs(const Bounds& box) const {
  // Distance along one axis from the start to the box's nearest side, 0 when the start lies within
  // its span. A box from x 10 to 20 and a start at x 5 give 5.
  const float sx = std::max({box.min.x - start.x, 0.0f, start.x - box.max.x});
  const float sz = std::max({box.min.z - start.z, 0.0f, start.z - box.max.z});
  if (box.max.y > start.y - startFloor && sx * sx + sz * sz < startRadius * startRadius)
    return true;
  for (const Vec3& pad : pads) {
    // The column: any part of the box higher than the pad and near it horizontally.
    const float dx = std::max({box.min.x - pad.x, 0.0f, pad.x - box.max.x});
    const float dz = std::max({box.min.z - pad.z, 0.0f, pad.z - box.max.z});
    // The small margin lets a surface level with the pad lie under and around it without counting
    // as an obstacle.
    if (box.max.y > pad.y + 0.05f && dx * dx + dz * dz < column * column) return true;
    // The approach: points along the straight line from the start down to the pad.
    const Vec3 d = pad - start;
    const float length = glm::length(d);
    // Samples lie about 3 units apart: a way of 100 gets 33 steps of 3.03. At least one step is
    // kept, which also avoids dividing by zero when the pad is at the start.
    const int steps = std::max(1, static_cast<int>(length / 3.0f));
    // Growing the box by the corridor lets single points stand in for a wide path. Both ends are
    // sampled, so a box within the corridor of the pad counts even if it lies below it.
    Bounds grown{box.min - Vec3(corridor), box.max + Vec3(corridor)};
    Bounds line{glm::min(start, pad), glm::max(start, pad)};
    // A cheap rejection before the sampling; a box it lets through is still decided by the points.
    if (grown.max.x < line.min.x || grown.min.x > line.max.x || grown.max.z < line.min.z ||
        grown.min.z > line.max.z || grown.max.y < line.min.y) {
      continue;
    }
    for (int i = 0; i <= steps; ++i) {
      if (grown.Contains(start + d * (static_cast<float>(i) / static_cast<float>(steps)))) {
        return true;
      }
    }
  }
  return false;
}

void Ground(Parts& parts, float xMin, float xMax, float zMin, float zMax, float tile, float y,
            const std::vector<Hollow>& hollows, const TileColor& color) {
  auto plane = [&parts](float x0, float x1, float z0, float z1, float height, const Color& c) {
    // Drops strips of no width, which arise wherever a hollow reaches the edge of a tile.
    if (x1 - x0 <= 1e-3f || z1 - z0 <= 1e-3f) return;
    parts.Plane(Vec3((x0 + x1) * 0.5f, height, (z0 + z1) * 0.5f), x1 - x0, z1 - z0, c);
  };
  // The last tile is cut at the limit: 0 to 25 with tiles of 10 gives 0-10, 10-20 and 20-25. The
  // tolerance keeps rounding from adding a sliver at the end. tile must be above zero or the loops
  // never advance.
  for (float x0 = xMin; x0 < xMax - 1e-3f; x0 += tile) {
    for (float z0 = zMin; z0 < zMax - 1e-3f; z0 += tile) {
      const float x1 = std::min(x0 + tile, xMax), z1 = std::min(z0 + tile, zMax);
      const Color c = color((x0 + x1) * 0.5f, (z0 + z1) * 0.5f);
      const Hollow* cut = nullptr;
      for (const Hollow& h : hollows) {
        if (h.xMin < x1 && h.xMax > x0 && h.zMin < z1 && h.zMax > z0) cut = &h;
      }
      if (!cut) {
        plane(x0, x1, z0, z1, y, c);
        continue;
      }
      // The tile less the hollow: up to four strips round it (one hollow per tile).
      const float hx0 = std::max(cut->xMin, x0), hx1 = std::min(cut->xMax, x1);
      // The hollow is clipped to this tile, so one that spans several tiles is cut from each in
      // turn. For a tile from 0 to 10 and a hollow over x 4-6, z 3-20, the strips are z 0-3 at
      // full width, then x 0-4 and x 6-10 for z 3-10; the fourth is empty.
      const float hz0 = std::max(cut->zMin, z0), hz1 = std::min(cut->zMax, z1);
      plane(x0, x1, z0, hz0, y, c);
      plane(x0, x1, hz1, z1, y, c);
      plane(x0, hx0, hz0, hz1, y, c);
      plane(hx1, x1, hz0, hz1, y, c);
    }
  }
  for (const Hollow& h : hollows) {  // floor and four walls of each hollow
    const Color floor = Shade(color((h.xMin + h.xMax) * 0.5f, (h.zMin + h.zMax) * 0.5f), 0.85f);
    plane(h.xMin, h.xMax, h.zMin, h.zMax, h.floorY, floor);
    // The walls stand outside the hollow with their inner faces on its edge, so the opening keeps
    // its full size. With y 0 and a floor at -4 they are 4 high and centred at -2. The floor must
    // lie below y.
    const float depth = y - h.floorY, midY = (y + h.floorY) * 0.5f, t = 0.2f;
    const Color wall = Shade(floor, 0.8f);
    parts.Box({(h.xMin + h.xMax) * 0.5f, midY, h.zMin - t * 0.5f}, {h.xMax - h.xMin, depth, t},
              wall);
    parts.Box({(h.xMin + h.xMax) * 0.5f, midY, h.zMax + t * 0.5f}, {h.xMax - h.xMin, depth, t},
              wall);
    parts.Box({h.xMin - t * 0.5f, midY, (h.zMin + h.zMax) * 0.5f}, {t, depth, h.zMax - h.zMin},
              wall);
    parts.Box({h.xMax + t * 0.5f, midY, (h.zMin + h.zMax) * 0.5f}, {t, depth, h.zMax - h.zMin},
              wall);
  }
}

void HorizonGround(Scene& scene, GameObject& map, const PadPositions::FlightBounds& fb,
                   float reach, float tile, float y, const TileColor& color) {
  const float x0 = fb.xMin - reach, x1 = fb.xMax + reach;
  const float z0 = fb.zMin - reach, z1 = fb.zMax + reach;
  struct Strip {
    float xa, xb, za, zb;
  };
  // The first two strips run the full width and take the corners; the other two span only the
  // bounds' own depth, so no ground is laid twice.
  const Strip strips[] = {{x0, x1, z0, fb.zMin},
                          {x0, x1, fb.zMax, z1},
                          {x0, fb.xMin, fb.zMin, fb.zMax},
                          {fb.xMax, x1, fb.zMin, fb.zMax}};
  int n = 0;
  for (const Strip& strip : strips) {
    Parts ground;
    Ground(ground, strip.xa, strip.xb, strip.za, strip.zb, tile, y, {}, color);
    AddWorldPiece(scene, map, "horizon_ground_" + std::to_string(n++), ground.Build());
  }
}

GameObject* MakeMapRoot(Scene& scene) {
  GameObject* map = scene.CreateObject("map");
  map->SetTag("map");
  return map;
}

// Takes the mesh by value so it can be trimmed and then moved into shared storage without a copy.
// The normals are not trimmed here, as they are packed when the piece is added.
GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, Mesh mesh,
                     const Vec3& position, const Vec3& eulerDegrees) {
  // A mesh grown by appending keeps room it will never use for as long as the map lives.
  mesh.positions.shrink_to_fit();
  mesh.colors.shrink_to_fit();
  mesh.indices.shrink_to_fit();
  return AddPiece(scene, map, std::move(name), Share(std::move(mesh)), position, eulerDegrees);
}

namespace {

// A piece's meshes as shared: drawn as drawn, colliding as shape (whose triangles collide exactly
// as those of a piece drawn as shape would).
SharedMesh ShareApart(Mesh drawn, const Mesh& shape) {
  drawn.positions.shrink_to_fit();
  drawn.colors.shrink_to_fit();
  drawn.indices.shrink_to_fit();
  SharedMesh shared;
  if (!LooksOnly::active()) shared.collision = CollisionOf(shape);
  shared.render = std::make_shared<Mesh>(std::move(drawn));
  return shared;
}

}  // namespace

GameObject* AddWorldPiece(Scene& scene, GameObject& map, std::string name, const Parts& world) {
  if (!world.drawnDiffers()) return AddWorldPiece(scene, map, std::move(name), world.Build());
  Mesh shape = world.Build();
  if (shape.vertexCount() == 0) return nullptr;
  // Both meshes are shifted by the centre of the full shape. Using the drawn mesh's own centre
  // could move it against its collider, since its bounds may differ.
  const Vec3 centre = shape.bounds().center();  // as AddWorldPiece of the shape places it
  const Mat4 toCentre = glm::translate(Mat4(1.0f), -centre);
  shape.Transform(toCentre);
  Mesh drawn = world.BuildDrawn();
  drawn.Transform(toCentre);
  drawn.MarkChanged();
  return AddPiece(scene, map, std::move(name), ShareApart(std::move(drawn), shape), centre);
}

// Here the parts are already in the piece's own space, so nothing is recentred as it is in
// AddWorldPiece.
GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, const Parts& parts,
                     const Vec3& position) {
  if (!parts.drawnDiffers()) return AddPiece(scene, map, std::move(name), parts.Build(), position);
  return AddPiece(scene, map, std::move(name), ShareApart(parts.BuildDrawn(), parts.Build()),
                  position);
}

// Turns a mesh in world coordinates into one round its own origin, with the offset as the piece's
// position: a span of x 100 to 140 becomes -20 to 20 at x 120. An empty mesh adds nothing and
// returns null, so callers must allow for that.
GameObject* AddWorldPiece(Scene& scene, GameObject& map, std::string name, Mesh world) {
  if (world.vertexCount() == 0) return nullptr;
  const Vec3 centre = world.bounds().center();
  world.Transform(glm::translate(Mat4(1.0f), -centre));
  world.MarkChanged();
  return AddPiece(scene, map, std::move(name), std::move(world), centre);
}

GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, const SharedMesh& mesh,
                     const Vec3& position, const Vec3& eulerDegrees) {
  // Logged before the object is created, because the name is moved away on the next step.
  PieceLog::Note(name, mesh, position, eulerDegrees);
  GameObject* piece = scene.CreateObject(std::move(name), &map);
  piece->transform().SetPosition(position);
  piece->transform().SetEulerAngles(eulerDegrees);
  auto* renderer = piece->AddComponent<MeshRenderer>();
  if (mesh.render) mesh.render->PackNormals();  // kept as long as the map: the compact form
  renderer->mesh = mesh.render;
  renderer->isStatic = true;  // scenery never moves: drawn from the scene's static batch
  if (LooksOnly::active()) return piece;
  auto* collider = piece->AddComponent<MeshCollider>();
  collider->SetTrigger(true);  // a touch is a crash, reported as a trigger entry
  collider->SetMesh(mesh.collision);
  return piece;
}

}  // namespace SceneryKit
}  // namespace pp
