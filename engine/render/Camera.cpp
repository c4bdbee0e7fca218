/*
 * Turns the camera's transform and lens fields into matrices, and maps points between the world
 * and screen pixels with them. Both directions use the same view, projection and viewport
 * fractions, so a change to one mapping must be matched in the other. Matrices are rebuilt at each
 * call; nothing is cached.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace pp {

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();  // scale is ignored: a camera only has a place and a heading
  // The inverse of the camera's placement: the move is undone first, then the turn, whose inverse
  // is the conjugate as the rotation is a unit quaternion.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad;
  const float nearZ = std::max(nearClip, 1e-4f);
  // Far stays beyond near, or the projection would divide by zero.
  const float farZ = std::max(farClip, nearZ * 1.001f);
  Mat4 projection = glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearZ, farZ);
  if (lensShift.x != 0.0f || lensShift.y != 0.0f) {  // clip x += 2 shift w: the picture slides
    Mat4 shift(1.0f);
    // Clip space is two units wide after the divide by w, hence the 2: a shift of 0.1 adds 0.2, a
    // tenth of the width.
    shift[3][0] = 2.0f * lensShift.x;
    shift[3][1] = 2.0f * lensShift.y;
    projection = shift * projection;
  }
  return projection;
}

float Camera::Aspect(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(screenWidth) * viewport.width;
  const float h = static_cast<float>(screenHeight) * viewport.height;
  return h > 0.0f ? w / h : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(Aspect(screenWidth, screenHeight)) * view;
  // The sign of w is kept, so a point behind the camera lands mirrored on the screen; callers tell
  // it by a negative z.
  const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const float nx = clip.x / w * 0.5f + 0.5f, ny = clip.y / w * 0.5f + 0.5f;
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  return {(viewport.x + nx * viewport.width) * sw, (viewport.y + ny * viewport.height) * sh,
          view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Display* d = services().display;
  return WorldToScreenPoint(world, d ? d->width : 1280, d ? d->height : 720);
}

void Camera::ScreenPointToRay(Vec2 screen, int screenWidth, int screenHeight, Vec3& origin,
                              Vec3& direction) const {
  const float sw = static_cast<float>(std::max(screenWidth, 1));
  const float sh = static_cast<float>(std::max(screenHeight, 1));
  const float vx = (screen.x / sw - viewport.x) / std::max(viewport.width, 1e-6f);
  const float vy = (screen.y / sh - viewport.y) / std::max(viewport.height, 1e-6f);
  const Mat4 inverse =
      glm::inverse(ProjectionMatrix(Aspect(screenWidth, screenHeight)) * ViewMatrix());
  // Depths -1 and 1 are GL's near and far planes; the ray runs through the pixel's point on each.
  const Vec4 n = inverse * Vec4(vx * 2.0f - 1.0f, vy * 2.0f - 1.0f, -1.0f, 1.0f);
  const Vec4 f = inverse * Vec4(vx * 2.0f - 1.0f, vy * 2.0f - 1.0f, 1.0f, 1.0f);
  origin = Vec3(n) / n.w;
  direction = glm::normalize(Vec3(f) / f.w - origin);
}

void Camera::Awake() { scene().GetOrAddModule<RenderRegistry>().Add(this); }

void Camera::OnDestroy() {
  // Looked up without adding, so teardown never creates a registry.
  if (auto* registry = scene().module<RenderRegistry>()) registry->Remove(this);
}

}  // namespace pp
