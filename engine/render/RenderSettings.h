// The scene's look: ambient light, distance fog and the sky's colours
// (scene.GetOrAddModule<RenderSettings>()). A scene without one gets these defaults.
#pragma once

#include "engine/core/SceneModule.h"
#include "engine/render/Color.h"

namespace pp {

class Scene;

class RenderSettings final : public SceneModule {
 public:
  explicit RenderSettings(Scene& scene);

  Color ambientColor{0.45f, 0.48f, 0.55f, 1};        // light from the sky on upward faces
  Color groundAmbientColor{0.30f, 0.28f, 0.26f, 1};  // bounced light on downward faces
  float ambientIntensity = 1.0f;
  bool fog = true;
  Color fogColor{0.78f, 0.85f, 0.92f, 1};  // usually the horizon's colour, so far things melt in
  float fogStart = 60;                     // metres ahead of the camera (depth, not distance)
  float fogEnd = 320;
  Color skyTopColor{0.28f, 0.52f, 0.86f, 1};
  Color skyHorizonColor{0.78f, 0.85f, 0.92f, 1};
  float sunGlow = 0.6f;  // a halo in the sky toward the light; 0 for none
};

}  // namespace pp
