// The Mountains and Havana scenery, read back from the colliders it leaves in a real scene: every
// pad rests on a surface at exactly its height with nothing over it, the way from the start to
// every pad is open, every piece is a collidable direct child of the map, and a second build is
// the same as the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using Builder = void (*)(Scene&, GameObject&);

struct MapCase {
  const char* name;
  Builder build;
  const PadPositions::Table& (*pads)();
  const PadPositions::FlightBounds& (*bounds)();
  float tallest;  // the height some scenery inside the bounds reaches at least
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

const MapCase kMaps[] = {
    {"Mountains", BuildMountainsScenery, PadPositions::Mountains, PadPositions::MountainsBounds,
     450},
    {"Havana", BuildHavanaScenery, PadPositions::Havana, PadPositions::HavanaBounds, 175},
};

constexpr float kPadRadius = 9;  // the widest pad the maps must give room to
constexpr float kLevelTolerance = 0.01f;

// Every collider triangle of the map in world space, binned by x and z for quick vertical rays.
class Surfaces {
 public:
  explicit Surfaces(GameObject& map) {
    for (size_t c = 0; c < map.transform().childCount(); ++c) {
      GameObject& piece = map.transform().GetChild(c)->gameObject();
      const MeshCollider* collider = piece.GetComponent<MeshCollider>();
      if (!collider || !collider->mesh()) continue;
      const Mat4& m = piece.transform().localToWorld();
      const auto& mesh = *collider->mesh();
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Tri t;
        for (int k = 0; k < 3; ++k) {
          t.v[k] = Vec3(m * Vec4(mesh.vertices[mesh.indices[i + static_cast<size_t>(k)]], 1.0f));
        }
        Add(t);
      }
    }
  }

  // The highest surface straight under (x, z), or -infinity where there is none.
  float HighestAt(float x, float z) const {
    float best = -INFINITY;
    auto it = bins_.find(Key(x, z));
    if (it == bins_.end()) return best;
    for (uint32_t index : it->second) {
      float y;
      if (HitDown(tris_[index], x, z, y)) best = std::max(best, y);
    }
    return best;
  }

  // The highest collider vertex within radius of (x, z) in plan.
  float HighestVertexNear(float x, float z, float radius) const {
    float best = -INFINITY;
    for (int bx = Cell(x - radius); bx <= Cell(x + radius); ++bx) {
      for (int bz = Cell(z - radius); bz <= Cell(z + radius); ++bz) {
        auto it = bins_.find(Pack(bx, bz));
        if (it == bins_.end()) continue;
        for (uint32_t index : it->second) {
          for (const Vec3& v : tris_[index].v) {
            if (std::hypot(v.x - x, v.z - z) <= radius) best = std::max(best, v.y);
          }
        }
      }
    }
    return best;
  }

 private:
  struct Tri {
    Vec3 v[3];
  };
  static constexpr float kCell = 40;
  static int Cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
  static uint64_t Pack(int x, int z) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z);
  }
  static uint64_t Key(float x, float z) { return Pack(Cell(x), Cell(z)); }

  void Add(const Tri& t) {
    const float x0 = std::min({t.v[0].x, t.v[1].x, t.v[2].x}),
                x1 = std::max({t.v[0].x, t.v[1].x, t.v[2].x});
    const float z0 = std::min({t.v[0].z, t.v[1].z, t.v[2].z}),
                z1 = std::max({t.v[0].z, t.v[1].z, t.v[2].z});
    if (Cell(x1) - Cell(x0) > 64 || Cell(z1) - Cell(z0) > 64)
      return;  // far sea sheets: no pads there
    const uint32_t index = static_cast<uint32_t>(tris_.size());
    tris_.push_back(t);
    for (int bx = Cell(x0); bx <= Cell(x1); ++bx) {
      for (int bz = Cell(z0); bz <= Cell(z1); ++bz) bins_[Pack(bx, bz)].push_back(index);
    }
  }

  static bool HitDown(const Tri& t, float x, float z, float& y) {
    const Vec2 a(t.v[0].x, t.v[0].z), b(t.v[1].x, t.v[1].z), c(t.v[2].x, t.v[2].z), p(x, z);
    auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    const float area = cross(b - a, c - a);
    if (std::fabs(area) < 1e-6f) return false;  // a wall: no vertical ray hits it
    const float u = cross(p - a, c - a) / area, v = cross(b - a, p - a) / area;
    if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) return false;
    y = t.v[0].y + u * (t.v[1].y - t.v[0].y) + v * (t.v[2].y - t.v[0].y);
    return true;
  }

  std::vector<Tri> tris_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> bins_;
};

