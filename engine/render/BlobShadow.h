// A soft round shadow straight below the object, on the nearest drawn surface under it, that
// fades and spreads as the object rises. The surface is found in LateUpdate by casting a ray down
// through the scene's shadow-casting mesh renderers (their triangles, not just their boxes); the
// object's own renderers and its children's are passed through.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class BlobShadow final : public Component {
 public:
  float radius = 0.6f;        // metres, when the object sits on the surface
  float opacity = 0.5f;       // darkness on the surface
  float maxDistance = 20.0f;  // gone at this height and above
  float spread = 0.6f;        // how much wider it grows by maxDistance (fraction of radius)
  float fade = 2.0f;          // darkness falls as (1 - height/maxDistance)^fade: 2 fades
                              // fast then lingers; below 1 it holds, then goes near the top

  bool visible() const { return visible_; }       // a surface was found and the shadow shows
  Vec3 surfacePoint() const { return point_; }    // where the ray met the surface, world space
  Vec3 surfaceNormal() const { return normal_; }  // the surface's facing there; the disc lies on it
  float height() const { return height_; }        // from the object down to the surface
  float currentRadius() const;                    // radius grown by the height
  float currentOpacity() const;                   // opacity faded by the height; 0 when not visible

  void Refresh();  // finds the surface now (LateUpdate does it each frame)

  void Awake() override;
  void LateUpdate() override { Refresh(); }
  void OnDestroy() override;

 private:
  float OpacityAt(float height) const;

  Vec3 point_{0, 0, 0};
  Vec3 normal_{0, 1, 0};
  float height_ = 0;
  bool visible_ = false;
};

}  // namespace pp
