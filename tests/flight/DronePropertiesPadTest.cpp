// The pad is placed per map and level, the map's bounds are selected, and the map pieces on or
// outside the bounds lose their mesh colliders.
#include "tests/flight/DronePropertiesTestScene.h"

namespace pp {
namespace {

// Loads the map scene with a chosen screen and level and checks where the landing point goes,
// which bounds the drone gets and which map pieces keep their mesh colliders. The screen and level
// go through the saved settings, as in the game, and the results are read after the first two
// frames. All of it happens at the start, so options must be complete before Start is called.
struct PadCase {
  int screen;
  int level;
  Vec3 pad;
  float zMax, zMin, xMax, xMin;
};

class DronePadTest : public DroneSceneTest, public ::testing::WithParamInterface<PadCase> {};

// Moving LandingPoint carries the pad along, as the pad is its child. The position allows for
// rounding, while the bounds are whole numbers and must match exactly.
TEST_P(DronePadTest, PadAndBoundsFollowTheMapAndLevel) {
  const PadCase& c = GetParam();
  DroneSceneOptions o;
  o.screen = c.screen;
  o.level = c.level;
  DroneProperties& p = Start(o);
  const Vec3 at = h.Find("LandingPoint")->transform().position();
  EXPECT_NEAR(at.x, c.pad.x, 1e-3f);
  EXPECT_NEAR(at.y, c.pad.y, 1e-3f);
  EXPECT_NEAR(at.z, c.pad.z, 1e-3f);
  EXPECT_EQ(p.droneZMax, c.zMax);
  EXPECT_EQ(p.droneZMin, c.zMin);
  EXPECT_EQ(p.droneXMax, c.xMax);
  EXPECT_EQ(p.droneXMin, c.xMin);
}

// Levels run from 1 to 20, so 0 and 21 give the row of level 1. Screen 1 has no map: the landing
// point stays at the scene's own 5, 0, 5 and the general bounds apply.
INSTANTIATE_TEST_SUITE_P(
    Maps, DronePadTest,
    ::testing::Values(PadCase{2, 1, {255.0f, -2.2f, 271.8f}, 1500, -1250, 770, -520},  // Industrial
                      PadCase{2, 20, {134.5f, -0.82f, 916.0f}, 1500, -1250, 770, -520},
                      PadCase{
                          3, 1, {675.0f, -0.8f, -125.3f}, 1200, -1050, 1400, -1000},  // Mountains
                      PadCase{3, 10, {845.4f, 1.0f, -744.6f}, 1200, -1050, 1400, -1000},
                      PadCase{4, 6, {-101.0f, 163.95f, -623.7f}, 1250, -1250, 950, -550},  // City
                      PadCase{4, 14, {-137.4f, 92.1f, 971.11f}, 1250, -1250, 950, -550},
                      PadCase{5, 1, {-10.2f, 91.0f, 105.7f}, 1200, -1050, 1400, -1000},  // Havana
                      PadCase{5, 20, {1015.1f, -1.1f, 267.0f}, 1200, -1050, 1400, -1000},
                      PadCase{1, 3, {5.0f, 0.0f, 5.0f}, 1000, -1000, 1000, -500},  // not a map
                      // No such level: a damaged save flies level 1.
                      PadCase{2, 0, {255.0f, -2.2f, 271.8f}, 1500, -1250, 770, -520},
                      PadCase{2, 21, {255.0f, -2.2f, 271.8f}, 1500, -1250, 770, -520}));

class DroneCollidersTest : public DroneSceneTest {};

// Being on a bound counts as outside: a piece at z 1500 loses its collider, one at 1499 keeps it.
// One coordinate out of range is enough.
TEST_F(DroneCollidersTest, PiecesOnOrOutsideTheBoundsLoseTheirMeshColliders) {
  struct Case {
    Vec3 at;  // Industrial: z 1500 / -1250, x 770 / -520
    bool keeps;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},     {{769, 50, 1499}, true},  {{-519, 0, -1249}, true},
      {{0, 0, 1500}, false}, {{0, 0, -1250}, false},   {{770, 0, 0}, false},
      {{-520, 0, 0}, false}, {{2000, 0, 2000}, false},
  };
  DroneSceneOptions o;
  // Pieces are named by their index, so this order ties each one to its row below.
  for (const Case& c : cases) o.mapChildren.push_back(c.at);
  Start(o);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    GameObject* piece = h.Find("Piece" + std::to_string(i));
    // The piece itself must remain in the scene; only its collider may go.
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetComponent<MeshCollider>() != nullptr, cases[i].keeps);
  }
}

}  // namespace
}  // namespace pp
