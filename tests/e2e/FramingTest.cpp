// What the player sees of the flight, on every screen shape from 4:3 to 21:9, in the real map
// scenes flown headless: on the approach (from 30 units out to the touchdown) the flight camera
// shows the drone and the pad's centre on screen, above the bottom banner and off the control
// pads; the guided first flight's fly-to square is on screen when it is reached; the drone's soft
// shadow shows under it at the start height over the ground and over a roof; and after a crash
// the crash camera shows the wreck at a readable size between the banner and the crash panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiGeometry.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "landing/Tutorial.h"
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

using Screen = ScreenShape;
constexpr const auto& kScreens = kScreenShapes;

// An element's rectangle in screen pixels (origin bottom-left) on a screen of that size.
Rect ScreenRect(const GameObject& o, Screen s) {
  Rect r{};
  ScreenRectOf(o, s.w, s.h, r);
  return r;
}

// Where the player can see a point: on the screen, in front of the camera, above the banner and
// clear of the two control pads. Empty when it can, else what hides it.
class ClearView {
 public:
  ClearView(Harness& h, Screen s) : screen_(s) {
    banner_ = ScreenRect(*h.ads().overlayScene().Find("AdsBanner"), s);
    for (const char* pad : {"Control", "ControlRight"})
      pads_.push_back(ScreenRect(*h.Find(pad), s));
  }
  float bannerTop() const { return banner_.yMax(); }

  std::string Hidden(const Camera& camera, const Vec3& world) const {
    const Vec3 p = camera.WorldToScreenPoint(world, screen_.w, screen_.h);
    if (p.z <= 0) return "behind the camera";
    if (p.x < 0 || p.x > static_cast<float>(screen_.w) || p.y > static_cast<float>(screen_.h))
      return "off the screen at " + Where(p);
    if (p.y <= banner_.yMax()) return "at or under the banner's top at " + Where(p);
    for (const Rect& r : pads_) {
      if (r.Contains({p.x, p.y})) return "under a control pad at " + Where(p);
    }
    return {};
  }

 private:
  std::string Where(const Vec3& p) const {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
           " of " + std::to_string(screen_.w) + "x" + std::to_string(screen_.h);
  }
  Screen screen_;
  Rect banner_;
  std::vector<Rect> pads_;
};

// A map scene flown as the command line's --map stores it, with the consent given so the banner
// shows; the screen-shape checks project with each shape's own size.
class Framing : public ::testing::Test {
 protected:
  void Start(Map map, int level, bool guided = false) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    h.store().SetString(keys::kKvMaxAdContentRating, "G");
    h.store().SetInt(keys::kKvNpa, 0);
    if (!guided) Autopilot::SkipFirstFlightGuide(h.store());
    h.Load(scene);
    h.Step(2);
    drone = h.Find("drone1");
    ASSERT_NE(drone, nullptr);
    props = drone->GetComponent<DroneProperties>();
    main = h.Find("Main Camera")->GetComponent<Camera>();
    crash = props->cameraCrash.get();
    point = h.scene().FindWithTag("landing_point");
    ASSERT_NE(point, nullptr);
    landing = h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
    ASSERT_TRUE(h.ads().bannerOnScreen());
  }

  float HorizontalToPad() const {
    const Vec3 d = drone->transform().position() - point->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  // The drone's drawn box (its body and rotors, not the flight camera riding on it), and its
  // height on screen through a camera, as a share of the screen's height.
  Bounds DroneBounds() const {
    Bounds b{drone->transform().position(), drone->transform().position()};
    std::vector<const Transform*> todo{&drone->transform()};
    while (!todo.empty()) {
      const Transform* t = todo.back();
      todo.pop_back();
      if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) {
        const Bounds rb = r->worldBounds();
        b = {glm::min(b.min, rb.min), glm::max(b.max, rb.max)};
      }
      for (size_t i = 0; i < t->childCount(); ++i) {
        if (!t->GetChild(i)->gameObject().GetComponent<Camera>()) todo.push_back(t->GetChild(i));
      }
    }
    return b;
  }
  float ScreenHeightShare(const Camera& camera, Screen s) const {
    const Bounds b = DroneBounds();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8; ++i) {
      const Vec3 c(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
      const float y = camera.WorldToScreenPoint(c, s.w, s.h).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    return (hi - lo) / static_cast<float>(s.h);
  }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
  Camera* main = nullptr;
  GameObject* crash = nullptr;
  GameObject* point = nullptr;
  LandingPoint* landing = nullptr;
};

