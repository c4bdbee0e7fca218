#include "scenes/maps/HavanaScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace {

using SceneryKit::Mix;
using SceneryKit::Parts;
using SceneryKit::Shade;

constexpr float kStreet = -1.2f;  // street level; every plaza stands a little above it
constexpr float kSeaLevel = -2.6f;
constexpr float kSeaFloor = -9.0f;
constexpr float kBlockPitch = 70;  // a block and its street
constexpr float kBlockSize = 56;
constexpr float kPadClear = 36;    // no building this near a pad's centre
constexpr float kSeaFront = 45;    // the promenade between the sea wall and the first blocks
const Vec2 kFortress(-585, -720);  // the fortress's hill by the harbour mouth
constexpr float kFortressTop = 26.8f;
constexpr int kLevelsOnTowers[] = {1, 7, 9, 10, 15};
constexpr int kLevelsOnDomes[] = {3, 17};
constexpr int kLevelOnHill = 18;
constexpr uint32_t kSlopeSeed = 211, kOuterHillSeed = 223, kColorSeed = 227;

// A small fixed-seed generator: the same town every time, whatever the game's random does.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {  // [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Below(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }

 private:
  uint32_t state_;
};

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Vec3 Pad(int level) { return PadPositions::Havana()[static_cast<size_t>(level - 1)]; }

bool IsOneOf(int level, const int* first, const int* last) {
  return std::find(first, last, level) != last;
}

float CoastX(float z) {
  return -600.0f + 35.0f * std::sin(z / 210.0f) + 18.0f * std::sin(z / 97.0f + 1.0f);
}

// The ground: streets at one level, the sea bed west of the coast, the fortress's headland, the
// green hill under level 18's pad and rolling hills far past the bounds.
float GroundHeight(float x, float z) {
  const float intoSea = CoastX(z) - x;
  float h = kStreet + (kSeaFloor - kStreet) * SmoothStep(0.0f, 14.0f, intoSea);
  const float fort = SmoothStep(150.0f, 60.0f, glm::length(Vec2(x, z) - kFortress));
  if (fort > 0) h = std::max(h, kStreet + (kFortressTop - kStreet) * fort - (1 - fort) * 12.0f);

  const Vec3 top = Pad(kLevelOnHill);
  const float d = glm::length(Vec2(x - top.x, z - top.z));
  if (d < 280) {
    const float rise = std::pow(SmoothStep(270.0f, 35.0f, d), 0.7f);  // a full, round hill
    const float bumps = 1.0f + 0.35f * (TerrainNoise(x / 45.0f, z / 45.0f, kSlopeSeed) - 0.5f) *
                                   (rise < 1 ? 1.0f : 0.0f);
    h = std::max(h, kStreet + (top.y - kStreet) * std::min(1.0f, rise * bumps));
    if (d < 35) h = top.y;  // the pad's shelf, exactly level
  }

  const PadPositions::FlightBounds& b = PadPositions::HavanaBounds();
  const float outside = std::max({b.xMin - x, x - b.xMax, b.zMin - z, z - b.zMax, 0.0f});
  if (outside > 0 && intoSea < -200) {
    const float far = SmoothStep(300.0f, 900.0f, outside) * SmoothStep(-200.0f, -600.0f, intoSea);
    h += far * (30.0f + 130.0f * TerrainNoise(x / 300.0f, z / 300.0f, kOuterHillSeed));
  }
  return h;
}

Color GroundColor(const Vec3& c, const Vec3& n) {
  const Color street = Color::FromBytes(150, 144, 134), sand = Color::FromBytes(214, 198, 156),
              grass = Color::FromBytes(104, 146, 80), bush = Color::FromBytes(70, 112, 62),
              rock = Color::FromBytes(150, 136, 112);
  const float jitter = 0.94f + 0.12f * TerrainNoise(c.x / 17.0f, c.z / 17.0f, kColorSeed);
  if (c.y < kStreet - 0.5f) return Shade(sand, jitter);  // the sea bed, seen through nothing
  if (c.y < kStreet + 0.2f && n.y > 0.99f) return Shade(street, jitter);
  if (n.y < 0.6f) return Shade(rock, jitter);
  return Shade(Mix(grass, bush, TerrainNoise(c.x / 40.0f, c.z / 40.0f, kColorSeed + 1)), jitter);
}

