#include "scenes/maps/MountainsScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace {

uint32_t Hash(int32_t x, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(z) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float SmoothStep(float edge0, float edge1, float x) {
  return Smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f));
}

// One triangle of a flat-shaded mesh, turned to face outward, with the given normal and colour.
void AddFace(Mesh& m, const Vec3& a, Vec3 b, Vec3 c, const Vec3& outward, const Vec3& normal,
             const Color& color) {
  if (glm::dot(glm::cross(b - a, c - a), outward) > 0) std::swap(b, c);  // the cross points in
  const uint32_t rgba = color.ToRgba8();
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const Vec3& p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(normal);
    m.colors.push_back(rgba);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The heights of one tile, (cells + 1)^2 sampled in world space, x fastest; one quad's worth
// (cells 1) where the tile is flat throughout.
struct TileSamples {
  float cx = 0, cz = 0, width = 0, depth = 0;
  int cells = 1;
  std::vector<float> heights;
  bool flat() const { return cells == 1; }
};

TileSamples SampleTile(const TerrainTiles& tiles, float cx, float cz, float width, float depth,
                       int cells) {
  TileSamples t{cx, cz, width, depth, cells, {}};
  auto sample = [&](int n) {
    t.heights.assign(static_cast<size_t>((n + 1) * (n + 1)), 0.0f);
    float lo = 1e30f, hi = -1e30f;
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        const float x = cx - width * 0.5f + width * static_cast<float>(i) / static_cast<float>(n);
        const float z = cz - depth * 0.5f + depth * static_cast<float>(j) / static_cast<float>(n);
        const float y = tiles.height(x, z);
        t.heights[static_cast<size_t>(j * (n + 1) + i)] = y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
    }
    return hi - lo;
  };
  if (sample(cells) == 0.0f) {
    t.cells = 1;  // flat throughout: one quad does
    sample(1);
  }
  return t;
}

// Which edges of a tile hang a skirt: bit 0 the -z edge, 1 the +z, 2 the -x, 3 the +x.
enum SkirtEdge : unsigned { kSkirtZMin = 1, kSkirtZMax = 2, kSkirtXMin = 4, kSkirtXMax = 8 };

// One tile's faces in its own space. Neighbours of the same size share every edge vertex exactly
// and need nothing between them; an edge that meets a tile of another size (or a flat one, a
// single quad) has corners the other does not, and cracks open there: a skirt hangs under it.
// A skirt takes the colour and normal of the face above it, so the odd pixel where it wins the
// depth test against the ground at the very edge looks like that ground.
Mesh TileMesh(const TerrainTiles& tiles, const TileSamples& t, unsigned skirts) {
  const int cells = t.cells;
  auto at = [&](int i, int j) {
    return Vec3(-t.width * 0.5f + t.width * static_cast<float>(i) / static_cast<float>(cells),
                t.heights[static_cast<size_t>(j * (cells + 1) + i)],
                -t.depth * 0.5f + t.depth * static_cast<float>(j) / static_cast<float>(cells));
  };
  const Vec3 offset(t.cx, 0, t.cz);
  Mesh m;
  const Vec3 up(0, 1, 0);
  auto face = [&](const Vec3& p, const Vec3& q, const Vec3& r, Vec3& normal, Color& color) {
    normal = glm::normalize(glm::cross(q - p, r - p));
    if (normal.y < 0) normal = -normal;
    color = tiles.color((p + q + r) / 3.0f + offset, normal);
  };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
      for (const auto& [p, q, r] : {std::tuple{a, b, c}, std::tuple{b, d, c}}) {
        Vec3 n;
        Color color;
        face(p, q, r, n, color);
        AddFace(m, p, q, r, up, n, color);
      }
    }
  }
  if (tiles.skirt > 0 && cells > 1 && skirts != 0) {
    // p-q is an edge of the ground face p-q-r.
    auto wall = [&](const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& outward) {
      Vec3 n;
      Color color;
      face(p, q, r, n, color);
      const Vec3 dp = p - Vec3(0, tiles.skirt, 0), dq = q - Vec3(0, tiles.skirt, 0);
      for (const Vec3& side : {outward, -outward}) {  // seen from either tile
        AddFace(m, p, q, dp, side, n, color);
        AddFace(m, q, dq, dp, side, n, color);
      }
    };
    for (int k = 0; k < cells; ++k) {  // each edge's face: (a, b, c) or (b, d, c) of its quad
      if (skirts & kSkirtZMin) wall(at(k, 0), at(k + 1, 0), at(k, 1), {0, 0, -1});
      if (skirts & kSkirtZMax)
        wall(at(k, cells), at(k + 1, cells), at(k + 1, cells - 1), {0, 0, 1});
      if (skirts & kSkirtXMin) wall(at(0, k), at(0, k + 1), at(1, k), {-1, 0, 0});
      if (skirts & kSkirtXMax)
        wall(at(cells, k), at(cells, k + 1), at(cells - 1, k + 1), {1, 0, 0});
    }
  }
  m.MarkChanged();
  return m;
}