// Nothing drawn between the eye and the point. Faces within half a unit of the eye are looked
// through, as the renderer culls the inside of a façade strip the eye may sit in.
bool InSight(const RenderRegistry& registry, Vec3 eye, const Vec3& point, const Transform& skip) {
  for (int tries = 0; tries < 4; ++tries) {
    const Vec3 sight = point - eye;
    const float distance = glm::length(sight);
    SurfaceHit hit;
    if (distance < 0.2f ||
        !registry.Raycast(eye, sight / distance, distance - 0.2f, &skip, hit))
      return true;
    if (hit.distance > 0.5f) return false;
    eye = hit.point + sight / distance * 0.01f;
  }
  return false;
}

// ---- The approach: the autopilot's flight, watched on every screen shape ----

class ApproachFraming : public Framing,
                        public ::testing::WithParamInterface<std::tuple<Map, int>> {};

TEST_P(ApproachFraming, ThePadAndTheDroneStayInTheClearFromThirtyUnitsOutToTheTouchdown) {
  Start(std::get<0>(GetParam()), std::get<1>(GetParam()));
  std::vector<ClearView> views;
  for (const Screen& s : kScreens) views.emplace_back(h, s);
  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  int watched = 0;
  float minDroneShare = 1;
  for (int i = 0; i < 200 * 60 && !pilot.finished() && !landing->collisionTrigered; ++i) {
    h.Step(1);
    // The last frame the flight camera drew is the touchdown's own: check it, then stop.
    if (HorizontalToPad() > 30.0f) continue;
    ++watched;
    for (size_t k = 0; k < views.size(); ++k) {
      const std::string pad = views[k].Hidden(*main, point->transform().position());
      const std::string craft = views[k].Hidden(*main, drone->transform().position());
      ASSERT_TRUE(pad.empty()) << "pad " << pad << ", frame " << i;
      ASSERT_TRUE(craft.empty()) << "drone " << craft << ", frame " << i;
      minDroneShare = std::min(minDroneShare, ScreenHeightShare(*main, kScreens[k]));
    }
  }
  ASSERT_TRUE(landing->collisionTrigered) << "the autopilot did not reach the pad";
  EXPECT_FALSE(props->droneCrashed);
  EXPECT_GT(watched, 60);
  EXPECT_GT(minDroneShare, 0.08f) << "the drone should read clearly, not as a speck";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ApproachFraming,
                         ::testing::Combine(::testing::ValuesIn(kAllMaps),
                                            ::testing::Range(1, kLevelCount + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<Map, int>>& info) {
                           return std::string(PrefixOf(std::get<0>(info.param))) +
                                  std::to_string(std::get<1>(info.param));
                         });

// ---- The guided first flight's fly-to square ----

TEST_F(Framing, TheFlyToSquaresCornerAtThePadIsInTheClearWhenItIsReached) {
  Start(Map::Industrial, 1, /*guided=*/true);
  Tutorial& tutorial = *h.Find("InternalServices")->GetComponent<Tutorial>();
  ASSERT_TRUE(tutorial.checkState);
  std::vector<ClearView> views;
  for (const Screen& s : kScreens) views.emplace_back(h, s);
  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 120 * 60 && !tutorial.tutCompleted2; ++i) h.Step(1);
  ASSERT_TRUE(tutorial.tutCompleted2);
  const Vec3 corner = point->transform().position();  // the square's corner is the pad's centre
  for (const ClearView& v : views) EXPECT_EQ(v.Hidden(*main, corner), "");
}

// ---- The drone's shadow ----