constexpr std::array<Color, 9> kFacades = {
    Color::FromBytes(232, 186, 166), Color::FromBytes(240, 212, 138),
    Color::FromBytes(146, 198, 186), Color::FromBytes(236, 226, 204),
    Color::FromBytes(168, 194, 222), Color::FromBytes(214, 168, 192),
    Color::FromBytes(198, 214, 156), Color::FromBytes(226, 158, 116),
    Color::FromBytes(244, 240, 230)};
constexpr Color kCornice = Color::FromBytes(246, 244, 238);
constexpr Color kRoof = Color::FromBytes(168, 150, 128);  // weathered flat roofs
constexpr Color kStone = Color::FromBytes(200, 180, 138);
constexpr Color kPaving = Color::FromBytes(196, 184, 160);
constexpr Color kLawn = Color::FromBytes(112, 156, 86);
constexpr Color kPalm = Color::FromBytes(62, 128, 70);
constexpr Color kTrunk = Color::FromBytes(128, 104, 78);

void Palm(Parts& parts, const Vec3& base, float height) {
  parts.Cylinder(base, 0.35f, height, kTrunk, 6);
  parts.Cone(base + Vec3(0, height - 1.2f, 0), 3.2f, 2.4f, kPalm, 7);
}

// A hemisphere of the given radius on y = 0, flat-shaded, its faces outward.
Mesh Dome(float radius, const Color& color) {
  constexpr int kAround = 20, kUp = 6;
  Mesh m;
  auto at = [&](int i, int j) {
    const float a = 2 * kPi * static_cast<float>(i) / kAround;
    const float e = 0.5f * kPi * static_cast<float>(j) / kUp;
    return Vec3(std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e)) * radius;
  };
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);  // a front face's cross product points inward
    const Vec3 outward = a + b + c;
    if (glm::dot(n, outward) > 0) {
      std::swap(b, c);
      n = -n;
    }
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const float shade = 0.96f + 0.04f * glm::normalize(outward).y;
    for (const Vec3& p : {a, b, c}) {
      m.positions.push_back(p);
      m.normals.push_back(-glm::normalize(n));
      m.colors.push_back(Shade(color, shade).ToRgba8());
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  };
  for (int j = 0; j < kUp; ++j) {
    for (int i = 0; i < kAround; ++i) {
      face(at(i, j), at(i + 1, j), at(i, j + 1));
      if (j + 1 < kUp) face(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  m.MarkChanged();
  return m;
}

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }

// A modern tower whose flat roof is the pad's floor; floors marked by bands below the roof.
void AddTower(Scene& scene, GameObject& map, int level, Lcg& rng) {
  const Vec3 pad = Pad(level);
  const float height = pad.y - kStreet;
  const float side = rng.Range(26, 32);
  const Color wall = kFacades[static_cast<size_t>(rng.Below(2) == 0 ? 8 : 3)];
  const Color glass = Color::FromBytes(96, 132, 158);
  Parts parts;
  parts.Block({0, kStreet, 0}, {side + 16, 9, side + 12}, Shade(wall, 0.92f));  // the podium
  parts.Block({0, kStreet, 0}, {side, height, side}, wall);
  for (float y = kStreet + 13; y < pad.y - 3; y += 3.6f) {
    parts.Band({0, y, 0}, {side + 0.4f, 1.6f, side + 0.4f}, side, side, glass);  // window bands
  }
  parts.Block({0, pad.y - 2.5f, 0}, {side + 0.8f, 2.5f, side + 0.8f},
              kCornice);  // the roof edge, flush
  SceneryKit::AddPiece(scene, map, "Tower_" + std::to_string(level), parts, {pad.x, 0, pad.z});
}

// A domed hall: a stone block, a drum, the dome and a flat lantern on top that is the pad's floor.
void AddDomedHall(Scene& scene, GameObject& map, int level) {
  const Vec3 pad = Pad(level);
  constexpr float kDomeRadius = 16.5f, kLantern = 10.5f, kLanternHeight = 4.5f, kDrum = 8;
  const float domeBase = pad.y - kDomeRadius;  // the sphere's top stays under the lantern's top
  const float hallTop = domeBase - kDrum;
  const Color stone = Color::FromBytes(234, 226, 206);
  Parts parts;
  parts.Block({0, kStreet, 0}, {74, hallTop - kStreet, 44}, stone);
  parts.Block({0, hallTop, 0}, {76, 1.2f, 46}, kCornice);
  parts.Block({0, kStreet, -28}, {30, (hallTop - kStreet) * 0.8f, 12}, Shade(stone, 0.95f));
  for (int k = 0; k < 6; ++k) {  // the portico's columns
    parts.Cylinder({-12.5f + 5.0f * static_cast<float>(k), kStreet, -35}, 1.0f,
                   (hallTop - kStreet) * 0.8f, kCornice, 8);
  }
  parts.Cylinder({0, hallTop, 0}, kDomeRadius + 0.5f, kDrum, stone, 20);
  const Mesh dome = Dome(kDomeRadius, Color::FromBytes(206, 208, 204));
  parts.Append(dome, At({0, domeBase, 0}));
  parts.Cylinder({0, pad.y - kLanternHeight, 0}, kLantern, kLanternHeight, kCornice, 20);
  SceneryKit::AddPiece(scene, map, "DomedHall_" + std::to_string(level), parts.Build(),
                       {pad.x, 0, pad.z});
}

// The fortress on its hill: walls, corner bastions, a keep and the lighthouse toward the sea.
void AddFortress(Scene& scene, GameObject& map) {
  Parts parts;
  const float y = kFortressTop;
  const Color wall = kStone, dark = Shade(kStone, 0.85f);
  parts.Block({0, y - 3, -32}, {92, 12, 4}, wall);
  parts.Block({0, y - 3, 32}, {92, 12, 4}, wall);
  parts.Block({-46, y - 3, 0}, {4, 12, 68}, wall);
  parts.Block({46, y - 3, 0}, {4, 12, 68}, wall);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      parts.Block({46 * sx, y - 3, 32 * sz}, {17, 13, 17}, dark, 45);  // bastions
    }
  }
  parts.Block({8, y, 0}, {34, 13, 24}, wall);  // the keep
  parts.Block({8, y + 13, 0}, {35, 1, 25}, dark);
  parts.Cylinder({-40, y + 6, -26}, 4.0f, 24, Color::FromBytes(238, 234, 222), 12);  // lighthouse
  parts.Cylinder({-40, y + 30, -26}, 2.8f, 4, Color::FromBytes(240, 214, 120), 10);
  parts.Cone({-40, y + 34, -26}, 3.4f, 3, Color::FromBytes(170, 70, 52), 10);
  SceneryKit::AddPiece(scene, map, "Fortress", parts.Build(), {kFortress.x, 0, kFortress.y});
}

