// A box collider: edge lengths along the object's own axes, centred on center().
#pragma once

#include "engine/physics/Collider.h"

namespace pp {

class BoxCollider final : public Collider {
 public:
  Vec3 size() const { return size_; }
  void SetSize(const Vec3& size);  // edge lengths before scale; each finite and >= 0

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vec3& scale, bool dynamic) const override;

 private:
  Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace pp