// Over Industrial's start the shadow lies on the ground far below; over a City roof it lies on the
// roof. Either way it is drawn on screen, above the banner, and wide enough to see.
TEST_F(Framing, TheShadowShowsFromTheStartHeightOnTheGroundAndOnARoof) {
  struct Case {
    Map map;
    bool overRoof;
  };
  for (const Case c : {Case{Map::Industrial, false}, Case{Map::City, true}}) {
    SCOPED_TRACE(PrefixOf(c.map));
    Start(c.map, 2);
    auto* shadow = drone->GetComponent<BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    float roof = 0;
    if (c.overRoof) {  // the highest roof near the start, found as the shadow finds surfaces
      const auto& registry = *h.scene().module<RenderRegistry>();
      const Vec3 start = drone->transform().position();
      Vec3 best = start;
      for (int gx = -12; gx <= 12; ++gx) {
        for (int gz = -12; gz <= 12; ++gz) {
          SurfaceHit hit;
          const Vec3 from = start + Vec3(gx * 8.0f, 300, gz * 8.0f);
          if (registry.Raycast(from, Vec3(0, -1, 0), 1000, &drone->transform(), hit) &&
              hit.point.y > roof && hit.normal.y > 0.99f) {
            roof = hit.point.y;
            best = hit.point;
          }
        }
      }
      ASSERT_GT(roof, 20.0f) << "no roof found near the City start";
      drone->transform().SetPosition({best.x, start.y, best.z});  // at the start height above it
    }
    h.Step(1);
    ASSERT_TRUE(shadow->visible());
    EXPECT_GT(shadow->height(), 60.0f);
    if (c.overRoof) {
      EXPECT_NEAR(shadow->surfacePoint().y, roof, 0.05f);
    }
    for (const Screen& s : kScreens) {
      const ClearView view(h, s);
      EXPECT_EQ(view.Hidden(*main, shadow->surfacePoint()), "");
      // Its radius on screen, where the disc is about half dark: a blot, not a dot.
      const Vec3 centre = main->WorldToScreenPoint(shadow->surfacePoint(), s.w, s.h);
      const Vec3 rim = main->WorldToScreenPoint(
          shadow->surfacePoint() + main->transform().right() * (0.7f * shadow->currentRadius()),
          s.w, s.h);
      EXPECT_GT(std::fabs(rim.x - centre.x), 0.015f * static_cast<float>(s.h));
    }
    EXPECT_GT(shadow->currentOpacity(), 0.3f);
  }
}

// ---- The crash view ----

