// The scene's render components, kept in creation order as they wake and go, so the renderer
// never searches the scene for them. Created by the first render component (GetOrAddModule).
#pragma once

#include <vector>

#include "engine/core/SceneModule.h"
#include "engine/math/MathTypes.h"

namespace pp {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Transform;

// Where a ray met a mesh.
struct SurfaceHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  MeshRenderer* renderer = nullptr;
};

class RenderRegistry final : public SceneModule {
 public:
  explicit RenderRegistry(Scene& scene);

  void Add(MeshRenderer* r) { renderers_.push_back(r); }
  void Add(Camera* c) { cameras_.push_back(c); }
  void Add(DirectionalLight* l) { lights_.push_back(l); }
  void Add(ParticleSystem* p) { particles_.push_back(p); }
  void Add(BlobShadow* s) { shadows_.push_back(s); }
  void Remove(MeshRenderer* r);
  void Remove(Camera* c);
  void Remove(DirectionalLight* l);
  void Remove(ParticleSystem* p);
  void Remove(BlobShadow* s);

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<DirectionalLight*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<BlobShadow*>& shadows() const { return shadows_; }

  // The nearest triangle of a drawn, shadow-casting renderer along the ray within maxDistance;
  // renderers on ignore's object and its descendants are passed through. Direction: unit length.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
               const Transform* ignore, SurfaceHit& hit) const;

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> shadows_;
};

}  // namespace pp