// A built map in a live scene; each map is built once for all the tests that only read it.
struct BuiltMap {
  Harness h;
  GameObject* map = nullptr;
  explicit BuiltMap(Builder build) {
    h.Register(0, [this, build](Scene& scene) {
      map = SceneryKit::MakeMapRoot(scene);
      build(scene, *map);
    });
    h.Load(0);
  }
};

class MountainsHavanaSceneryTest : public ::testing::TestWithParam<MapCase> {
 protected:
  GameObject* map = nullptr;
  Harness* h = nullptr;

  static void TearDownTestSuite() { built.clear(); }
  void SetUp() override {
    std::unique_ptr<BuiltMap>& entry = built[GetParam().name];
    if (!entry) entry = std::make_unique<BuiltMap>(GetParam().build);
    map = entry->map;
    h = &entry->h;
    ASSERT_NE(map, nullptr);
  }

 private:
  static std::map<std::string, std::unique_ptr<BuiltMap>> built;
};

std::map<std::string, std::unique_ptr<BuiltMap>> MountainsHavanaSceneryTest::built;

TEST_P(MountainsHavanaSceneryTest, EveryPadRestsOnALevelSurfaceAtItsHeightWithOpenSkyAbove) {
  const Surfaces surfaces(*map);
  int level = 1;
  for (const Vec3& pad : GetParam().pads()) {
    SCOPED_TRACE("level " + std::to_string(level++));
    EXPECT_NEAR(surfaces.HighestAt(pad.x, pad.z), pad.y, kLevelTolerance) << "under the centre";
    for (int k = 0; k < 8; ++k) {  // the whole pad sits flat, not on a point
      const float a = static_cast<float>(k) * kPi / 4;
      EXPECT_NEAR(surfaces.HighestAt(pad.x + 5 * std::cos(a), pad.z + 5 * std::sin(a)), pad.y,
                  kLevelTolerance);
    }
    float over = -INFINITY;  // the column over the pad: rays on a 1 m grid, and every vertex
    for (float dx = -kPadRadius; dx <= kPadRadius; dx += 1) {
      for (float dz = -kPadRadius; dz <= kPadRadius; dz += 1) {
        if (std::hypot(dx, dz) <= kPadRadius)
          over = std::max(over, surfaces.HighestAt(pad.x + dx, pad.z + dz));
      }
    }
    EXPECT_LE(over, pad.y + kLevelTolerance) << "something stands over the pad";
    EXPECT_LE(surfaces.HighestVertexNear(pad.x, pad.z, kPadRadius), pad.y + kLevelTolerance);
  }
}

TEST_P(MountainsHavanaSceneryTest, TheWayFromTheStartToEveryPadIsOpen) {
  const Surfaces surfaces(*map);
  const Vec3 start = PadPositions::StartPoint();
  EXPECT_LT(surfaces.HighestAt(start.x, start.z), start.y - 60)
      << "the start hangs over open ground";
  int level = 1;
  for (const Vec3& pad : GetParam().pads()) {
    SCOPED_TRACE("level " + std::to_string(level++));
    // A straight climb or glide from the start to 20 m over the pad keeps 15 m over everything
    // until the last 40 m, where the drone comes down onto the pad.
    const Vec2 from(start.x, start.z), to(pad.x, pad.z);
    const float length = glm::length(to - from);
    const float endHeight = std::max(start.y, pad.y + 20);
    float worst = INFINITY;
    for (float s = 0; s < length - 40; s += 8) {
      const Vec2 p = from + (to - from) * (s / length);
      const float altitude = start.y + (endHeight - start.y) * (s / length);
      worst = std::min(worst, altitude - surfaces.HighestAt(p.x, p.y));
    }
    EXPECT_GT(worst, 15.0f) << "the way is blocked";
  }
}

TEST_P(MountainsHavanaSceneryTest, TheSceneryRisesHighAboveTheStartInsideTheBounds) {
  const Surfaces surfaces(*map);
  const PadPositions::FlightBounds& b = GetParam().bounds();
  float tallest = -INFINITY;
  for (float x = b.xMin + 5; x < b.xMax; x += 10) {
    for (float z = b.zMin + 5; z < b.zMax; z += 10) {
      tallest = std::max(tallest, surfaces.HighestAt(x, z));
    }
  }
  EXPECT_GE(tallest, GetParam().tallest);
}

