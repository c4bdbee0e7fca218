// The hangar as the player sees it at every screen shape from 4:3 to 21:9: the drone in view and
// its neighbours, projected with the hangar camera, stay clear of the properties panel and of
// the right arrow, and the sign on the wall of the bay in view names the drone in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiGeometry.h"
#include "scenes/menu/HangarFraming.h"
#include "tests/hangar/MenuFixture.h"

namespace pp {
namespace {

struct ScreenRect {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  bool empty() const { return left > right; }
  bool Overlaps(const ScreenRect& o) const {
    return !empty() && !o.empty() && left < o.right && o.left < right && bottom < o.top &&
           o.bottom < top;
  }
};

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1024, 768},  {1280, 960},  {1280, 800}, {1280, 720},
                             {1920, 1080}, {2340, 1080}, {2560, 1080}};

class HangarFramingTest : public HangarMenuTest {
 protected:
  void SetUp() override {
    ReturningPlayer();
    Start();
  }

  void Resize(const Shape& shape) {
    h.engine().display().width = shape.width;
    h.engine().display().height = shape.height;
    h.Step();  // the framing follows the new shape
  }

  // The screen rectangle of everything drawn for drone n (body and rotors), turned to a given
  // angle on its stand; empty when all of it is behind the camera or off the screen.
  ScreenRect DroneOnScreen(int n, float turn, const Shape& shape) {
    ScreenRect r;
    GameObject* drone = h.Find("drone" + std::to_string(n));
    if (!drone) return r;
    Transform* stand = drone->transform().parent();
    stand->SetLocalEulerAngles({0, turn, 0});
    const Camera& camera = *h.Find("Main Camera")->GetComponent<Camera>();
    std::function<void(Transform&)> visit = [&](Transform& t) {
      auto* renderer = t.gameObject().GetComponent<MeshRenderer>();
      if (renderer && renderer->mesh) {
        // Every drawn vertex lies in the mesh's own box, placed as the renderer draws it.
        const Bounds& b = renderer->mesh->bounds();
        for (int c = 0; c < 8; ++c) {
          const Vec3 corner =
              t.TransformPoint({(c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y,
                                (c & 4) ? b.max.z : b.min.z});
          const Vec3 p = camera.WorldToScreenPoint(corner, shape.width, shape.height);
          if (p.z <= 0) continue;  // behind the camera: not drawn
          r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
          r.bottom = std::min(r.bottom, p.y), r.top = std::max(r.top, p.y);
        }
      }
      for (size_t i = 0; i < t.childCount(); ++i) visit(*t.GetChild(i));
    };
    visit(drone->transform());
    const ScreenRect screen{0, 0, static_cast<float>(shape.width),
                            static_cast<float>(shape.height)};
    if (!r.Overlaps(screen)) return ScreenRect{};
    return r;
  }

  ScreenRect UiOnScreen(const char* name, const Shape& shape) {
    UiPlacement p;
    EXPECT_TRUE(ComputePlacement(*h.Find(name), shape.width, shape.height, p)) << name;
    ScreenRect r;
    for (int c = 0; c < 4; ++c) {
      const Vec2 at = p.toScreen.Apply({p.rect.x + ((c & 1) ? p.rect.width : 0.0f),
                                        p.rect.y + ((c & 2) ? p.rect.height : 0.0f)});
      r.left = std::min(r.left, at.x), r.right = std::max(r.right, at.x);
      r.bottom = std::min(r.bottom, at.y), r.top = std::max(r.top, at.y);
    }
    return r;
  }
};

TEST_F(HangarFramingTest, NoDroneOverlapsThePropertiesPanelAtAnyScreenShape) {
  for (int inView = 1; inView <= 7; ++inView) {
    for (const Shape& shape : kShapes) {
      Resize(shape);
      const ScreenRect panel = UiOnScreen("DronePropertiesPanel", shape);
      const ScreenRect arrow = UiOnScreen("RightButton", shape);
      for (int n = std::max(1, inView - 1); n <= std::min(7, inView + 1); ++n) {
        for (float turn = 0; turn < 360; turn += 30) {
          const ScreenRect d = DroneOnScreen(n, turn, shape);
          EXPECT_FALSE(d.Overlaps(panel))
              << "drone " << n << " with drone " << inView << " in view, at " << shape.width << "x"
              << shape.height << " turned " << turn << ": drone " << d.left << ".." << d.right
              << " panel " << panel.left << ".." << panel.right;
          EXPECT_FALSE(d.Overlaps(arrow))
              << "drone " << n << " under the right arrow at " << shape.width << "x" << shape.height
              << " turned " << turn;
          if (n == inView) {  // the drone in view is drawn whole, not cut by the screen's edges
            EXPECT_FALSE(d.empty());
            EXPECT_GE(d.bottom, 0.0f) << n << " at " << shape.width << "x" << shape.height;
            EXPECT_LE(d.top, static_cast<float>(shape.height)) << n;
            // Not shrunk to a speck either.
            EXPECT_GT(d.right - d.left, 0.2f * shape.height)
                << n << " at " << shape.width << "x" << shape.height;
          }
        }
      }
    }
    Resize({1280, 720});
    hangar().OnRightButtonClick();
  }
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// The screen rectangle of a mesh object's drawn box, and whether all of it is ahead of the camera.
bool SignOnScreen(Harness& h, const std::string& name, float& left, float& right, float& bottom,
                  float& top) {
  GameObject* o = h.Find(name);
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  if (!r || !r->mesh || r->mesh->bounds().size().x <= 0) return false;
  const Camera& camera = *h.Find("Main Camera")->GetComponent<Camera>();
  const Bounds b = r->worldBounds();
  left = bottom = 1e9f, right = top = -1e9f;
  for (int c = 0; c < 8; ++c) {
    const Vec3 p = camera.WorldToScreenPoint(
        {(c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z},
        1280, 720);
    if (p.z <= 0) return false;
    left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y),
    top = std::max(top, p.y);
  }
  return left < 1280 && right > 0 && bottom < 720 && top > 0;
}

TEST_F(HangarFramingTest, TheSignInViewNamesTheDroneInViewAndFollowsTheCarousel) {
  for (int inView = 1; inView <= 7; ++inView) {
    float left, right, bottom, top;
    ASSERT_TRUE(SignOnScreen(h, "DroneNameSign" + std::to_string(inView), left, right, bottom, top))
        << inView;
    EXPECT_GT(bottom, 720 * 0.6f) << "high on the wall, above the drone";
    EXPECT_GT(right - left, 1280 * 0.15f) << "readable";
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(right, 1280.0f);
    for (int other : {inView - 1, inView + 1}) {
      if (other < 1 || other > 7) continue;
      EXPECT_FALSE(
          SignOnScreen(h, "DroneNameSign" + std::to_string(other), left, right, bottom, top))
          << other;
    }
    hangar().OnRightButtonClick();
    h.Step();
  }
}

}  // namespace
}  // namespace pp
