// The Industrial and City scenery, read back from the collision meshes it leaves in a real scene:
// every pad rests on a surface at exactly its height with nothing over it, the straight way down
// from the start to every pad is open, every piece is a static, trigger direct child of the map,
// and a second build is the same as the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

struct MapCase {
  const char* name;
  void (*build)(Scene&, GameObject&);
  const PadPositions::Table& (*pads)();
  Vec3 (*start)();
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

const MapCase kMaps[] = {
    {"Industrial", BuildIndustrialScenery, PadPositions::Industrial, PadPositions::StartPoint},
    {"City", BuildCityScenery, PadPositions::City, PadPositions::CityStartPoint},
};

constexpr float kPadRadius = 8;  // the pad's outer ring fits inside this
constexpr float kLevel = 0.01f;

struct Tri {
  Vec3 a, b, c;
};

// The map's collision triangles in world space.
std::vector<Tri> Triangles(GameObject& map) {
  std::vector<Tri> out;
  for (size_t i = 0; i < map.transform().childCount(); ++i) {
    GameObject& piece = map.transform().GetChild(i)->gameObject();
    const MeshCollider* collider = piece.GetComponent<MeshCollider>();
    if (!collider || !collider->mesh()) continue;
    const Mat4& m = piece.transform().localToWorld();
    const MeshCollider::Mesh& mesh = *collider->mesh();
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
      auto at = [&](size_t j) { return Vec3(m * Vec4(mesh.vertices[mesh.indices[k + j]], 1.0f)); };
      out.push_back({at(0), at(1), at(2)});
    }
  }
  return out;
}

// Where the segment from p to q first meets the triangle, as a fraction of the way; none if not.
std::optional<float> Hit(const Tri& t, const Vec3& p, const Vec3& q) {
  const Vec3 d = q - p, e1 = t.b - t.a, e2 = t.c - t.a;
  const Vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  if (std::fabs(det) < 1e-9f) return std::nullopt;
  const Vec3 s = p - t.a;
  const float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return std::nullopt;
  const Vec3 qv = glm::cross(s, e1);
  const float v = glm::dot(d, qv) / det;
  if (v < 0 || u + v > 1) return std::nullopt;
  const float f = glm::dot(e2, qv) / det;
  if (f < 0 || f > 1) return std::nullopt;
  return f;
}

// The height of the first surface met going straight down at (x, z) from high above.
std::optional<float> TopAt(const std::vector<Tri>& tris, float x, float z) {
  const Vec3 from{x, 1000, z}, to{x, -100, z};
  std::optional<float> best;
  for (const Tri& t : tris) {
    if (std::max({t.a.x, t.b.x, t.c.x}) < x || std::min({t.a.x, t.b.x, t.c.x}) > x ||
        std::max({t.a.z, t.b.z, t.c.z}) < z || std::min({t.a.z, t.b.z, t.c.z}) > z) {
      continue;
    }
    if (auto f = Hit(t, from, to); f && (!best || *f < *best)) best = f;
  }
  if (!best) return std::nullopt;
  return from.y + (to.y - from.y) * *best;
}

// Each map is built once for all the checks that only read it (a build is the slow part).
class SceneryTest : public ::testing::TestWithParam<MapCase> {
 protected:
  struct Built {
    std::unique_ptr<Harness> harness;
    GameObject* map = nullptr;
    std::vector<Tri> triangles;
  };
  static void TearDownTestSuite() { built().clear(); }
  static std::map<std::string, Built>& built() {
    static std::map<std::string, Built> maps;
    return maps;
  }
  static GameObject* BuildIn(Harness& h) {
    GameObject* map = SceneryKit::MakeMapRoot(h.scene());
    GetParam().build(h.scene(), *map);
    return map;
  }
  Built& Map() {
    Built& b = built()[GetParam().name];
    if (!b.harness) {
      b.harness = std::make_unique<Harness>();
      b.harness->Register(0, [](Scene&) {});
      b.harness->Load(0);
      b.map = BuildIn(*b.harness);
      b.triangles = Triangles(*b.map);
    }
    return b;
  }
};

TEST_P(SceneryTest, EveryPadRestsOnASurfaceAtItsHeightWithNothingAbove) {
  const std::vector<Tri>& tris = Map().triangles;
  const PadPositions::Table& pads = GetParam().pads();
  for (size_t level = 0; level < pads.size(); ++level) {
    const Vec3 pad = pads[level];
    for (int k = -1; k < 8; ++k) {  // the centre and eight points on the pad's rim
      const float a = static_cast<float>(k) * kPi / 4;
      const float r = k < 0 ? 0.0f : kPadRadius;
      const std::optional<float> top =
          TopAt(tris, pad.x + r * std::cos(a), pad.z + r * std::sin(a));
      ASSERT_TRUE(top) << "level " << level + 1 << ": nothing under point " << k;
      EXPECT_NEAR(*top, pad.y, kLevel) << "level " << level + 1 << ", point " << k;
    }
  }
}

