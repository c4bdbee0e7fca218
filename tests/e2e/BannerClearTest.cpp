// No button of the end-of-flight screens lies under the bottom banner: on six screen shapes from
// 4:3 to 21:9, with the consent saved and the test banner loaded and shown, each screen is brought
// up in the real map scene the way a player reaches it (a crash into the scenery, a touchdown on
// the pad before and after the claim, the pause button, Havana's last level landed), and every
// button shown on it must keep clear of the banner's strip and of the other buttons, and stay
// inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/support/ScreenShapes.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

using Shape = ScreenShape;

// How each screen is reached; the screen's buttons hang under its camera.
enum class Reach { Crash, Touchdown, Claimed, Pause, TheEnd, TheEndClaimed };

struct ScreenCase {
  const char* name;
  Reach reach;
  const char* camera;
  std::vector<std::string> buttons;  // exactly the buttons that must be shown there
};

const ScreenCase kScreens[] = {
    {"Crash", Reach::Crash, "CameraCrash", {"RestartButtonCrash", "MenuButtonCrash"}},
    {"Landing", Reach::Touchdown, "CameraLanding", {"ButtonClaimDefault", "ButtonClaimDouble"}},
    {"LandingClaimed",
     Reach::Claimed,
     "CameraLanding",
     {"MenuButtonLanding", "RestartlButtonLanding", "RetryButtonLanding"}},
    {"Pause", Reach::Pause, "CameraPause", {"QuitNoButton", "QuitYesButton"}},
    {"TheEnd",
     Reach::TheEnd,
     "CameraLanding",
     {"BackTheEndButton", "ButtonClaimDefault", "ButtonClaimDouble", "FbButtonTheEnd"}},
    {"TheEndClaimed",
     Reach::TheEndClaimed,
     "CameraLanding",
     {"BackTheEndButton", "FbButtonTheEnd", "RetryButtonLanding"}},
};

Rect ScreenRectOf(const GameObject& o, int w, int h) {
  Rect r{};
  pp::ScreenRectOf(o, w, h, r);
  return r;
}

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + ".." +
         std::to_string(static_cast<int>(r.xMax())) + " x " +
         std::to_string(static_cast<int>(r.y)) + ".." + std::to_string(static_cast<int>(r.yMax())) +
         "]";
}

bool Under(const GameObject& o, const GameObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

class BannerClear : public ::testing::TestWithParam<std::tuple<Shape, ScreenCase>> {
 protected:
  void Fly(Map map, int level) {
    const Shape shape = std::get<0>(GetParam());
    h.engine().display().width = shape.w;
    h.engine().display().height = shape.h;
    AdsSdk::Options ads = h.ads().options();
    ads.loadSeconds = 1.0f;  // the banner arrives a second after the scene asks for it
    h.ads().SetOptions(ads);
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    Autopilot::SkipFirstFlightGuide(h.store());
    h.store().SetString(keys::kKvMaxAdContentRating, "G");  // the consent is known
    h.store().SetInt(keys::kKvNpa, 0);
    h.Load(scene);
    for (int i = 0; i < 180 && !h.ads().bannerOnScreen(); ++i) h.Step(1);
    ASSERT_TRUE(h.ads().bannerOnScreen()) << "the banner never showed";
    drone = h.Find("drone1");
    ASSERT_NE(drone, nullptr);
    props = drone->GetComponent<DroneProperties>();
  }

  // Dropped onto whatever scenery lies under the start.
  void CrashIntoTheScenery() {
    auto* shadow = drone->GetComponent<BlobShadow>();
    shadow->maxDistance = 1000;
    shadow->Refresh();
    ASSERT_TRUE(shadow->visible());
    drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -20, 0));
    drone->transform().SetPosition(shadow->surfacePoint() + Vec3(0, 2, 0));
    props->rpmCurrent = 0;
    for (int i = 0; i < 120 && !props->droneCrashed; ++i) h.Step(1);
    ASSERT_TRUE(props->droneCrashed);
    h.Step(2);
  }

  // A gentle sink from just over the pad's centre.
  void TouchDown() {
    GameObject* point = h.scene().FindWithTag("landing_point");
    auto* pad = h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
    props->rpmCurrent = 0.3f;
    drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -1, 0));
    drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
    for (int i = 0; i < 600 && !pad->collisionTrigered; ++i) h.Step(1);
    ASSERT_TRUE(pad->collisionTrigered);
    h.Step(2);
    ASSERT_FALSE(props->droneCrashed);
  }

  void Claim() {
    ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
    h.Step(2);
  }

  void Reach(enum Reach reach) {
    switch (reach) {
      case Reach::Crash:
        Fly(Map::Industrial, 2);
        CrashIntoTheScenery();
        break;
      case Reach::Touchdown:
      case Reach::Claimed:
        Fly(Map::Industrial, 2);
        TouchDown();
        if (reach == Reach::Claimed) Claim();
        break;
      case Reach::Pause:
        Fly(Map::Industrial, 2);
        ASSERT_TRUE(h.TapObject("PauseButton"));
        h.Step(2);
        break;
      case Reach::TheEnd:
      case Reach::TheEndClaimed:
        Fly(Map::Havana, 20);
        ASSERT_EQ(h.store().GetInt(keys::kDailyLandingIsNowAvailable), 0);
        TouchDown();
        ASSERT_EQ(h.store().GetInt(keys::kDailyLandingIsNowAvailable), 1);
        if (reach == Reach::TheEndClaimed) Claim();
        break;
    }
  }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
};

