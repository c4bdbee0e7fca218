// The sun: light of one colour travelling along the object's +z. The first active one lights the
// scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

class DirectionalLight final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  Vec3 direction() const;  // the way the light travels, in world space

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace pp