// ---- the Mountains ----

constexpr uint32_t kRidgeSeed = 31, kHillSeed = 57, kFloorSeed = 83, kWidthSeed = 101;
constexpr float kShelfFlat = 40;   // the shelf is flat this far from a pad's centre
constexpr float kShelfEdge = 130;  // and meets the mountain side here
// Under the ways from the start to the pads the valley floor stays this far under the start's
// height, so a drone flown straight at that height (the autopilot's cruise, a player's habit)
// keeps clear of it; the floors run down toward the pads.
constexpr float kWayClearance = 55;
constexpr float kValleyFall = 0.35f;  // how fast a valley floor drops toward its pad (rise/run)
constexpr float kValleyCurve = 110;   // then the valley sides curve up, steeper as they rise
constexpr float kStartBowl = 60;      // round the start a bowl this wide opens under the drone
constexpr float kRimWidth = 500;      // past the bounds the peaks rise higher over this width

float DistanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b, float& along) {
  const Vec2 ab = b - a;
  along = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * along));
}

// Ridged noise: sharp crests where the noise crosses its middle, in [0, 1]; also (coarse) the
// same from its first two octaves alone.
float Ridges(float x, float z, float* coarse = nullptr) {
  float sum = 0, weight = 0.55f, total = 0;
  float scale = 1.0f / 430.0f;
  for (int octave = 0; octave < 4; ++octave) {
    const float n = TerrainNoise(x * scale, z * scale, kRidgeSeed + static_cast<uint32_t>(octave));
    const float ridge = 1.0f - std::fabs(2.0f * n - 1.0f);
    sum += weight * ridge * ridge;
    total += weight;
    weight *= 0.5f;
    scale *= 2.1f;
    if (octave == 1 && coarse) *coarse = sum / total;
  }
  return sum / total;
}

