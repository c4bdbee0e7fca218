#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace pp {

namespace {

template <class T>
void Erase(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());  // keeps creation order
}

// The slab test: does the ray enter the box before maxDistance?
bool RayHitsBox(const Bounds& b, const Vec3& o, const Vec3& d, float maxDistance) {
  float t0 = 0.0f, t1 = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-8f) {
      if (o[axis] < b.min[axis] || o[axis] > b.max[axis]) return false;
      continue;
    }
    const float inv = 1.0f / d[axis];
    float near = (b.min[axis] - o[axis]) * inv, far = (b.max[axis] - o[axis]) * inv;
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

RenderRegistry::RenderRegistry(Scene& /*scene*/) {}

void RenderRegistry::Remove(MeshRenderer* r) { Erase(renderers_, r); }
void RenderRegistry::Remove(Camera* c) { Erase(cameras_, c); }
void RenderRegistry::Remove(DirectionalLight* l) { Erase(lights_, l); }
void RenderRegistry::Remove(ParticleSystem* p) { Erase(particles_, p); }
void RenderRegistry::Remove(BlobShadow* s) { Erase(shadows_, s); }

bool RenderRegistry::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                             const Transform* ignore, SurfaceHit& hit) const {
  float best = maxDistance;
  bool found = false;
  for (MeshRenderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !r->castsShadow || !r->mesh) continue;
    if (ignore && r->transform().IsChildOf(*ignore)) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4& model = r->transform().localToWorld();
    if (!RayHitsBox(mesh.bounds().Transformed(model), origin, direction, best)) continue;

    // In the mesh's own space the same parameter t measures world distance along the ray.
    const Mat4 inverse = glm::inverse(model);
    const Vec3 o = Vec3(inverse * Vec4(origin, 1.0f));
    const Vec3 d = Vec3(inverse * Vec4(direction, 0.0f));
    const auto& p = mesh.positions;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {  // Moller-Trumbore, both sides
      const Vec3& a = p[mesh.indices[i]];
      const Vec3 e1 = p[mesh.indices[i + 1]] - a, e2 = p[mesh.indices[i + 2]] - a;
      const Vec3 q = glm::cross(d, e2);
      const float det = glm::dot(e1, q);
      if (std::fabs(det) < 1e-12f) continue;
      const float inv = 1.0f / det;
      const Vec3 s = o - a;
      const float u = glm::dot(s, q) * inv;
      if (u < 0.0f || u > 1.0f) continue;
      const Vec3 rr = glm::cross(s, e1);
      const float v = glm::dot(d, rr) * inv;
      if (v < 0.0f || u + v > 1.0f) continue;
      const float t = glm::dot(e2, rr) * inv;
      if (t < 0.0f || t >= best) continue;
      best = t;
      found = true;
      hit.renderer = r;
      hit.distance = t;
      hit.point = origin + direction * t;
      Vec3 n = glm::transpose(glm::mat3(inverse)) * glm::cross(e2, e1);  // outward for front faces
      if (glm::dot(n, direction) > 0.0f) n = -n;  // the side the ray came from
      const float len = glm::length(n);
      hit.normal = len > 0.0f ? n / len : Vec3(0, 1, 0);
    }
  }
  return found;
}

}  // namespace pp