// The plaza under a ground-level pad: a paved square whose top is the pad's floor, palms round it.
void AddPlaza(Scene& scene, GameObject& map, int level) {
  const Vec3 pad = Pad(level);
  Parts parts;
  parts.Block({0, kStreet - 0.4f, 0}, {60, pad.y - kStreet + 0.4f, 60}, kPaving);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      for (float t : {0.55f, 1.0f}) {
        Palm(parts, {26 * sx * t, pad.y, 26 * sz * (t < 1 ? 1.0f : t)}, 8.5f);
      }
    }
  }
  SceneryKit::AddPiece(scene, map, "Plaza_" + std::to_string(level), parts.Build(),
                       {pad.x, 0, pad.z});
}

float DistanceToRect(const Vec2& p, const Vec2& center, float half) {
  const Vec2 d = glm::max(glm::abs(p - center) - Vec2(half), Vec2(0.0f));
  return glm::length(d);
}

// One block of row houses round a courtyard: four corner houses and the houses between them.
void AddBlock(Parts& parts, const Vec3& c, Lcg& rng, bool detailed) {
  constexpr float h = kBlockSize * 0.5f;
  if (rng.Next() < 0.07f) {  // a small park instead
    parts.Block(c, {kBlockSize, 0.15f, kBlockSize}, kLawn);
    for (int k = 0; k < 5; ++k) {
      Palm(parts, c + Vec3(rng.Range(-22, 22), 0.15f, rng.Range(-22, 22)), rng.Range(6, 10));
    }
    return;
  }
  const int lots = detailed ? 2 : 1;  // houses along each side
  const float depth = 15, lot = kBlockSize / static_cast<float>(lots);
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < lots; ++k) {
      const float along = -h + lot * (static_cast<float>(k) + 0.5f);
      const float height = 7.0f + 3.3f * static_cast<float>(rng.Below(3)) + rng.Range(0, 1.5f);
      const Color facade =
          kFacades[static_cast<size_t>(rng.Below(static_cast<int>(kFacades.size())))];
      Vec3 base, size;
      if (side % 2 == 0) {  // the two long sides hold the corners
        base = c + Vec3(along, 0, side == 0 ? -h + depth * 0.5f : h - depth * 0.5f);
        size = {lot, height, depth};
      } else {
        const float span = (kBlockSize - 2 * depth) / static_cast<float>(lots);
        const float at = -h + depth + span * (static_cast<float>(k) + 0.5f);
        base = c + Vec3(side == 1 ? -h + depth * 0.5f : h - depth * 0.5f, 0, at);
        size = {depth, height, span};
      }
      if (detailed) {
        parts.CoveredBlock(base, size, facade);
        parts.Block(base + Vec3(0, height, 0), {size.x + 0.6f, 0.7f, size.z + 0.6f},
                    Mix(facade, kRoof, 0.55f));  // the cornice, and the roof under it
      } else {
        parts.Block(base, size, facade);
      }
    }
  }
  if (detailed && rng.Next() < 0.05f) {  // a church's bell tower on the corner
    const Vec3 corner = c + Vec3(-h + 5, 0, -h + 5);
    parts.Block(corner, {10, 26, 10}, kFacades[3]);
    parts.Cone(corner + Vec3(0, 26, 0), 6.5f, 7, Color::FromBytes(176, 84, 60), 4);
  }
}

}  // namespace