// The wreck shows in the crash camera's picture, in plain sight (nothing drawn between them),
// between the banner and the crash panel and at least 4% of the screen's height tall: just after the crash and as
// the wreck settles. Dropped onto a City roof, onto Industrial's ground, and flown into a wall.
TEST_F(Framing, TheCrashCameraShowsTheWreckInPlainSightAboveTheCrashPanel) {
  enum class Hit { Below, Wall };
  struct Case {
    Map map;
    Hit hit;
  };
  for (const Case c : {Case{Map::City, Hit::Below}, Case{Map::Industrial, Hit::Below},
                       Case{Map::City, Hit::Wall}}) {
    SCOPED_TRACE(std::string(PrefixOf(c.map)) + (c.hit == Hit::Wall ? " wall" : " below"));
    Start(c.map, 2);
    const auto& registry = *h.scene().module<RenderRegistry>();
    auto* body = drone->GetComponent<RigidBody>();
    props->rpmCurrent = 0;
    if (c.hit == Hit::Below) {
      auto* shadow = drone->GetComponent<BlobShadow>();
      shadow->Refresh();
      ASSERT_TRUE(shadow->visible());
      body->SetVelocity(Vec3(0, -20, 0));
      drone->transform().SetPosition(shadow->surfacePoint() + Vec3(0, 2, 0));
    } else {  // level at 20 units over a street, toward the first wall along +x
      const Vec3 start = drone->transform().position();
      auto down = [&](float x, float z) {
        SurfaceHit under;
        return registry.Raycast({x, 400, z}, Vec3(0, -1, 0), 1000, &drone->transform(), under)
                   ? under.point.y
                   : 1e9f;
      };
      float ground = 1e9f;  // the lowest surface around: the streets
      for (int i = -20; i <= 20; ++i) ground = std::min(ground, down(start.x + i * 5.0f, start.z));
      bool found = false;
      SurfaceHit wall;
      for (float x = start.x - 100; x < start.x + 100 && !found; x += 2) {
        const Vec3 at(x, ground + 20, start.z);
        found = down(x, start.z) < ground + 1 &&
                registry.Raycast(at, Vec3(1, 0, 0), 40, &drone->transform(), wall) &&
                wall.distance > 6;
      }
      ASSERT_TRUE(found) << "no street with a wall ahead";
      drone->transform().SetPosition(wall.point - Vec3(6, 0, 0));
    }
    // Moved as the flight model moves it, at full speed (90 units a second) into the wall.
    for (int i = 0; i < 60 && !props->droneCrashed; ++i) {
      if (c.hit == Hit::Wall) drone->transform().Translate(Vec3(1.5f, 0, 0), Space::World);
      h.Step(1);
    }
    ASSERT_TRUE(props->droneCrashed);
    const Vec3 placed = crash->transform().position();
    for (int frames : {1, 30, 240}) {
      h.Step(frames);
      EXPECT_EQ(crash->transform().position(), placed) << "the crash camera stays where it was put";
      EXPECT_FALSE(h.Find("PathArrowModel")->GetComponent<MeshRenderer>()->enabled())
          << "the path arrow still shows over the wreck";
      const Camera& camera = *crash->GetComponent<Camera>();
      const Vec3 eye = camera.transform().position();
      const Vec3 wreck = drone->transform().position();
      // In sight: its centre or a top corner of its box, with nothing drawn in between.
      const Bounds box = DroneBounds();
      const Vec3 marks[] = {wreck, {box.min.x, box.max.y, box.min.z}, {box.max.x, box.max.y, box.min.z},
                            {box.min.x, box.max.y, box.max.z}, box.max};
      int seen = 0;
      for (const Vec3& m : marks) seen += InSight(registry, eye, m, drone->transform()) ? 1 : 0;
      if (c.hit == Hit::Below) {
        EXPECT_GT(seen, 0) << "the wreck is hidden, after " << frames;
      } else {  // the camera hugs the wall; the wreck lies clear of it, not inside the building
        SurfaceHit wall;
        EXPECT_TRUE(registry.Raycast(wreck, Vec3(1, 0, 0), 50, &drone->transform(), wall));
        EXPECT_GT(wall.distance, 1.5f);
      }
      for (const Screen& s : kScreens) {
        const Rect panel = ScreenRect(*h.Find("CrashPanel"), s);
        const Vec3 p = camera.WorldToScreenPoint(wreck, s.w, s.h);
        EXPECT_GT(p.z, 0);
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, s.w);
        EXPECT_LT(p.y, s.h);
        // Between the banner and the crash panel at the top, clear of both.
        EXPECT_GT(p.y, ClearView(h, s).bannerTop()) << s.w << "x" << s.h << " after " << frames;
        EXPECT_LT(p.y, panel.y) << s.w << "x" << s.h << " after " << frames;
        EXPECT_GE(ScreenHeightShare(camera, s), 0.04f) << s.w << "x" << s.h << " after " << frames;
      }
    }
  }
}

// Too fast onto the pad: the crash camera goes 35 above the pad and shows the drone on it.
TEST_F(Framing, TheTooFastCrashViewShowsTheDroneOnThePad) {
  Start(Map::Industrial, 2);
  props->rpmCurrent = 0;
  drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -45, 0));
  drone->transform().SetPosition(point->transform().position() + Vec3(0, 19, 0));
  for (int i = 0; i < 120 && !landing->collisionTrigered; ++i) h.Step(1);
  ASSERT_TRUE(props->IsVelocityExceeded());
  h.Step(2);
  ASSERT_NE(h.Find("CameraCrash"), nullptr);
  const Camera& camera = *crash->GetComponent<Camera>();
  EXPECT_NEAR(
      glm::length(crash->transform().position() - (point->transform().position() + Vec3(0, 35, 0))),
      0, 1.0f);
  for (const Screen& s : kScreens) {
    const Rect panel = ScreenRect(*h.Find("CrashPanel"), s);
    const Vec3 p = camera.WorldToScreenPoint(drone->transform().position(), s.w, s.h);
    EXPECT_GT(p.y, ScreenRect(*h.ads().overlayScene().Find("AdsBanner"), s).yMax());
    EXPECT_LT(p.y, panel.y);
    EXPECT_GE(ScreenHeightShare(camera, s), 0.04f);
  }
}

}  // namespace
}  // namespace pp
