/*
 * Draws a frame of a scene through the backend. Render first brings the static batches up to date
 * and builds the one environment that all cameras share, then draws the cameras by depth, each
 * followed by its own canvases, then the canvases under no camera, and last those of the overlay
 * scenes. Within a camera the order is opaque meshes, sky, blob shadows, translucent meshes,
 * particles, since blended things need what lies behind them drawn first. The work lists are
 * members refilled per frame, camera or scene, so their content holds just until the next refill.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatches.h"

namespace pp {

namespace {

// A soft disc of radius 1 in the xz plane facing +y: opaque black at the centre, clear at the rim.
std::shared_ptr<Mesh> MakeShadowDisc() {
  constexpr int kSegments = 24;
  // Radius and alpha pair up by index, and the last ring has alpha 0, so the disc fades out
  // without a visible edge.
  const float radii[] = {0.4f, 0.7f, 0.88f, 1.0f};
  const float alphas[] = {0.92f, 0.6f, 0.25f, 0.0f};
  auto m = std::make_shared<Mesh>();
  const Vec3 up(0, 1, 0);
  m->positions.push_back({0, 0, 0});
  m->normals.push_back(up);
  m->colors.push_back(Color{0, 0, 0, 1}.ToRgba8());
  for (int ring = 0; ring < 4; ++ring) {
    for (int i = 0; i < kSegments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
      m->positions.push_back({radii[ring] * std::cos(a), 0, radii[ring] * std::sin(a)});
      m->normals.push_back(up);
      m->colors.push_back(Color{0, 0, 0, alphas[ring]}.ToRgba8());
    }
  }
  // Vertex 0 is the centre and ring r starts at 1 + 24 * r. The remainder closes the circle: at(1,
  // 24) is 25, the same vertex as at(1, 0).
  auto at = [](int ring, int i) {
    return static_cast<uint32_t>(1 + ring * kSegments + i % kSegments);
  };
  for (int i = 0; i < kSegments; ++i) {
    // Wound so that cross(e2, e1) points to +y, the side that RenderRegistry::Test also takes as
    // the front.
    m->indices.insert(m->indices.end(), {0u, at(0, i), at(0, i + 1)});
    for (int ring = 0; ring < 3; ++ring) {
      m->indices.insert(m->indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1)});
      m->indices.insert(m->indices.end(), {at(ring, i), at(ring + 1, i + 1), at(ring, i + 1)});
    }
  }
  m->MarkChanged();
  return m;
}

// The six planes of a view-projection's frustum (GL clip space), normals pointing inward.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm stores columns first, so a row is picked out across the four columns.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w, and the same for y and z; each half of that is one
    // plane. The planes are not normalised, as only the sign of the result is used.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // If even that corner is behind a plane, the whole box is. A box outside the frustum but not
  // behind any single plane still passes, which costs a draw and never loses a visible mesh.
  bool Sees(const Bounds& b) const {
    for (const Vec4& p : planes) {  // the box corner farthest along the plane's normal
      const Vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                     p.z >= 0 ? b.max.z : b.min.z);
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
  }
};

// Alpha is kept out of the scaling.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Environment EnvironmentOf(const RenderSettings& s, const RenderRegistry* registry) {
  Environment e;
  e.ambientSky = Scaled(s.ambientColor, s.ambientIntensity);
  e.ambientGround = Scaled(s.groundAmbientColor, s.ambientIntensity);
  // An end at or before the start leaves no range to fade over, so fog is turned off.
  e.fog = s.fog && s.fogEnd > s.fogStart;
  e.fogColor = s.fogColor;
  e.fogStart = s.fogStart;
  e.fogEnd = s.fogEnd;
  e.skyTop = s.skyTopColor;
  e.skyHorizon = s.skyHorizonColor;
  e.sunGlow = std::max(s.sunGlow, 0.0f);
  // Stays black when there is no registry or no active light. Otherwise the first active light in
  // creation order is the one used, and the rest are ignored.
  e.lightColor = Color::Black();
  if (registry) {
    for (DirectionalLight* l : registry->lights()) {
      if (!l->isActiveAndEnabled()) continue;
      e.lightColor = Scaled(l->color, std::max(l->intensity, 0.0f));
      const Vec3 d = l->direction();
      const float len = glm::length(d);
      // A direction of zero length can't be normalised, so it becomes straight down.
      e.lightDirection = len > 0.0f ? d / len : Vec3(0, -1, 0);
      break;
    }
  }
  return e;
}

// A disc lying on a surface: +y along its normal, x and z scaled to the radius.
Mat4 DiscOnSurface(const Vec3& point, const Vec3& normal, float radius) {
  const Vec3 n = glm::normalize(normal);
  // The helper axis must not be near parallel to n, or the cross product shrinks to nothing and
  // can't be normalised. A normal of (1, 0, 0) therefore takes z.
  const Vec3 t =
      glm::normalize(glm::cross(n, std::fabs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1)));
  // This order keeps t, n, b right-handed, so the disc is not mirrored and its winding holds. For
  // n = (0, 1, 0), t is (0, 0, -1) and b is (1, 0, 0).
  const Vec3 b = glm::cross(t, n);
  Mat4 m(1.0f);
  m[0] = Vec4(t * radius, 0);
  m[1] = Vec4(n, 0);
  m[2] = Vec4(b * radius, 0);
  m[3] = Vec4(point + n * 0.03f, 1);  // lifted a little over the surface it lies on
  return m;
}

}  // namespace

RenderSystem::RenderSystem(RenderBackend& backend)
    : backend_(backend), shadowDisc_(MakeShadowDisc()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render(Scene& scene) {
  stats_ = {};
  const Display* display = scene.services().display;
  // Without a display the size is 1280 by 720; the floor of 1 keeps a zero window size out of the
  // sums below.
  const int screenW = std::max(display ? display->width : 1280, 1);
  const int screenH = std::max(display ? display->height : 720, 1);
  FrameTarget target{screenW, screenH, screenW, screenH};
  // The 3D picture gets its own size only if both values are set; otherwise it matches the window.
  if (display && display->renderWidth > 0 && display->renderHeight > 0) {
    target.renderWidth = display->renderWidth;
    target.renderHeight = display->renderHeight;
  }
  backend_.BeginFrame(target);

  const RenderRegistry* registry = scene.module<RenderRegistry>();
  if (registry) {
    // Must run before the cameras, because DrawCamera skips batched renderers and draws the batch
    // meshes in their place.
    scene.GetOrAddModule<StaticBatches>().Refresh(
        *registry, [this](const std::shared_ptr<Mesh>& m) { backend_.Upload(m); },
        backend_.instanceId());
  }
  const Environment env = EnvironmentOf(scene.GetOrAddModule<RenderSettings>(), registry);
  CollectCanvases(scene);

  cameras_.clear();
  if (registry) {
    for (Camera* c : registry->cameras()) {
      if (c->isActiveAndEnabled()) cameras_.push_back({c, c->depth, cameras_.size()});
    }
  }
  // std::sort does not keep equal entries in order, so the position at collection breaks ties
  // between cameras of the same depth.
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraEntry& a, const CameraEntry& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const CameraEntry& c : cameras_) {
    DrawCamera(*c.camera, registry, env, target, screenW, screenH);
    // Right after its camera, so a later camera draws over this one's canvases too.
    DrawCanvases(c.camera, screenW, screenH);
  }
  DrawCanvases(nullptr, screenW, screenH);
  for (Scene* overlay : overlays_) {
    // Replaces the main scene's entries, so it has to wait until those are drawn. Only canvases
    // without a camera are drawn from an overlay, and none of its meshes.
    CollectCanvases(*overlay);
    DrawCanvases(nullptr, screenW, screenH);
  }
  backend_.EndFrame();
}

void RenderSystem::CollectCanvases(const Scene& scene) {
  canvases_.clear();
  const RenderRegistry* registry = scene.module<RenderRegistry>();
  if (!registry) return;  // no canvas ever woke in it
  for (CanvasBase* canvas : registry->canvases()) {
    const GameObject* o = &canvas->gameObject();
    if (!o->activeInHierarchy() || o->destroyPending() || !canvas->enabled()) continue;
    const Camera* owner = canvas->ownerCamera();
    if (owner && !owner->isActiveAndEnabled()) continue;  // its camera does not draw: nor does it
    canvases_.push_back({canvas, owner, canvas->sortingOrder(), canvases_.size()});
  }
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
  });
}

void RenderSystem::DrawCamera(const Camera& camera, const RenderRegistry* registry,
                              const Environment& env, const FrameTarget& target, int screenWidth,
                              int screenHeight) {
  ++stats_.cameras;
  CameraPass pass;
  const Rect& vp = camera.viewport;
  // Clips the viewport to the window: x = -0.25 with width 0.5 becomes x = 0 with width 0.25.
  // Using x0 as the lower limit for the right edge keeps the width from going negative.
  const float x0 = std::clamp(vp.x, 0.0f, 1.0f), y0 = std::clamp(vp.y, 0.0f, 1.0f);
  pass.viewport = {x0, y0, std::clamp(vp.x + vp.width, x0, 1.0f) - x0,
                   std::clamp(vp.y + vp.height, y0, 1.0f) - y0};
  pass.clear = camera.clear;
  pass.background = camera.backgroundColor;
  // Taken from the window, not the render size, because the picture is stretched to the window in
  // the end.
  pass.aspect = camera.Aspect(screenWidth, screenHeight);
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix(pass.aspect);
  const Transform& t = camera.transform();
  pass.position = t.position();
  pass.right = t.right();
  pass.up = t.up();
  pass.forward = t.forward();
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value. A
  // field of view of 60 gives about 0.577.
  pass.tanHalfFovY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
  pass.lensShift = camera.lensShift * 2.0f;
  pass.environment = env;
  backend_.BeginCamera(pass);
  // Tested after BeginCamera, so the pass has begun even if nothing is drawn in it. On a target
  // 1280 wide, a width of 0.0005 is 0.64 pixels and stops here.
  if (pass.viewport.width * static_cast<float>(target.renderWidth) < 1.0f ||
      pass.viewport.height * static_cast<float>(target.renderHeight) < 1.0f) {
    return;  // nothing of it is on the screen
  }

  if (registry) {
    // Projection times view gives planes in world space, so world boxes can be tested as they are.
    const Frustum frustum(pass.projection * pass.view);
    if (auto* batches = camera.scene().module<StaticBatches>()) {
      // Near squares first: what they hide is then rejected by the depth test before shading,
      // which is most of a map's cost on a software rasteriser.
      batchOrder_.clear();
      const auto& meshes = batches->meshes();
      for (size_t i = 0; i < meshes.size(); ++i) {
        const Bounds& b = meshes[i]->bounds();
        if (!frustum.Sees(b)) continue;
        // Clamping the camera's position into the box gives the box's nearest point; from inside
        // the box the distance is 0.
        const Vec3 nearest = glm::clamp(pass.position, b.min, b.max);
        batchOrder_.emplace_back(glm::length(nearest - pass.position), i);
      }
      std::sort(batchOrder_.begin(), batchOrder_.end());
      for (const auto& [distance, index] : batchOrder_) {
        const std::shared_ptr<Mesh>& m = meshes[index];
        // The identity matrix, because batch vertices and bounds are already in world space.
        backend_.DrawMesh(m, Mat4(1.0f), Color::White(), MeshPass::Opaque);
        ++stats_.staticBatchDraws;
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int64_t>(m->triangleCount());
      }
    }
    translucent_.clear();
    opaque_.clear();
    for (MeshRenderer* r : registry->renderers()) {
      // Batched renderers were drawn above as part of their batch and would otherwise appear
      // twice.
      if (r->batched() || !r->mesh || r->mesh->indices.empty() || !r->isActiveAndEnabled())
        continue;
      const Bounds b = r->worldBounds();
      if (!frustum.Sees(b)) {
        ++stats_.culled;
        continue;
      }
      // Any alpha below 1 sends the mesh to the blended pass. It is sorted there by its box's
      // centre, while opaque ones use the nearest point.
      if (r->color.a < 1.0f) {
        translucent_.push_back({r, glm::length(b.center() - pass.position)});
        continue;
      }
      opaque_.push_back({r, glm::length(glm::clamp(pass.position, b.min, b.max) - pass.position)});
    }
    // Nearest first, as the batches: what they hide fails the depth test before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Translucent& a, const Translucent& b) { return a.distance < b.distance; });
    for (const Translucent& o : opaque_) {
      MeshRenderer* r = o.renderer;
      backend_.DrawMesh(r->mesh, r->transform().localToWorld(), r->color, MeshPass::Opaque);
      ++stats_.dynamicDraws;
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int64_t>(r->mesh->triangleCount());
    }

    if (pass.clear == CameraClear::Sky) {
      backend_.DrawSky();  // after the opaque meshes: only the pixels they left are shaded
      ++stats_.drawCalls;
    }

    for (BlobShadow* s : registry->shadows()) {
      if (!s->isActiveAndEnabled() || !s->visible()) continue;
      const float radius = s->currentRadius();
      const Vec3 r3(radius, radius, radius);
      // A cube of the radius around the point holds the disc however the surface is tilted.
      if (!frustum.Sees({s->surfacePoint() - r3, s->surfacePoint() + r3})) continue;
      backend_.DrawMesh(shadowDisc_, DiscOnSurface(s->surfacePoint(), s->surfaceNormal(), radius),
                        Color{0, 0, 0, s->currentOpacity()}, MeshPass::Shadow);
      ++stats_.shadowDraws;
      ++stats_.drawCalls;
    }

    // Farthest first, the reverse of the opaque order, since each one blends over what is already
    // there.
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
    for (const Translucent& tr : translucent_) {
      MeshRenderer* r = tr.renderer;
      backend_.DrawMesh(r->mesh, r->transform().localToWorld(), r->color, MeshPass::Transparent);
      ++stats_.dynamicDraws;
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int64_t>(r->mesh->triangleCount());
    }
    DrawParticles(*registry, pass);
  } else if (pass.clear == CameraClear::Sky) {
    backend_.DrawSky();
    ++stats_.drawCalls;
  }
}

void RenderSystem::DrawParticles(const RenderRegistry& registry, const CameraPass& pass) {
  particleRefs_.clear();
  const auto& systems = registry.particleSystems();
  for (size_t s = 0; s < systems.size(); ++s) {
    const ParticleSystem* ps = systems[s];
    if (!ps->isActiveAndEnabled()) continue;
    const auto& ps_particles = ps->particles();
    for (size_t i = 0; i < ps_particles.size(); ++i) {
      // Depth along the view direction, not distance, since the quads all lie parallel to the
      // picture.
      const float depth = glm::dot(ps_particles[i].position - pass.position, pass.forward);
      if (depth < -ps_particles[i].size) continue;  // wholly behind the camera
      particleRefs_.push_back({depth, static_cast<uint32_t>(s), static_cast<uint32_t>(i)});
    }
  }
  if (particleRefs_.empty()) return;
  // Particles of all systems are sorted together, so two overlapping effects blend in the right
  // order. The refs hold indices, which is why systems must not change before the loop below is
  // done.
  std::sort(particleRefs_.begin(), particleRefs_.end(),
            [](const ParticleRef& a, const ParticleRef& b) { return a.depth > b.depth; });

  particleVertices_.resize(particleRefs_.size() * 4);
  static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  ParticleVertex* v = particleVertices_.data();
  for (const ParticleRef& ref : particleRefs_) {
    const ParticleSystem& ps = *systems[ref.system];
    const ParticleSystem::Particle& p = ps.particles()[ref.index];
    const uint32_t rgba = ps.ColorAt(p.age / p.lifetime).ToRgba8();
    // Half the size, as the corners run from -1 to 1. Size 2 without rotation gives c = 1 and s =
    // 0, so the quad reaches 1 to each side.
    const float c = std::cos(p.rotation) * p.size * 0.5f, s = std::sin(p.rotation) * p.size * 0.5f;
    const Vec3 ax = pass.right * c + pass.up * s;  // the quad turned about the view direction
    const Vec3 ay = pass.up * c - pass.right * s;
    for (int k = 0; k < 4; ++k) {
      v->position = p.position + ax * kCorner[k][0] + ay * kCorner[k][1];
      // Maps a corner from -1..1 to 0..1.
      v->uv = Vec2(kCorner[k][0] * 0.5f + 0.5f, kCorner[k][1] * 0.5f + 0.5f);
      v->rgba = rgba;
      ++v;
    }
  }
  backend_.DrawParticles(particleVertices_.data(), particleRefs_.size());
  ++stats_.drawCalls;
  stats_.particleQuads += static_cast<int>(particleRefs_.size());
}

void RenderSystem::DrawCanvases(const Camera* owner, int screenWidth, int screenHeight) {
  // The canvases of one owner share this list and go to the backend in one call. canvases_ is
  // already sorted, so a higher sorting order is emitted later.
  list2D_.Clear();
  for (const CanvasEntry& c : canvases_) {
    if (c.owner != owner) continue;
    c.canvas->Emit(list2D_, screenWidth, screenHeight);
    // Counts canvases asked to emit, even those that add nothing to the list.
    ++stats_.canvases;
  }
  if (list2D_.commands.empty()) return;
  backend_.Draw2D(list2D_, screenWidth, screenHeight);
  stats_.commands2D += static_cast<int>(list2D_.commands.size());
  // Each 2D command is counted as a draw call of its own.
  stats_.drawCalls += static_cast<int>(list2D_.commands.size());
}

}  // namespace pp