void BuildHavanaScenery(Scene& scene, GameObject& map) {
  const PadPositions::FlightBounds& bounds = PadPositions::HavanaBounds();
  TerrainTiles tiles;
  tiles.name = "Havana";
  tiles.xMin = bounds.xMin;
  tiles.xMax = bounds.xMax;
  tiles.zMin = bounds.zMin;
  tiles.zMax = bounds.zMax;
  tiles.height = GroundHeight;
  tiles.color = GroundColor;
  tiles.cellsOuter = 16;
  AddTerrainTiles(scene, map, tiles);

  // The sea: one sheet inside the bounds (hidden under the land east of the coast), and sheets to
  // the horizon past them.
  const Color water = Color::FromBytes(58, 126, 158);
  const float seaEast = -520;
  SceneryKit::AddPiece(
      scene, map, "Sea",
      MeshBuilder::Plane(seaEast - bounds.xMin, bounds.zMax - bounds.zMin, water),
      {(seaEast + bounds.xMin) * 0.5f, kSeaLevel, (bounds.zMax + bounds.zMin) * 0.5f});
  constexpr float kFar = 7000;
  SceneryKit::AddPiece(scene, map, "SeaWest", MeshBuilder::Plane(kFar, 2 * kFar, water),
                       {bounds.xMin - kFar * 0.5f, kSeaLevel, 0});
  for (float sz : {-1.0f, 1.0f}) {
    const float edge = sz > 0 ? bounds.zMax : bounds.zMin;
    SceneryKit::AddPiece(scene, map, sz > 0 ? "SeaNorth" : "SeaSouth",
                         MeshBuilder::Plane(seaEast - bounds.xMin, kFar, water),
                         {(seaEast + bounds.xMin) * 0.5f, kSeaLevel, edge + sz * kFar * 0.5f});
  }

  Lcg rng(20261);
  std::vector<Vec3> pads;
  for (int level = 1; level <= PadPositions::kLevels; ++level) {
    pads.push_back(Pad(level));
    if (IsOneOf(level, std::begin(kLevelsOnTowers), std::end(kLevelsOnTowers))) {
      AddTower(scene, map, level, rng);
    } else if (IsOneOf(level, std::begin(kLevelsOnDomes), std::end(kLevelsOnDomes))) {
      AddDomedHall(scene, map, level);
    } else if (level != kLevelOnHill) {
      AddPlaza(scene, map, level);
    }
  }
  AddFortress(scene, map);

  // The town in districts of 2 x 2 ground tiles, each one piece; one ring of districts past the
  // bounds, drawn plainer. A block across a bound belongs to the district inside, so everything
  // the drone can reach keeps its collider.
  const float dw = 2 * (bounds.xMax - bounds.xMin) / static_cast<float>(tiles.tilesX);
  const float dd = 2 * (bounds.zMax - bounds.zMin) / static_cast<float>(tiles.tilesZ);
  const int across = tiles.tilesX / 2 + 2, down = tiles.tilesZ / 2 + 2;
  const float x0 = bounds.xMin - dw, z0 = bounds.zMin - dd;  // the ring's outer corner
  struct District {
    Parts parts;
    Lcg rng;
    bool inside;
    Vec3 center;
  };
  std::vector<District> districts;
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      districts.push_back({Parts(), Lcg(static_cast<uint32_t>(1000 + j * 64 + i)),
                           i > 0 && j > 0 && i < across - 1 && j < down - 1,
                           Vec3(x0 + dw * (static_cast<float>(i) + 0.5f), 0,
                                z0 + dd * (static_cast<float>(j) + 0.5f))});
    }
  }
  auto districtAt = [&](float x, float z) -> District* {
    const int i = static_cast<int>(std::floor((x - x0) / dw));
    const int j = static_cast<int>(std::floor((z - z0) / dd));
    if (i < 0 || j < 0 || i >= across || j >= down) return nullptr;
    return &districts[static_cast<size_t>(j * across + i)];
  };

  constexpr float kHalf = kBlockSize * 0.5f;
  const int biFirst = static_cast<int>(std::floor(x0 / kBlockPitch));
  const int bjFirst = static_cast<int>(std::floor(z0 / kBlockPitch));
  const int biLast =
      static_cast<int>(std::ceil((x0 + dw * static_cast<float>(across)) / kBlockPitch));
  const int bjLast =
      static_cast<int>(std::ceil((z0 + dd * static_cast<float>(down)) / kBlockPitch));
  for (int bj = bjFirst; bj <= bjLast; ++bj) {
    for (int bi = biFirst; bi <= biLast; ++bi) {
      const Vec2 b((static_cast<float>(bi) + 0.5f) * kBlockPitch,
                   (static_cast<float>(bj) + 0.5f) * kBlockPitch);
      if (b.x - kHalf < CoastX(b.y) + kSeaFront || b.x - kHalf < CoastX(b.y - kHalf) + kSeaFront ||
          b.x - kHalf < CoastX(b.y + kHalf) + kSeaFront) {
        continue;  // the promenade and the sea
      }
      bool flat = true;
      for (float sx : {-1.0f, 0.0f, 1.0f}) {
        for (float sz : {-1.0f, 0.0f, 1.0f}) {
          flat = flat && GroundHeight(b.x + sx * kHalf, b.y + sz * kHalf) == kStreet;
        }
      }
      if (!flat) continue;
      bool nearPad = false;
      for (const Vec3& p : pads)
        nearPad = nearPad || DistanceToRect({p.x, p.z}, b, kHalf) < kPadClear;
      if (nearPad) continue;
      const bool overlapsBounds = b.x + kHalf > bounds.xMin && b.x - kHalf < bounds.xMax &&
                                  b.y + kHalf > bounds.zMin && b.y - kHalf < bounds.zMax;
      const float ox = overlapsBounds ? std::clamp(b.x, bounds.xMin + 1, bounds.xMax - 1) : b.x;
      const float oz = overlapsBounds ? std::clamp(b.y, bounds.zMin + 1, bounds.zMax - 1) : b.y;
      District* district = districtAt(ox, oz);
      if (!district) continue;  // past the town's last ring
      AddBlock(district->parts, Vec3(b.x, kStreet, b.y) - district->center, district->rng,
               district->inside);
    }
  }
  // The sea wall along the coast.
  for (float z = z0; z < z0 + dd * static_cast<float>(down); z += 20) {
    const float a = CoastX(z), b = CoastX(z + 20);
    District* district = districtAt(a, z + 10);
    if (!district) continue;
    const float yaw = std::atan2(b - a, 20.0f) * kRadToDeg;
    district->parts.Block(Vec3((a + b) * 0.5f + 1.5f, kStreet - 1.6f, z + 10) - district->center,
                          {2.2f, 2.5f, 20.6f}, Color::FromBytes(220, 214, 200), yaw);
  }
  for (size_t k = 0; k < districts.size(); ++k) {
    if (districts[k].parts.empty()) continue;
    const int i = static_cast<int>(k) % across, j = static_cast<int>(k) / across;
    SceneryKit::AddPiece(scene, map, "Town_" + std::to_string(i) + "_" + std::to_string(j),
                         districts[k].parts, districts[k].center);
  }
}

}  // namespace pp
