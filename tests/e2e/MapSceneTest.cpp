// Each map scene as the game registers it, flown headless with drone 1 from the values the
// command line's --map stores: it starts and runs, the drone hovers, climbs and falls with its rotor
// speed, climbs while a finger holds the rotor-up zone, and crashes into the scenery.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/TextManager.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

class MapSceneTest : public ::testing::TestWithParam<Map> {
 protected:
  // Stores the flight as --map does, loads the map's scene and runs its first frames.
  void Fly(int level = 2) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = GetParam();
    choice.level = level;
    choice.drone = 1;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    h.Load(scene);
    h.Step(2);
    drone = h.Find("drone1");
    ASSERT_NE(drone, nullptr);
    props = drone->GetComponent<DroneProperties>();
    ASSERT_NE(props, nullptr);
  }

  // Where the key's finger goes on the harness's screen.
  Vec2 KeyFinger(Key key) {
    const Display& d = h.engine().display();
    return h.scene().GetOrAddModule<KeyZones>().FingerPosition(key, d.width, d.height);
  }

  float y() const { return drone->transform().position().y; }

  std::string CrashText() {
    GameObject* o = h.Find("MessageCrash");  // found only while the crash screen is on
    return o ? o->GetComponent<Text>()->text() : std::string();
  }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
};

TEST_P(MapSceneTest, BuildsAndFlies120FramesWithOnlyTheChosenDrone) {
  Fly();
  h.Step(118);
  for (int i = 2; i <= kDroneCount; ++i) EXPECT_EQ(h.Find("drone" + std::to_string(i)), nullptr);
  EXPECT_FALSE(props->droneCrashed) << CrashText();
  EXPECT_NE(h.Find("Main Camera"), nullptr);  // the flight view is the one shown
  EXPECT_EQ(h.Find("CameraCrash"), nullptr);
  EXPECT_EQ(h.Find("CameraLanding"), nullptr);
  // The pad went to this level's place, carrying its rings and its trigger with it.
  GameObject* point = h.scene().FindWithTag("landing_point");
  GameObject* pad = h.scene().FindWithTag("cylinder");
  ASSERT_NE(point, nullptr);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(&pad->transform().parent()->gameObject(), point);
  EXPECT_EQ(props->landingPoint.get(), point);
}

// Drone 1 from rest: half rotor speed holds its height, 0.8 climbs toward a steady, gentle rate,
// and the rotors slowed below 0.2 let it fall past the -40 warning within a few seconds.
TEST_P(MapSceneTest, TheRotorSpeedSaysWhetherTheDroneFallsOrClimbs) {
  Fly();
  auto* body = drone->GetComponent<RigidBody>();
  body->SetVelocity(Vec3(0.0f));
  float before = y();
  h.Step(60);
  EXPECT_NEAR(y(), before, 2.0f);  // the rotor speed it starts with, 0.5, hovers
  EXPECT_GT(body->velocity().y, -1.0f);

  props->rpmCurrent = 0.8f;
  h.Step(300);
  const float climb = body->velocity().y;
  h.Step(60);
  EXPECT_GT(body->velocity().y, 20.0f);
  EXPECT_LT(body->velocity().y, 35.0f);
  EXPECT_LT(body->velocity().y - climb, 3.0f);  // settling, not speeding up

  props->rpmCurrent = 0.1f;
  GameObject* warn = h.scene().FindWithTag("warn");
  ASSERT_NE(warn, nullptr);
  int frames = 0;
  while (body->velocity().y >= -40.0f && frames < 240 && !props->droneCrashed) {
    h.Step(1);
    ++frames;
  }
  EXPECT_LT(frames, 240) << "still above -40 after 4 s: " << body->velocity().y;
  h.Step(1);
  EXPECT_TRUE(warn->GetComponent<TextManager>()->IsMessageActive());
  EXPECT_EQ(warn->GetComponent<Text>()->text(), "Drone is falling! Increase RPM!");
  EXPECT_FALSE(props->droneCrashed) << CrashText();
}

TEST_P(MapSceneTest, HoldingTheRotorUpZoneClimbs) {
  Fly();
  auto* input = h.Find("InternalServices")->GetComponent<ControlInput>();
  const Vec2 w = KeyFinger(Key::W);  // the W key's finger sits in the rotor-up zone
  EXPECT_TRUE(input->ZoneContains(ControlInput::kRotorUp, w.x, w.y));
  props->rpmCurrent = 0.1f;
  h.Step(60);
  ASSERT_LT(drone->GetComponent<RigidBody>()->velocity().y, 0.0f);  // sinking
  const float before = y();
  h.FingerDown(0, w.x, w.y);
  h.Step(1);
  EXPECT_TRUE(input->zoneTouched(ControlInput::kRotorUp));
  h.Step(599);
  h.FingerUp(0);
  EXPECT_GE(props->rpmCurrent, 0.5f);
  EXPECT_GT(y(), before + 10.0f);  // it turned round and climbed
}

