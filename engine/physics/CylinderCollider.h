// A cylinder collider standing along the object's own y axis, centred on center().
#pragma once

#include "engine/physics/Collider.h"

namespace pp {

class CylinderCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);  // before scale (the larger of the x and z scales); finite, >= 0
  float height() const { return height_; }
  void SetHeight(float height);  // before scale (the y scale); finite, >= 0

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vec3& scale, bool dynamic) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.0f;
};

}  // namespace pp