TEST_P(MountainsHavanaSceneryTest, EveryPieceIsADirectChildOfTheMapWithItsMeshAndCollider) {
  ASSERT_EQ(h->scene().FindWithTag("map"), map);
  const size_t pieces = map->transform().childCount();
  EXPECT_GE(pieces, 100u);
  EXPECT_LE(pieces, 400u) << "a map keeps to a few hundred pieces";
  size_t inside = 0;
  const PadPositions::FlightBounds& bounds = GetParam().bounds();
  for (size_t i = 0; i < pieces; ++i) {
    GameObject& piece = map->transform().GetChild(i)->gameObject();
    SCOPED_TRACE(piece.name());
    EXPECT_EQ(piece.transform().childCount(), 0u) << "scenery is flat under the map";
    const auto* collider = piece.GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(collider->mesh());
    EXPECT_FALSE(collider->mesh()->indices.empty());
    const auto* renderer = piece.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh);
    EXPECT_TRUE(renderer->isStatic);
    const Vec3 p = piece.transform().position();
    if (p.x > bounds.xMin && p.x < bounds.xMax && p.z > bounds.zMin && p.z < bounds.zMax) {
      ++inside;
      continue;
    }
    // A piece placed outside loses its collider at the start, so none of it may reach inside.
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& v : collider->mesh()->vertices) {
      const Vec3 w(piece.transform().localToWorld() * Vec4(v, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    constexpr float kSlack = 0.5f;
    EXPECT_FALSE(hi.x > bounds.xMin + kSlack && lo.x < bounds.xMax - kSlack &&
                 hi.z > bounds.zMin + kSlack && lo.z < bounds.zMax - kSlack)
        << "reaches into the flight area from outside it";
  }
  EXPECT_GT(inside, 0u);
  EXPECT_LT(inside, pieces) << "the scenery goes on past the bounds";
}

TEST_P(MountainsHavanaSceneryTest, ASecondBuildIsTheSameAsTheFirst) {
  const BuiltMap second(GetParam().build);
  GameObject* again = second.map;
  ASSERT_EQ(again->transform().childCount(), map->transform().childCount());
  for (size_t i = 0; i < map->transform().childCount(); ++i) {
    GameObject& a = map->transform().GetChild(i)->gameObject();
    GameObject& b = again->transform().GetChild(i)->gameObject();
    ASSERT_EQ(a.name(), b.name());
    EXPECT_EQ(a.transform().position(), b.transform().position()) << a.name();
    const auto& ma = *a.GetComponent<MeshCollider>()->mesh();
    const auto& mb = *b.GetComponent<MeshCollider>()->mesh();
    EXPECT_EQ(ma.vertices, mb.vertices) << a.name();
    EXPECT_EQ(ma.indices, mb.indices) << a.name();
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->mesh->colors,
              b.GetComponent<MeshRenderer>()->mesh->colors)
        << a.name();
  }
}

// Scenery built only to be looked at (the menu's pictures) has the same pieces and meshes, and
// no collider: the switch holds only while it lives.
TEST_P(MountainsHavanaSceneryTest, SceneryBuiltToBeLookedAtHasNoColliders) {
  std::unique_ptr<BuiltMap> looks;
  {
    const SceneryKit::LooksOnly looksOnly;
    looks = std::make_unique<BuiltMap>(GetParam().build);
  }
  EXPECT_FALSE(SceneryKit::LooksOnly::active());
  GameObject* seen = looks->map;
  ASSERT_EQ(seen->transform().childCount(), map->transform().childCount());
  for (size_t i = 0; i < map->transform().childCount(); ++i) {
    GameObject& a = map->transform().GetChild(i)->gameObject();
    GameObject& b = seen->transform().GetChild(i)->gameObject();
    ASSERT_EQ(a.name(), b.name());
    EXPECT_EQ(b.GetComponent<MeshCollider>(), nullptr) << b.name();
    ASSERT_NE(b.GetComponent<MeshRenderer>(), nullptr) << b.name();
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->mesh->positions,
              b.GetComponent<MeshRenderer>()->mesh->positions)
        << a.name();
  }
  const BuiltMap after(GetParam().build);
  EXPECT_NE(after.map->transform().GetChild(0)->gameObject().GetComponent<MeshCollider>(), nullptr);
}

// The Mountains in particular: a mountain map whose pads a drone reaches by flying straight at the
// start's height and coming straight down.
class MountainsSceneryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    built = new BuiltMap(BuildMountainsScenery);
    surfaces = new Surfaces(*built->map);
  }
  static void TearDownTestSuite() {
    delete surfaces;
    delete built;
    surfaces = nullptr;
    built = nullptr;
  }
  static BuiltMap* built;
  static Surfaces* surfaces;
};

BuiltMap* MountainsSceneryTest::built = nullptr;
Surfaces* MountainsSceneryTest::surfaces = nullptr;

// The autopilot cruises at the start's height, or this far over a pad that lies higher.
constexpr float kCruiseAbovePad = 25;
constexpr float kColumnRadius = 14;  // room for a drone drifting in the wind on its way down

