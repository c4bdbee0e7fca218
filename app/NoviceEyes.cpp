/*
 * Turns the scene, as it stands after a frame, into one NoviceView. World objects (drone, pad,
 * path arrow) are projected through the flight camera into pixels, while the gauge, the descent
 * slider, the warning and the dialogs are read from their UI components. No state is kept between
 * looks. Whatever can't be found keeps the default that NoviceView gives it, so a partly built
 * scene still yields a usable look.
 */
#include "app/NoviceEyes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace pp {
namespace {

constexpr std::string_view kFlightCamera = "Main Camera";
constexpr std::string_view kPathArrow = "PathArrow";
constexpr std::string_view kNeedle = "GaugeArrow";
constexpr std::string_view kPadTag = "landing_point";
constexpr std::string_view kIndicatorTag = "ind";
constexpr std::string_view kWarningTag = "warn";
constexpr std::array<std::string_view, 4> kDialogs = {"DialogTut1", "DialogTut2", "DialogTut3",
                                                      "DialogTut4"};
constexpr std::array<std::string_view, 4> kDialogButtons = {"NoButtonTut1", "NoButtonTut2",
                                                            "NoButtonTut3", "NoButtonTut4"};
constexpr float kPadRingRadius = 6.0f;  // the pad's outer ring, as drawn

// The camera that draws the flight view: on the flight camera's object or one of its children.
const Camera* FlightCamera(const GameObject& object) {
  // The object's own enabled camera wins; otherwise the children are searched depth first, and an
  // inactive child is skipped with everything below it.
  const Camera* camera = object.GetComponent<Camera>();
  if (camera && camera->enabled()) return camera;
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    if (const Camera* c = FlightCamera(child)) return c;
  }
  return nullptr;
}

// Where a world point is drawn; false when it is behind the camera or off the screen.
bool OnScreen(const Camera& camera, const Display& display, const Vec3& world, Vec2& out) {
  const Vec3 p = camera.WorldToScreenPoint(world, display.width, display.height);
  // Written even when the result is false, so a caller can still use a point that lies off the
  // screen.
  out = Vec2(p.x, p.y);
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(display.width) &&
         p.y <= static_cast<float>(display.height);
}

// A dialog counts as shown only while its Image is enabled; a missing object or one without an
// Image is not shown.
bool Shown(const GameObject* o) {
  const Image* image = o ? o->GetComponent<Image>() : nullptr;
  return image && image->enabled();
}

}  // namespace

NoviceView NoviceEyes::Look(const Scene& scene, const Display& display, const GameObject* drone,
                            float now) {
  NoviceView v;
  v.time = now;
  v.screenHeight = display.height;
  const GameObject* cameraObject = scene.Find(kFlightCamera);
  const Camera* camera = cameraObject ? FlightCamera(*cameraObject) : nullptr;
  // Without a flight camera nothing can be projected, so drone, pad and arrow stay unseen while
  // the UI readings below still work.
  if (camera) {
    if (drone) v.droneSeen = OnScreen(*camera, display, drone->transform().position(), v.drone);
    if (const GameObject* pad = scene.FindWithTag(kPadTag)) {
      const Vec3 c = pad->transform().position();
      v.padSeen = OnScreen(*camera, display, c, v.pad);
      if (v.padSeen) {  // the ring's widest look: the larger of its two drawn half-axes
        const Vec3 centre = camera->WorldToScreenPoint(c, display.width, display.height);
        // Projects one point on the ring along world x and one along z, and keeps the longer pixel
        // distance from the centre: 40 and 25 give 40.
        for (const Vec3& edge : {Vec3(kPadRingRadius, 0, 0), Vec3(0, 0, kPadRingRadius)}) {
          const Vec3 e = camera->WorldToScreenPoint(c + edge, display.width, display.height);
          v.padRadius = std::max(v.padRadius, std::hypot(e.x - centre.x, e.y - centre.y));
        }
      }
    }
    if (const GameObject* arrow = scene.Find(kPathArrow)) {
      const Transform& t = arrow->transform();
      Vec2 tail, head;
      // The tail alone decides whether the arrow is seen. The head, one unit forward, may fall off
      // the screen, since it only gives the direction.
      v.arrowSeen = OnScreen(*camera, display, t.position(), tail);
      OnScreen(*camera, display, t.position() + t.forward(), head);
      const Vec2 d = head - tail;
      const float length = std::hypot(d.x, d.y);
      // An arrow pointing almost straight along the view shrinks to a dot: it has no direction to
      // show, and dividing by its length would give a meaningless one.
      if (length > 1e-3f)
        v.arrow = d / length;
      else
        v.arrowSeen = false;
    }
  }
  if (const GameObject* needle = scene.Find(kNeedle)) {
    const float z = needle->transform().localEulerAngles().z;  // the needle turns clockwise
    // A clockwise turn lowers z from 360, so 270 reads (360 - 270) / 180 = 0.5. Zero is the rest
    // position and needs its own case, as the formula would give 2.
    v.rpm = z > 0 ? (360.0f - z) / 180.0f : 0.0f;
  }
  if (const GameObject* ind = scene.FindWithTag(kIndicatorTag)) {
    if (const Slider* slider = ind->GetComponent<Slider>()) v.descent = slider->value();
  }
  if (const GameObject* warn = scene.FindWithTag(kWarningTag)) {
    const Text* text = warn->GetComponent<Text>();
    // An enabled but empty text shows nothing, so it is no warning.
    v.warning = text && text->enabled() && !text->text().empty();
  }
  // The first dialog shown wins, and its number is the index plus one because 0 means none.
  for (size_t n = 0; n < kDialogs.size(); ++n) {
    if (!Shown(scene.Find(kDialogs[n]))) continue;
    v.dialog = static_cast<int>(n) + 1;
    const GameObject* b = scene.Find(kDialogButtons[n]);
    const Button* button = b ? b->GetComponent<Button>() : nullptr;
    // The button is tested first, so b is not null when it is dereferenced, and buttonAt is only
    // asked for when the button is enabled.
    v.dialogButton = button && button->enabled() &&
                     ScreenCenterOf(*b, display.width, display.height, v.buttonAt);
    break;
  }
  return v;
}

}  // namespace pp