TEST_P(MapSceneTest, TheKeysFingersLandInTheirZones) {
  Fly();
  auto* input = h.Find("InternalServices")->GetComponent<ControlInput>();
  const struct {
    Key key;
    ControlInput::Zone zone;
  } kCases[] = {{Key::Up, ControlInput::kForward}, {Key::Down, ControlInput::kBackward},
                {Key::Left, ControlInput::kLeft},  {Key::Right, ControlInput::kRight},
                {Key::W, ControlInput::kRotorUp},  {Key::S, ControlInput::kRotorDown},
                {Key::A, ControlInput::kYawLeft},  {Key::D, ControlInput::kYawRight}};
  for (const auto& c : kCases) {
    const Vec2 p = KeyFinger(c.key);
    for (int z = 0; z < ControlInput::kZoneCount; ++z) {
      const auto zone = static_cast<ControlInput::Zone>(z);
      EXPECT_EQ(input->ZoneContains(zone, p.x, p.y), zone == c.zone)
          << "key " << static_cast<int>(c.key) << " zone " << z;
    }
  }
}

// The column of light over the pad shows while the drone is far from it, fades out on the last
// approach so the pad reads clearly at touchdown, and goes with the flight view.
TEST_P(MapSceneTest, ThePadsBeaconShowsFromFarAndFadesOnTheLastApproach) {
  Fly();
  GameObject* beacon = h.Find("PadBeacon");
  ASSERT_NE(beacon, nullptr);
  auto* beam = beacon->GetComponent<MeshRenderer>();
  const Vec3 pad = h.scene().FindWithTag("landing_point")->transform().position();
  auto at = [&](float away) {
    drone->transform().SetPosition(pad + Vec3(away, 60, 0));
    h.Step(2);
  };
  at(300);
  EXPECT_TRUE(beam->enabled());
  const float far = beam->color.a;
  EXPECT_GT(far, 0.2f);
  EXPECT_LT(far, 0.5f);  // a faint column, not a wall
  at(25);
  EXPECT_TRUE(beam->enabled());
  EXPECT_LT(beam->color.a, far);
  at(4);
  EXPECT_FALSE(beam->enabled());
  at(300);
  EXPECT_FLOAT_EQ(beam->color.a, far);
  props->PauseGame();  // the flight view gives way to the pause view
  h.Step(2);
  EXPECT_FALSE(beam->enabled());
}

// The height readout says how far the surface under the drone is, in whole metres.
TEST_P(MapSceneTest, TheHeightReadoutTellsTheDistanceToTheSurfaceBelow) {
  Fly();
  const Vec3 pad = h.scene().FindWithTag("landing_point")->transform().position();
  Text* label = h.Find("HeightReadout")->GetComponent<Text>();
  for (float above : {12.0f, 40.0f, 3.0f}) {
    drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
    drone->transform().SetPosition(pad + Vec3(0, above, 0));
    h.Step(1);
    int metres = -1;
    ASSERT_EQ(std::sscanf(label->text().c_str(), "%d m", &metres), 1) << label->text();
    EXPECT_NEAR(metres, above, 1.0f) << label->text();
  }
}

TEST_P(MapSceneTest, FlyingIntoTheSceneryCrashes) {
  Fly();
  // Dropped onto whatever scenery lies under the start.
  auto* shadow = drone->GetComponent<BlobShadow>();
  ASSERT_NE(shadow, nullptr);
  shadow->maxDistance = 1000;  // the start is high above the ground
  shadow->Refresh();
  ASSERT_TRUE(shadow->visible());
  EXPECT_TRUE(CrashText().empty());
  drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -20, 0));
  drone->transform().SetPosition(shadow->surfacePoint() + Vec3(0, 2, 0));
  props->rpmCurrent = 0;
  h.Step(60);
  EXPECT_TRUE(props->droneCrashed);
  EXPECT_FALSE(CrashText().empty());
  EXPECT_NE(h.Find("CameraCrash"), nullptr);
}