TEST_F(MountainsSceneryTest, EveryPadHasAClearColumnAboveItAndAClearWayAtCruiseHeight) {
  const Vec3 start = PadPositions::StartPoint();
  int level = 1;
  for (const Vec3& pad : PadPositions::Mountains()) {
    SCOPED_TRACE("level " + std::to_string(level++));
    // Not buried: the ground under the pad's centre is the pad's own height.
    EXPECT_NEAR(surfaces->HighestAt(pad.x, pad.z), pad.y, kLevelTolerance);
    // The column from the pad up to the cruise height (and on up) holds nothing at all.
    float over = -INFINITY;
    for (float dx = -kColumnRadius; dx <= kColumnRadius; dx += 1) {
      for (float dz = -kColumnRadius; dz <= kColumnRadius; dz += 1) {
        if (std::hypot(dx, dz) <= kColumnRadius)
          over = std::max(over, surfaces->HighestAt(pad.x + dx, pad.z + dz));
      }
    }
    EXPECT_LE(over, pad.y + kLevelTolerance) << "something stands in the column over the pad";
    EXPECT_LE(surfaces->HighestVertexNear(pad.x, pad.z, kColumnRadius), pad.y + kLevelTolerance);
    // The way at cruise height, 20 m either side of the straight line, clears everything by 40 m.
    const float cruise = std::max(start.y, pad.y + kCruiseAbovePad);
    const Vec2 from(start.x, start.z), to(pad.x, pad.z);
    const float length = glm::length(to - from);
    const Vec2 across = length > 0 ? Vec2(from.y - to.y, to.x - from.x) / length : Vec2(1, 0);
    float highest = -INFINITY;
    for (float s = 0; s <= length; s += 5) {
      const Vec2 p = length > 0 ? from + (to - from) * (s / length) : from;
      for (float w = -20; w <= 20; w += 10) {
        const Vec2 q = p + across * w;
        highest = std::max(highest, surfaces->HighestAt(q.x, q.y));
      }
    }
    EXPECT_LT(highest, cruise - 40) << "the way at cruise height is blocked";
  }
}

// Seen from the start the map is mountains, not a plain: the valleys close by climb high toward
// the drone, peaks further out tower over it, and rock and snow show among the green.
TEST_F(MountainsSceneryTest, MountainsRiseAllRoundTheStart) {
  const Vec3 start = PadPositions::StartPoint();
  struct Ring {
    float radius;
    float tallest;   // the highest ground on the ring reaches this far above the start, at least
    int highTenths;  // and this many tenths of the ring stand no more than 20 m under the start
  };
  for (const Ring& ring : {Ring{250, -60, 0}, Ring{450, 60, 1}}) {
    SCOPED_TRACE("at " + std::to_string(static_cast<int>(ring.radius)) + " m");
    int high = 0, samples = 0;
    float tallest = -INFINITY;
    for (int k = 0; k < 360; k += 2, ++samples) {
      const float a = static_cast<float>(k) * kPi / 180;
      const float y = surfaces->HighestAt(start.x + ring.radius * std::cos(a),
                                          start.z + ring.radius * std::sin(a));
      tallest = std::max(tallest, y);
      if (y > start.y - 20) ++high;
    }
    EXPECT_GT(tallest, start.y + ring.tallest);
    EXPECT_GE(high * 10, samples * ring.highTenths);
  }
  int green = 0, rock = 0, snow = 0;
  GameObject& map = *built->map;
  for (size_t c = 0; c < map.transform().childCount(); ++c) {
    GameObject& piece = map.transform().GetChild(c)->gameObject();
    const Vec3 at = piece.transform().position();
    if (std::hypot(at.x - start.x, at.z - start.z) > 700) continue;  // past the fog
    const Mesh& mesh = *piece.GetComponent<MeshRenderer>()->mesh;
    for (uint32_t rgba : mesh.colors) {
      const int r = static_cast<int>(rgba & 0xFF), g = static_cast<int>(rgba >> 8 & 0xFF),
                b = static_cast<int>(rgba >> 16 & 0xFF);
      if (r > 200 && g > 200 && b > 200) {
        ++snow;
      } else if (g > r + 15 && g > b + 15) {
        ++green;
      } else if (r >= b && std::abs(r - g) < 30) {
        ++rock;
      }
    }
  }
  const int all = green + rock + snow;
  EXPECT_GT(green, all / 10) << "no green valleys";
  EXPECT_GT(rock, all / 10) << "no rocky slopes";
  EXPECT_GT(snow, all / 50) << "no snow on the heights";
}

INSTANTIATE_TEST_SUITE_P(Maps, MountainsHavanaSceneryTest, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<MapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pp