// Smaller of a and b, rounded where they meet; never above either.
float SoftMin(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

// How far (x, z) lies outside the flight bounds; 0 inside.
float OutsideBounds(float x, float z) {
  const PadPositions::FlightBounds& b = PadPositions::MountainsBounds();
  const float dx = std::max({b.xMin - x, x - b.xMax, 0.0f});
  const float dz = std::max({b.zMin - z, z - b.zMax, 0.0f});
  return std::sqrt(dx * dx + dz * dz);
}

// The peaks as they stand where nothing is carved: ridges with crags on their sides, higher
// still in a ring past the flight bounds.
float NaturalHeight(float x, float z) {
  const float hills = TerrainNoise(x / 140.0f, z / 140.0f, kHillSeed);
  const float rim = SmoothStep(0.0f, kRimWidth, OutsideBounds(x, z));
  float coarse = 0;
  float ridges = Ridges(x, z, &coarse);
  ridges += (coarse - ridges) * rim;  // far off, the coarse crests alone
  float h = 40.0f + 60.0f * hills + 760.0f * std::pow(ridges, 1.45f);
  const float crags = TerrainNoise(x / 55.0f, z / 55.0f, kHillSeed + 1);
  h += (crags - 0.4f) * 40.0f * (1 - rim);  // the far ring's coarse tiles would only spike them
  return h + 320.0f * rim;
}

// The highest the ground may stand at (x, z): U-shaped valleys under every way from the start to
// a pad, their floors rolling meadows that run down to the pad, and a bowl under the start.
float CarvedCeiling(float x, float z) {
  const Vec2 p(x, z);
  const Vec3 start3 = PadPositions::StartPoint();
  const Vec2 start(start3.x, start3.z);
  const float meadow = TerrainNoise(x / 90.0f, z / 90.0f, kFloorSeed);
  const float wayFloor = start3.y - kWayClearance;  // the highest a floor under a way may be
  const float width = 28.0f + 32.0f * TerrainNoise(x / 210.0f, z / 210.0f, kWidthSeed);
  const float crags = TerrainNoise(x / 45.0f, z / 45.0f, kHillSeed + 2) - 0.5f;
  auto valley = [&](float floor, float off) {  // the sides broken by crags, the floor smooth
    const float side = std::max(0.0f, off - width);
    return floor + side * side / kValleyCurve + crags * std::min(side, 70.0f);
  };
  const float bowl = std::max(0.0f, glm::length(p - start) - kStartBowl);
  float ceiling = wayFloor - 40.0f + 30.0f * meadow + bowl * bowl / kValleyCurve;
  for (const Vec3& pad : PadPositions::Mountains()) {
    const Vec2 to(pad.x, pad.z);
    float along;
    const float off = DistanceToSegment(p, start, to, along);
    const float toPad = (1.0f - along) * glm::length(to - start);
    const float floor =
        std::min(wayFloor * (0.45f + 0.55f * meadow), pad.y + kValleyFall * toPad + 6 * meadow);
    ceiling = std::min(ceiling, valley(floor, off));
  }
  return ceiling;
}

// The ground: the peaks cut down to the valleys, and every pad on its own shelf at exactly its
// height; the nearest pad's shelf is laid last, so where two shelves meet each pad keeps its own
// level.
float MountainHeight(float x, float z) {
  float h = SoftMin(NaturalHeight(x, z), CarvedCeiling(x, z), 30.0f);
  const Vec2 p(x, z);
  std::array<std::pair<float, float>, PadPositions::kLevels> shelves;  // distance, height
  size_t count = 0;
  for (const Vec3& target : PadPositions::Mountains()) {
    const float d = glm::length(p - Vec2(target.x, target.z));
    if (d < kShelfEdge) shelves[count++] = {d, target.y};
  }
  std::sort(shelves.begin(), shelves.begin() + static_cast<std::ptrdiff_t>(count),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < count; ++i) {
    const auto [d, level] = shelves[i];
    h = level + (h - level) * SmoothStep(kShelfFlat, kShelfEdge, d);
  }
  return h;
}

// Meadow and forest on low, gentle ground; grey-brown rock and scree on slopes and crags; snow
// on the high ground wherever it lies flat enough to hold.
Color MountainColor(const Vec3& c, const Vec3& n) {
  using namespace SceneryKit;
  const float jitter = 0.92f + 0.16f * TerrainNoise(c.x / 23.0f, c.z / 23.0f, 7);
  const float patch = TerrainNoise(c.x / 70.0f, c.z / 70.0f, 9);
  const float drift = TerrainNoise(c.x / 160.0f, c.z / 160.0f, 11);
  const Color meadow = Color::FromBytes(108, 148, 78), forest = Color::FromBytes(56, 94, 58),
              rock = Color::FromBytes(124, 108, 92), darkRock = Color::FromBytes(92, 82, 74),
              scree = Color::FromBytes(142, 130, 114), snow = Color::FromBytes(242, 245, 250);
  const Color green = Mix(meadow, forest, SmoothStep(0.3f, 0.7f, patch + (c.y - 30) / 160));
  const Color bare =
      Mix(Mix(darkRock, rock, SmoothStep(0.3f, 0.6f, n.y)), scree, SmoothStep(0.62f, 0.8f, n.y));
  const float lush = SmoothStep(0.66f, 0.84f, n.y) * (1 - SmoothStep(105, 150, c.y + 40 * patch));
  Color ground = Mix(bare, green, lush);
  const float snowLine = 128 + 120 * drift + 30 * patch - 50 * (n.y - 0.6f);  // lower where flat
  if ((c.y > snowLine && n.y > 0.45f) || (c.y > snowLine + 90 && n.y > 0.25f)) ground = snow;
  return Shade(ground, jitter);
}

}  // namespace

float TerrainNoise(float x, float z, uint32_t seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const int32_t ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
  const float tx = Smooth(x - fx), tz = Smooth(z - fz);
  auto v = [&](int32_t i, int32_t j) {
    return static_cast<float>(Hash(ix + i, iz + j, seed) >> 8) / 16777215.0f;
  };
  const float a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
  const float b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
  return a + (b - a) * tz;
}