// A slow touchdown on the pad's centre: the landing screen shows the ring's points with the claim
// buttons, and tapping the single claim adds them to the gold and offers restart and menu.
TEST_P(MapSceneTest, ASlowTouchdownOnThePadScoresAndClaims) {
  Fly();
  GameObject* point = h.scene().FindWithTag("landing_point");
  ASSERT_NE(point, nullptr);
  const int gold = h.store().GetInt(keys::kOverallScore);
  props->rpmCurrent = 0.3f;  // a gentle sink
  drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -1, 0));
  drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
  h.Step(240);
  EXPECT_FALSE(props->droneCrashed) << CrashText();
  ASSERT_NE(h.Find("CameraLanding"), nullptr);
  EXPECT_EQ(h.Find("Main Camera"), nullptr);
  EXPECT_EQ(h.Find("PointsMessage")->GetComponent<Text>()->text(), "400");  // the innermost ring
  EXPECT_TRUE(h.Find("ButtonClaimDefault")->GetComponent<Button>()->enabled());
  EXPECT_FALSE(h.Find("RestartlButtonLanding")->GetComponent<Button>()->enabled());

  ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
  h.Step(2);
  EXPECT_GE(h.store().GetInt(keys::kOverallScore), gold + 400);
  EXPECT_TRUE(h.Find("RestartlButtonLanding")->GetComponent<Button>()->enabled());
  EXPECT_FALSE(h.Find("ButtonClaimDefault")->GetComponent<Button>()->enabled());
}

// The pause button and the quit question's No resume the flight; its Yes leaves to the menu.
TEST_P(MapSceneTest, PauseAndTheQuitQuestion) {
  Fly();
  ASSERT_TRUE(h.TapObject("PauseButton"));
  h.Step(2);
  ASSERT_NE(h.Find("CameraPause"), nullptr);
  EXPECT_EQ(h.Find("Main Camera"), nullptr);
  const float y0 = y();
  h.Step(30);
  EXPECT_EQ(y(), y0);  // held where it was

  ASSERT_TRUE(h.TapObject("QuitNoButton"));
  h.Step(2);
  EXPECT_NE(h.Find("Main Camera"), nullptr);
  EXPECT_EQ(h.Find("CameraPause"), nullptr);

  ASSERT_TRUE(h.TapObject("PauseButton"));
  h.Step(2);
  ASSERT_TRUE(h.TapObject("QuitYesButton"));
  h.Step(1);
  EXPECT_EQ(h.engine().scenes().currentIndex(), 0);  // the menu
}

// The crash screen's restart button reloads the map flown.
TEST_P(MapSceneTest, TheCrashScreensRestartReloadsTheMap) {
  Fly();
  props->BatteryEmpty();  // a crash with the battery message
  h.Step(2);
  ASSERT_NE(h.Find("CameraCrash"), nullptr);
  EXPECT_FALSE(CrashText().empty());
  const int loads = h.engine().scenes().loadCount();
  ASSERT_TRUE(h.TapObject("RestartButtonCrash"));
  h.Step(1);
  EXPECT_EQ(h.engine().scenes().loadCount(), loads + 1);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(GetParam()));
  EXPECT_NE(h.Find("Main Camera"), nullptr);  // flying again
}

// The end-of-game screen's social button opens the social page of the settings, as the menu's
// like-us button does: the launcher is handed exactly that link.
TEST(EndOfGameTest, TheSocialButtonOpensTheSocialPage) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("padpilot-social-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string launcher = (dir / "open").string(), record = (dir / "url").string();
  std::ofstream(launcher) << "#!/bin/sh\nprintf '%s' \"$1\" > " << record << ".part && mv "
                          << record << ".part " << record << "\n";
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

  Harness h;
  h.device().SetLinkLauncher(launcher);
  h.settings().Set("social_page", "https://example.org/pad-pilot");
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;
  choice.map = Map::Havana;
  choice.level = 20;
  h.Load(ApplyChosenFlight(h.store(), choice, "en"));
  h.Step(2);
  Button* share = nullptr;  // under the landing camera, which is off until a touchdown
  for (size_t i = 0; i < h.scene().objectCount() && !share; ++i)
    if (h.scene().objectAt(i)->name() == "FbButtonTheEnd")
      share = h.scene().objectAt(i)->GetComponent<Button>();
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(share->onClick);
  share->onClick();
  std::string url;
  for (int i = 0; i < 200 && url.empty(); ++i) {  // the launcher runs on its own
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::getline(in, url);
  }
  EXPECT_EQ(url, "https://example.org/pad-pilot");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapSceneTest, ::testing::ValuesIn(kAllMaps),
                         [](const ::testing::TestParamInfo<Map>& info) {
                           return std::string(PrefixOf(info.param));
                         });

}  // namespace
}  // namespace pp