TEST_P(SceneryTest, TheStraightWayFromTheStartToEveryPadIsOpen) {
  const std::vector<Tri>& tris = Map().triangles;
  const PadPositions::Table& pads = GetParam().pads();
  const Vec3 start = GetParam().start();
  for (size_t level = 0; level < pads.size(); ++level) {
    const Vec3 end = pads[level] + Vec3(0, 1.0f, 0);  // stop just above the pad
    for (const Vec3& side :
         {Vec3(0), Vec3(3, 0, 0), Vec3(0, 0, 3), Vec3(0, 3, 0)}) {  // a drone's width
      for (const Tri& t : tris) {
        ASSERT_FALSE(Hit(t, start + side, end + side))
            << "level " << level + 1 << ": blocked near (" << t.a.x << ", " << t.a.y << ", "
            << t.a.z << ")";
      }
    }
  }
}

TEST_P(SceneryTest, EveryPieceIsAStaticTriggerChildOfTheMapAndNothingStandsNearTheStartTop) {
  Harness& h = *Map().harness;
  GameObject* map = Map().map;
  ASSERT_EQ(map->tag(), "map");
  const size_t pieces = map->transform().childCount();
  EXPECT_GT(pieces, 20u);
  EXPECT_LT(pieces, 500u);  // merged: a few hundred pieces, not thousands
  for (size_t i = 0; i < pieces; ++i) {
    GameObject& piece = map->transform().GetChild(i)->gameObject();
    EXPECT_EQ(piece.transform().childCount(), 0u) << piece.name();
    const auto* collider = piece.GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr) << piece.name();
    EXPECT_TRUE(collider->isTrigger()) << piece.name();
    ASSERT_TRUE(collider->mesh()) << piece.name();
    EXPECT_FALSE(collider->mesh()->indices.empty()) << piece.name();
    const auto* renderer = piece.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << piece.name();
    EXPECT_TRUE(renderer->isStatic) << piece.name();
  }
  for (size_t i = 0; i < h.scene().objectCount(); ++i) {  // no collider hides deeper down
    GameObject* o = h.scene().objectAt(i);
    if (o->GetComponent<MeshCollider>()) {
      EXPECT_EQ(o->transform().parent(), &map->transform()) << o->name();
    }
  }
  const Vec3 start = GetParam().start();
  const std::optional<float> below = TopAt(Map().triangles, start.x, start.z);
  ASSERT_TRUE(below);
  EXPECT_LT(*below, start.y - 40);
}

TEST_P(SceneryTest, TheSceneryReachesPastTheBoundsOnEverySide) {
  GameObject* map = Map().map;
  const PadPositions::FlightBounds& fb = std::string(GetParam().name) == "City"
                                             ? PadPositions::CityBounds()
                                             : PadPositions::IndustrialBounds();
  int west = 0, east = 0, south = 0, north = 0, inside = 0;
  for (size_t i = 0; i < map->transform().childCount(); ++i) {
    const Vec3 p = map->transform().GetChild(i)->position();
    west += p.x <= fb.xMin - 300;
    east += p.x >= fb.xMax + 300;
    south += p.z <= fb.zMin - 300;
    north += p.z >= fb.zMax + 300;
    inside += p.x > fb.xMin && p.x < fb.xMax && p.z > fb.zMin && p.z < fb.zMax;
  }
  EXPECT_GT(west, 3);
  EXPECT_GT(east, 3);
  EXPECT_GT(south, 3);
  EXPECT_GT(north, 3);
  EXPECT_GT(inside, 10);
}

TEST_P(SceneryTest, ASecondBuildIsTheSame) {
  GameObject* first = Map().map;
  Harness other;
  other.Register(0, [](Scene&) {});
  other.Load(0);
  GameObject* second = BuildIn(other);
  ASSERT_EQ(first->transform().childCount(), second->transform().childCount());
  for (size_t i = 0; i < first->transform().childCount(); ++i) {
    GameObject& a = first->transform().GetChild(i)->gameObject();
    GameObject& b = second->transform().GetChild(i)->gameObject();
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.transform().position(), b.transform().position()) << a.name();
    EXPECT_EQ(a.GetComponent<MeshCollider>()->mesh()->vertices,
              b.GetComponent<MeshCollider>()->mesh()->vertices)
        << a.name();
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, SceneryTest, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pp
