// The drone manager keeps only the chosen drone, wires it up, places it and frees its body.
#include <functional>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "state/Keys.h"
#include "tests/flight/DronePropertiesTestScene.h"

namespace pp {
namespace {

void ExpectVec(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

struct KeepCase {
  int drone;
  int screen;
  bool presetOnDrone1;
  Vec3 start;
};

class DroneManagerKeepTest : public DroneSceneTest,
                             public ::testing::WithParamInterface<KeepCase> {};

TEST_P(DroneManagerKeepTest, KeepsOnlyTheChosenDroneWiredAndPlacedWithAFreeBody) {
  const KeepCase& c = GetParam();
  DroneSceneOptions o;
  o.drone = c.drone;
  o.screen = c.screen;
  o.presetOnDrone1 = c.presetOnDrone1;
  o.controlInput = true;
  Build(o);
  h.Load(1);
  h.Step();  // the manager's start; destroys take effect at the end of this frame

  const std::string name = "drone" + std::to_string(c.drone);
  GameObject* chosen = h.Find(name);
  ASSERT_NE(chosen, nullptr);
  for (int i = 1; i <= 7; ++i) {
    if (i != c.drone) {
      EXPECT_EQ(h.Find("drone" + std::to_string(i)), nullptr) << i;
    }
  }
  if (c.drone != 1) ExpectVec(drone1Gone, Vec3(-9999.0f));  // moved away before it went

  std::vector<DroneProperties*> all;
  chosen->GetComponents(all);
  ASSERT_EQ(all.size(), 1u);
  DroneProperties& p = *all[0];
  EXPECT_EQ(p.drone.get(), chosen);
  EXPECT_EQ(p.droneRigidBody.get(), chosen->GetComponent<RigidBody>());
  EXPECT_EQ(p.camera.get(), h.Find("Main Camera"));
  const DroneManager& m = *h.scene().objectAt(0)->GetComponent<DroneManager>();
  EXPECT_EQ(p.cameraLanding.get(), m.cameraLanding.get());  // found by name while switched on
  EXPECT_EQ(p.cameraPause.get(), m.cameraPause.get());
  EXPECT_EQ(p.cameraCrash.get(), m.cameraCrash.get());
  EXPECT_EQ(p.gaugeArrow.get(), h.Find("GaugeArrow"));
  EXPECT_EQ(p.landingPoint.get(), h.Find("LandingPoint"));
  EXPECT_EQ(h.Find("InternalServices")->GetComponent<ControlInput>()->drone.get(), chosen);

  ExpectVec(chosen->transform().position(), c.start);
  EXPECT_EQ(chosen->GetComponent<RigidBody>()->constraints(), kFreezeNone);
  EXPECT_EQ(h.Find("DroneSmokeBlack")->transform().parent(), &chosen->transform());
  EXPECT_EQ(h.Find("Main Camera")->transform().parent(), &chosen->transform());

  // Only the flight camera is left on.
  EXPECT_TRUE(p.camera->activeSelf());
  EXPECT_FALSE(p.cameraLanding->activeSelf());
  EXPECT_FALSE(p.cameraPause->activeSelf());
  EXPECT_FALSE(p.cameraCrash->activeSelf());

  h.Step();  // the drone's own first frame puts the camera above and behind it
  ExpectVec(p.camera->transform().position(), chosen->transform().position() + Vec3(4, 7, 0));
}

INSTANTIATE_TEST_SUITE_P(Drones, DroneManagerKeepTest,
                         ::testing::Values(KeepCase{1, 2, true, {-87.2f, 149.0f, -12.18f}},
                                           KeepCase{1, 2, false, {-87.2f, 149.0f, -12.18f}},
                                           KeepCase{5, 4, true, {18.75f, 149.0f, -12.18f}},
                                           KeepCase{7, 5, false, {-87.2f, 149.0f, -12.18f}}));

class DroneManagerTest : public DroneSceneTest {};

TEST_F(DroneManagerTest, MuteSilencesTheMasterVolume) {
  for (int mute : {1, 0, 1}) {
    SCOPED_TRACE(mute);
    DroneSceneOptions o;
    o.mute = mute;
    Build(o);
    h.Load(1);
    h.Step();
    EXPECT_EQ(h.audio().masterVolume(), mute ? 0.0f : 1.0f);
  }
}

// A damaged save never leaves a scene without a drone: any saved drone but 1 to 7, or one stored
// as another type, flies drone 1 and is saved back as 1.
TEST_F(DroneManagerTest, AnUnknownDroneNumberFliesDroneOne) {
  const std::function<void(Store&)> bad[] = {
      [](Store& s) { s.SetInt(keys::kCurrentDrone, 9); },
      [](Store& s) { s.SetInt(keys::kCurrentDrone, 0); },
      [](Store& s) { s.SetInt(keys::kCurrentDrone, -3); },
      [](Store& s) { s.SetString(keys::kCurrentDrone, "3"); },
      [](Store& s) { s.SetFloat(keys::kCurrentDrone, 2.0f); },
  };
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(i);
    DroneSceneOptions o;
    Build(o);
    bad[i](h.store());
    h.Load(1);
    h.Step(2);
    GameObject* d = h.Find("drone1");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->GetComponent<DroneProperties>(), nullptr);
    EXPECT_EQ(d->GetComponent<RigidBody>()->constraints(), kFreezeNone);
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(h.Find("drone" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 1);
    EXPECT_EQ(h.store().TypeOf(keys::kCurrentDrone), Store::ValueType::Int);
  }
}

}  // namespace
}  // namespace pp
