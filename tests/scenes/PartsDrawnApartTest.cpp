// Parts drawn otherwise than they collide: a tower's window band and a house under its cornice
// collide exactly as the plain boxes would, and are drawn without the faces hidden inside.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/maps/SceneryKit.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using SceneryKit::Parts;

const Color kWall = Color::FromBytes(200, 190, 180);
const Color kGlass = Color::FromBytes(96, 140, 170);

struct ApartCase {
  const char* name;
  std::function<void(Parts&)> plain;  // the look as plain boxes
  std::function<void(Parts&)> apart;  // the same, drawn apart
  float hiddenY;                      // a height whose faces are hidden inside the core
  float visibleArea;                  // of the horizontal faces drawn at hiddenY, facing up
};

void PrintTo(const ApartCase& c, std::ostream* out) { *out << c.name; }

const ApartCase kCases[] = {
    {"BandRoundATower",
     [](Parts& p) {
       p.Block({1, 0, 2}, {20, 30, 12}, kWall);
       p.Block({1, 5, 2}, {20.4f, 3, 12.4f}, kGlass);
     },
     [](Parts& p) {
       p.Block({1, 0, 2}, {20, 30, 12}, kWall);
       p.Band({1, 5, 2}, {20.4f, 3, 12.4f}, 20, 12, kGlass);
     },
     8.0f, 20.4f * 12.4f - 20.0f * 12.0f},
    {"HouseUnderItsCornice",
     [](Parts& p) {
       p.Block({1, 0, 2}, {15, 9, 30}, kWall);
       p.Block({1, 9, 2}, {15.6f, 0.7f, 30.6f}, kGlass);
     },
     [](Parts& p) {
       p.CoveredBlock({1, 0, 2}, {15, 9, 30}, kWall);
       p.Block({1, 9, 2}, {15.6f, 0.7f, 30.6f}, kGlass);
     },
     9.0f, 0.0f},
};

class PartsDrawnApartTest : public ::testing::TestWithParam<ApartCase> {};

TEST_P(PartsDrawnApartTest, CollidesAsThePlainBoxesAndDrawsOnlyWhatCanBeSeen) {
  Harness h;
  h.Register(0, [](Scene&) {});
  h.Load(0);
  GameObject* map = SceneryKit::MakeMapRoot(h.scene());
  Parts plain, apart, wrapped;
  GetParam().plain(plain);
  GetParam().apart(apart);
  wrapped.Append(apart, Mat4(1.0f));  // a piece gathered from elements, as the maps do
  GameObject* a = SceneryKit::AddWorldPiece(h.scene(), *map, "plain", plain.Build());
  GameObject* b = SceneryKit::AddWorldPiece(h.scene(), *map, "apart", wrapped);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().position(), b->transform().position());
  const MeshCollider::Mesh& ca = *a->GetComponent<MeshCollider>()->mesh();
  const MeshCollider::Mesh& cb = *b->GetComponent<MeshCollider>()->mesh();
  EXPECT_EQ(ca.vertices, cb.vertices);
  EXPECT_EQ(ca.indices, cb.indices);

  const Mesh& drawn = *b->GetComponent<MeshRenderer>()->mesh;
  const Mesh& whole = *a->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(drawn.bounds().min, whole.bounds().min);
  EXPECT_EQ(drawn.bounds().max, whole.bounds().max);
  // Every drawn triangle faces the way its normal says (wound as the boxes' own faces), and the
  // faces up at the hidden height cover exactly what shows round the core.
  const float y = GetParam().hiddenY - b->transform().position().y;
  double upArea = 0;
  for (size_t t = 0; t + 2 < drawn.indices.size(); t += 3) {
    const uint32_t i = drawn.indices[t], j = drawn.indices[t + 1], k = drawn.indices[t + 2];
    const Vec3 p = drawn.positions[i], q = drawn.positions[j], r = drawn.positions[k];
    const Vec3 facing = glm::cross(q - p, r - p);
    const Vec3 normal = drawn.normalAt(i);
    EXPECT_LT(glm::dot(facing, normal), 0.0f) << "triangle " << t / 3 << " faces away";
    if (normal.y > 0.5f && std::fabs(p.y - y) < 1e-3f) upArea += 0.5 * glm::length(facing);
  }
  EXPECT_NEAR(upArea, GetParam().visibleArea, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Parts, PartsDrawnApartTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pp
