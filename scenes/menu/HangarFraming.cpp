#include "scenes/menu/HangarFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiGeometry.h"
#include "hangar/DroneChoose.h"

namespace pp {
namespace {

struct Span {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(float x, float y) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  bool Overlaps(const Span& o, float margin) const {
    return left < o.right + margin && o.left - margin < right && bottom < o.top + margin &&
           o.bottom - margin < top;
  }
};

// The screen rectangle of a UI object; false when it is not laid out.
bool SpanOf(const GameObject* o, int width, int height, Span& out) {
  UiPlacement p;
  if (!o || !ComputePlacement(*o, width, height, p)) return false;
  for (int c = 0; c < 4; ++c) {
    const Vec2 at = p.toScreen.Apply(
        {p.rect.x + ((c & 1) ? p.rect.width : 0.0f), p.rect.y + ((c & 2) ? p.rect.height : 0.0f)});
    out.Add(at.x, at.y);
  }
  return true;
}

// The camera's view direction along the floor: backing along it, not along the view itself, lets
// a drone below the view's centre rise on the screen as it shrinks, clear of the panel below.
Vec3 Level(const Transform& t) {
  Vec3 f = t.forward();
  f.y = 0;
  const float length = glm::length(f);
  return length > 1e-4f ? f / length : Vec3(0, 0, 1);
}

}  // namespace

int HangarFraming::DroneInView() const {
  const DroneChoose* hangar = gameObject().GetComponent<DroneChoose>();
  return hangar ? std::clamp(hangar->currentDronePos, 1, kDrones) : 1;
}

bool HangarFraming::FitsAt(int n, float back, int width, int height) const {
  const Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera || width <= 0 || height <= 0 || n < 1 || n > kDrones) return true;
  const Reach& r = reach[static_cast<size_t>(n - 1)];
  const Transform& t = transform();
  const Vec3 level = Level(t);
  const Vec3 eye = t.position() + level * (back_ - back);
  const Vec3 axis = t.position() + level * back_ + axisFromCamera;
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = camera->Aspect(width, height);
  // A turning drone stays in the upright prism round its reach: sixteen sides, top and bottom.
  constexpr int kSides = 16;
  const float corner = r.aside / std::cos(glm::pi<float>() / kSides);
  Span drone;
  for (int c = 0; c < 2 * kSides; ++c) {
    const float a = glm::two_pi<float>() * static_cast<float>(c % kSides) / kSides;
    const Vec3 p =
        axis + Vec3(corner * std::cos(a), c < kSides ? r.low : r.high, corner * std::sin(a));
    const Vec3 v = t.InverseTransformDirection(p - eye);
    if (v.z <= camera->nearClip) return false;
    drone.Add((v.x / (v.z * tanHalf * aspect) * 0.5f + 0.5f) * static_cast<float>(width),
              (v.y / (v.z * tanHalf) * 0.5f + 0.5f) * static_cast<float>(height));
  }
  for (const GameObject* bound : {leftBound.get(), rightBound.get()}) {
    Span ui;
    if (SpanOf(bound, width, height, ui) && drone.Overlaps(ui, margin)) return false;
  }
  return true;
}

void HangarFraming::LateUpdate() {
  const Display* d = services().display;
  const int w = d ? d->width : 1280, h = d ? d->height : 720, n = DroneInView();
  if (w == width_ && h == height_ && n == drone_) return;
  width_ = w, height_ = h, drone_ = n;
  float back = 0.0f;
  if (!FitsAt(n, 0.0f, w, h)) {  // the least backing that fits, to a hundredth of a unit
    float in = 0.0f, out = farthest;
    while (out - in > 0.01f) {
      const float mid = (in + out) * 0.5f;
      (FitsAt(n, mid, w, h) ? out : in) = mid;
    }
    back = out;
  }
  transform().Translate(Level(transform()) * (back_ - back),
                        Space::World);  // never along its own x
  back_ = back;
}

}  // namespace pp
