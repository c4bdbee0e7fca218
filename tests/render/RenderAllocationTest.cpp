// Once a scene has been drawn a few times, drawing it again allocates nothing: the render system
// reuses its lists, smoke reuses its particles and shadows their probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/harness/Harness.h"
#include "tests/support/AllocationCounter.h"

namespace pp {
namespace {

// Builds a scene that touches each render path the test counts: static, moving and
// half-transparent boxes, one canvas under the camera and one free, a shadow and smoke. The
// harness steps it until buffers have grown to their working size. After that the test calls the
// simulation, the shadow refresh and the renderer directly, with the allocation counter running
// round those calls alone. Anything that allocates for itself in the measured loop, test code
// included, would break the zero.
class HudCanvas : public CanvasBase {
 public:
  void Emit(DrawList2D& out, int w, int h) override {
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 40; ++i) {
      const float x = static_cast<float>(i % 10) * w / 10.0f,
                  y = static_cast<float>(i / 10) * h / 4.0f;
      const Vec2 p[4] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
      out.AddQuad(p, uv, Color::White().ToRgba8(), nullptr);
    }
  }
};

TEST(RenderAllocationTest, DrawingASteadySceneAllocatesNothing) {
  // Backend, renderer, harness: destruction runs backwards, so the engine that holds the
  // renderer's address goes first.
  NullBackend backend;
  RenderSystem renderer(backend);
  Harness h;
  h.Register(0, [](Scene&) {});
  h.Load(0);
  h.engine().AddSystem(&renderer);
  Scene& scene = h.scene();
  GameObject* cam = scene.CreateObject("camera");
  cam->transform().SetPosition({0, 5, -20});
  cam->AddComponent<Camera>();
  scene.CreateObject("hud", cam)->AddComponent<HudCanvas>();
  scene.CreateObject("overlay")->AddComponent<HudCanvas>();
  scene.CreateObject("sun")->AddComponent<DirectionalLight>();
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}, Color::White()));
  for (int i = 0; i < 60; ++i) {
    GameObject* o = scene.CreateObject("box" + std::to_string(i));
    o->transform().SetPosition(
        {static_cast<float>(i % 10) * 2 - 10, 0, static_cast<float>(i / 10) * 2});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    // Every third box is static and every fifth is half transparent; boxes 0, 15, 30 and 45 are
    // both.
    r->isStatic = i % 3 == 0;
    r->color = i % 5 == 0 ? Color{1, 1, 1, 0.5f} : Color::White();
  }
  GameObject* drone = scene.CreateObject("drone");
  drone->transform().SetPosition({0, 3, 0});
  drone->AddComponent<BlobShadow>();
  auto* smoke = drone->AddComponent<ParticleSystem>();
  smoke->emissionRate = 200;  // fills up to its cap and stays there
  h.Step(120);                // warm-up: every list at its working size

  ASSERT_GT(smoke->particleCount(), 0u);
  AllocationCounter::Start();
  for (int i = 0; i < 30; ++i) {
    smoke->Simulate(1.0f / 60.0f);
    drone->GetComponent<BlobShadow>()->Refresh();
    renderer.Render(scene);
  }
  // The counter stops before the remaining checks, which show that the measured frames really drew
  // something.
  EXPECT_EQ(AllocationCounter::Stop(), 0);
  EXPECT_GT(renderer.stats().particleQuads, 0);
  EXPECT_EQ(renderer.stats().shadowDraws, 1);
  EXPECT_EQ(renderer.stats().canvases, 2);
}

}  // namespace
}  // namespace pp