int AddTerrainTiles(Scene& scene, GameObject& map, const TerrainTiles& tiles) {
  int added = 0;
  const float w = (tiles.xMax - tiles.xMin) / static_cast<float>(tiles.tilesX);
  const float d = (tiles.zMax - tiles.zMin) / static_cast<float>(tiles.tilesZ);
  // Every tile sampled first: whether a neighbour is flat decides an edge's skirt.
  std::vector<TileSamples> inner;
  inner.reserve(static_cast<size_t>(tiles.tilesX * tiles.tilesZ));
  for (int j = 0; j < tiles.tilesZ; ++j) {
    for (int i = 0; i < tiles.tilesX; ++i) {
      const float cx = tiles.xMin + w * (static_cast<float>(i) + 0.5f);
      const float cz = tiles.zMin + d * (static_cast<float>(j) + 0.5f);
      inner.push_back(SampleTile(tiles, cx, cz, w, d, tiles.cellsInner));
    }
  }
  auto innerFlat = [&](int i, int j) {  // outside the grid: the ring's tiles, another size
    if (i < 0 || j < 0 || i >= tiles.tilesX || j >= tiles.tilesZ) return true;
    return inner[static_cast<size_t>(j * tiles.tilesX + i)].flat();
  };
  for (int j = 0; j < tiles.tilesZ; ++j) {
    for (int i = 0; i < tiles.tilesX; ++i) {
      const unsigned skirts = (innerFlat(i, j - 1) ? kSkirtZMin : 0u) |
                              (innerFlat(i, j + 1) ? kSkirtZMax : 0u) |
                              (innerFlat(i - 1, j) ? kSkirtXMin : 0u) |
                              (innerFlat(i + 1, j) ? kSkirtXMax : 0u);
      const TileSamples& t = inner[static_cast<size_t>(j * tiles.tilesX + i)];
      SceneryKit::AddPiece(scene, map,
                           tiles.name + "_" + std::to_string(i) + "_" + std::to_string(j),
                           TileMesh(tiles, t, skirts), {t.cx, 0, t.cz});
      ++added;
    }
  }
  // Two rings of double tiles: the big grid starts two big tiles before the bounds.
  const int bigX = tiles.tilesX / 2 + 4, bigZ = tiles.tilesZ / 2 + 4;  // even tile counts
  const float x0 = tiles.xMin - 4 * w, z0 = tiles.zMin - 4 * d;
  auto inside = [&](int i, int j) {
    const float lx = x0 + 2 * w * static_cast<float>(i), lz = z0 + 2 * d * static_cast<float>(j);
    return lx >= tiles.xMin - 1 && lx + 2 * w <= tiles.xMax + 1 && lz >= tiles.zMin - 1 &&
           lz + 2 * d <= tiles.zMax + 1;
  };
  std::vector<TileSamples> outer(static_cast<size_t>(bigX * bigZ));
  for (int j = 0; j < bigZ; ++j) {
    for (int i = 0; i < bigX; ++i) {
      if (inside(i, j)) continue;
      const float cx = x0 + 2 * w * static_cast<float>(i) + w;
      const float cz = z0 + 2 * d * static_cast<float>(j) + d;
      outer[static_cast<size_t>(j * bigX + i)] =
          SampleTile(tiles, cx, cz, 2 * w, 2 * d, tiles.cellsOuter);
    }
  }
  auto needsSkirt = [&](int i, int j) {  // across the edge: past the rings nothing is drawn
    if (i < 0 || j < 0 || i >= bigX || j >= bigZ) return false;
    return inside(i, j) || outer[static_cast<size_t>(j * bigX + i)].flat();
  };
  for (int j = 0; j < bigZ; ++j) {
    for (int i = 0; i < bigX; ++i) {
      if (inside(i, j)) continue;
      const unsigned skirts = (needsSkirt(i, j - 1) ? kSkirtZMin : 0u) |
                              (needsSkirt(i, j + 1) ? kSkirtZMax : 0u) |
                              (needsSkirt(i - 1, j) ? kSkirtXMin : 0u) |
                              (needsSkirt(i + 1, j) ? kSkirtXMax : 0u);
      const TileSamples& t = outer[static_cast<size_t>(j * bigX + i)];
      SceneryKit::AddPiece(scene, map,
                           tiles.name + "Far_" + std::to_string(i) + "_" + std::to_string(j),
                           TileMesh(tiles, t, skirts), {t.cx, 0, t.cz});
      ++added;
    }
  }
  return added;
}

void BuildMountainsScenery(Scene& scene, GameObject& map) {
  TerrainTiles tiles;
  tiles.name = "Mountains";
  const PadPositions::FlightBounds& bounds = PadPositions::MountainsBounds();
  tiles.xMin = bounds.xMin;
  tiles.xMax = bounds.xMax;
  tiles.zMin = bounds.zMin;
  tiles.zMax = bounds.zMax;
  tiles.height = MountainHeight;
  tiles.color = MountainColor;
  tiles.cellsOuter = 12;  // the far ring is seen through fog: low-poly does
  AddTerrainTiles(scene, map, tiles);
}

}  // namespace pp
