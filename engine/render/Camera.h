// Sees the world along its object's +z (x right, y up on screen). Active cameras draw in order of
// depth; the canvases under a camera's object draw over its picture. Screen points are pixels with
// the origin at the bottom-left.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTypes.h"

namespace pp {

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  int depth = 0;  // lower draws first; equal depths draw in creation order
  CameraClear clear = CameraClear::Sky;
  Color backgroundColor = Color::FromBytes(40, 44, 52);  // for SolidColor
  Rect viewport{0, 0, 1, 1};  // the part of the screen, as fractions, origin bottom-left
  // An off-axis lens: the picture slides across its viewport by these fractions of its size
  // (y 0.1: everything a tenth of the height higher), the view's direction unchanged.
  Vec2 lensShift{0, 0};

  Mat4 ViewMatrix() const;                    // world to the camera's own space (+z ahead)
  Mat4 ProjectionMatrix(float aspect) const;  // own space to GL clip space; mirrors z only
  float Aspect(int screenWidth, int screenHeight) const;  // of its viewport on that screen

  // World point to screen pixels; z is the distance ahead of the camera (negative: behind).
  Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;  // on the scene's display
  // The ray from the camera through a screen pixel: origin on the near plane, unit direction.
  void ScreenPointToRay(Vec2 screen, int screenWidth, int screenHeight, Vec3& origin,
                        Vec3& direction) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace pp