TEST_P(BannerClear, EveryShownButtonKeepsClearOfTheBanner) {
  const Shape shape = std::get<0>(GetParam());
  const ScreenCase& screen = std::get<1>(GetParam());
  Reach(screen.reach);
  if (HasFatalFailure()) return;
  ASSERT_EQ(h.ads().showing(), AdsSdk::Showing::None);  // no full-screen ad over the screen
  ASSERT_TRUE(h.ads().bannerOnScreen());
  GameObject* camera = h.Find(screen.camera);
  ASSERT_NE(camera, nullptr) << screen.camera << " is not on";

  const Rect banner = h.ads().overlay().BannerScreenRect();
  ASSERT_GT(banner.width, 0.0f);
  ASSERT_NEAR(banner.y, 0.0f, 0.5f);  // at the bottom of the screen
  ASSERT_NEAR(banner.center().x, shape.w * 0.5f, 0.5f);
  const Rect whole{0, 0, static_cast<float>(shape.w), static_cast<float>(shape.h)};

  std::vector<std::string> shown;
  std::vector<Rect> rects;
  for (size_t i = 0; i < h.scene().objectCount(); ++i) {
    const GameObject& o = *h.scene().objectAt(i);
    const auto* button = o.GetComponent<Button>();
    const auto* image = o.GetComponent<Image>();
    if (!button || !button->enabled() || !o.activeInHierarchy() || !Under(o, *camera)) continue;
    if (image && !image->enabled()) continue;  // not drawn
    const Rect r = ScreenRectOf(o, shape.w, shape.h);
    EXPECT_FALSE(Overlap(r, banner))
        << o.name() << " " << Describe(r) << " lies under the banner " << Describe(banner);
    EXPECT_TRUE(r.x >= whole.x - 0.5f && r.y >= whole.y - 0.5f && r.xMax() <= whole.xMax() + 0.5f &&
                r.yMax() <= whole.yMax() + 0.5f)
        << o.name() << " " << Describe(r) << " leaves the screen " << Describe(whole);
    for (size_t k = 0; k < rects.size(); ++k)  // moved up, no button lands on another
      EXPECT_FALSE(Overlap(r, rects[k])) << o.name() << " lies on " << shown[k];
    shown.push_back(o.name());
    rects.push_back(r);
  }
  std::vector<std::string> expected = screen.buttons;
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
}

// Everything drawn on the screen, not only its buttons: each picture and text stays on the screen
// and off the banner, and no text runs onto a button other than its own.
TEST_P(BannerClear, EveryShownPartStaysOnScreenClearOfTheBannerAndOfOtherButtons) {
  const Shape shape = std::get<0>(GetParam());
  const ScreenCase& screen = std::get<1>(GetParam());
  Reach(screen.reach);
  if (HasFatalFailure()) return;
  GameObject* camera = h.Find(screen.camera);
  ASSERT_NE(camera, nullptr) << screen.camera << " is not on";
  const Rect banner = h.ads().overlay().BannerScreenRect();
  const Rect whole{0, 0, static_cast<float>(shape.w), static_cast<float>(shape.h)};

  std::vector<const GameObject*> buttons;
  std::vector<const GameObject*> texts;
  int parts = 0;
  for (size_t i = 0; i < h.scene().objectCount(); ++i) {
    const GameObject& o = *h.scene().objectAt(i);
    if (!o.activeInHierarchy() || !Under(o, *camera)) continue;
    const auto* image = o.GetComponent<Image>();
    const auto* text = o.GetComponent<Text>();
    const bool drawn = (image && image->enabled() && image->sprite()) ||
                       (text && text->enabled() && !text->text().empty());
    if (!drawn) continue;
    ++parts;
    const Rect r = ScreenRectOf(o, shape.w, shape.h);
    EXPECT_FALSE(Overlap(r, banner)) << o.name() << " " << Describe(r) << " lies under the banner";
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= whole.xMax() + 0.5f &&
                r.yMax() <= whole.yMax() + 0.5f)
        << o.name() << " " << Describe(r) << " leaves the screen " << Describe(whole);
    const auto* button = o.GetComponent<Button>();
    if (button && button->enabled()) buttons.push_back(&o);
    if (text && text->enabled() && !text->text().empty()) texts.push_back(&o);
  }
  EXPECT_GT(parts, 2);
  for (const GameObject* t : texts) {
    for (const GameObject* b : buttons) {
      if (Under(*t, *b)) continue;  // a button's own label
      EXPECT_FALSE(Overlap(ScreenRectOf(*t, shape.w, shape.h), ScreenRectOf(*b, shape.w, shape.h)))
          << t->name() << " runs onto " << b->name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerClear,
                         ::testing::Combine(::testing::ValuesIn(kScreenShapes),
                                            ::testing::ValuesIn(kScreens)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, ScreenCase>>& info) {
                           const Shape s = std::get<0>(info.param);
                           return std::string(std::get<1>(info.param).name) + "_" +
                                  std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

}  // namespace
}  // namespace pp
