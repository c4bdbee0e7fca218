// Frames per second of the GL renderer on an offscreen 1280x720 context (Mesa's software
// rasteriser here): an empty frame (one camera, the sky) against 400 lit boxes, 300 of them
// static and 100 turning each frame, over a ground with fog; and a frame that only clears, the
// floor under both. The full frame adds a UI canvas over the boxes: 24 panels and buttons and 40
// lines of text in the game's seven languages. Each frame ends in a finish so the time is the
// drawing's, not just the queueing's. The boxes' runs report their cost against the empty
// frame's. A headless run shows what the render system itself costs on the CPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GalleryTexts.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
double emptyFps = 0;  // measured by the first benchmark, compared against by the second

class Spin : public Component {
 public:
  void Update() override { transform().Rotate(Vec3(0, 1, 0), 90.0f * kFrame); }
};

void BuildEmpty(Scene& scene) { scene.CreateObject("camera")->AddComponent<Camera>(); }

void BuildCleared(Scene& scene) {
  scene.CreateObject("camera")->AddComponent<Camera>()->clear = CameraClear::SolidColor;
}

void BuildBoxes(Scene& scene) {
  GameObject* cam = scene.CreateObject("camera");
  cam->transform().SetPosition({0, 14, -30});
  cam->transform().LookAt({0, 0, 20});
  cam->AddComponent<Camera>();
  GameObject* sun = scene.CreateObject("sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<DirectionalLight>();
  scene.GetOrAddModule<RenderSettings>().fog = true;

  auto ground =
      std::make_shared<Mesh>(MeshBuilder::Plane(400, 400, Color::FromBytes(110, 170, 80)));
  auto* g = scene.CreateObject("ground")->AddComponent<MeshRenderer>();
  g->mesh = ground;
  g->isStatic = true;
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({1.6f, 1.6f, 1.6f}, Color::White()));
  const Color colours[] = {Color::FromBytes(230, 120, 60), Color::FromBytes(240, 240, 235),
                           Color::FromBytes(80, 140, 220), Color::FromBytes(250, 200, 60)};
  for (int i = 0; i < 400; ++i) {
    GameObject* o = scene.CreateObject("box" + std::to_string(i));
    o->transform().SetPosition({static_cast<float>(i % 20) * 3.0f - 28.5f,
                                0.8f + static_cast<float>(i % 3),
                                static_cast<float>(i / 20) * 3.0f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->color = colours[i % 4];
    r->isStatic = i % 4 != 0;  // 300 static, 100 turning
    if (!r->isStatic) o->AddComponent<Spin>();
  }
}

// A full HUD: panels and buttons around the edges and 40 lines of text.
void AddUi(Scene& scene, bool panels) {
  scene.GetOrAddModule<EventSystem>();
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  auto rect = [&scene, canvas](Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject("ui", canvas);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return o;
  };
  for (int i = 0; panels && i < 24; ++i) {  // two rows of buttons, top and bottom
    GameObject* o = rect({20.0f + (i % 12) * 104.0f, i < 12 ? 20.0f : 640.0f}, {96, 60});
    o->AddComponent<Image>()->SetColor(Color::FromBytes(40 + i * 8, 120, 200, 220));
  }
  const std::vector<std::string>& samples = GalleryTexts();
  for (int line = 0; line < 40; ++line) {
    GameObject* o = rect({40.0f + (line / 20) * 600.0f, 100.0f + (line % 20) * 26.0f}, {580, 26});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(18);
    text->SetWrap(false);
    text->SetColor(Color::White());
    text->SetText(samples[static_cast<size_t>(line) % samples.size()]);
  }
}

void BuildBoxesWithUi(Scene& scene) {
  BuildBoxes(scene);
  AddUi(scene, true);
}

// The 40 lines of text alone over a frame that only clears: what the text itself costs.
void BuildClearedWithText(Scene& scene) {
  BuildCleared(scene);
  AddUi(scene, false);
}

struct GlRun {
  std::unique_ptr<OffscreenGl> gl;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<RenderSystem> renderer;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<Engine> engine;

  bool Start(benchmark::State& state, SceneManager::Builder build) {
    std::string why;
    gl = OffscreenGl::Create(kWidth, kHeight, why);
    if (!gl) {
      state.SkipWithError(("no GL ES 3.0 context: " + why).c_str());
      return false;
    }
    backend = GlBackend::Create();
    if (!backend) {
      state.SkipWithError("the GL backend did not start");
      return false;
    }
    renderer = std::make_unique<RenderSystem>(*backend);
    engine = std::make_unique<Engine>(nullptr, 1);
    fonts = FontLibrary::LoadDefault();
    engine->services().fonts = fonts.get();
    engine->scenes().Register(0, std::move(build));
    engine->scenes().LoadNow(0);
    engine->AddSystem(renderer.get());
    for (int i = 0; i < 30; ++i) Frame();  // uploads, the static batch, the driver's warm-up
    return true;
  }
  void Frame() {
    engine->Frame(kFrame);
    backend->Finish();
  }
  ~GlRun() {
    engine.reset();  // the scene, then GL objects while the context is still current
    renderer.reset();
    backend.reset();
  }
};

// Runs the frames the benchmark asks for and returns their rate (the wall clock: GL work included).
double TimedFrames(benchmark::State& state, GlRun& run) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) run.Frame();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0;
  state.counters["fps"] = fps;
  return fps;
}

void BM_EmptyFrame(benchmark::State& state) {
  GlRun run;
  if (!run.Start(state, BuildEmpty)) return;
  emptyFps = TimedFrames(state, run);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The floor under every frame: a camera that only clears to a colour (no sky to shade).
void BM_ClearOnlyFrame(benchmark::State& state) {
  GlRun run;
  if (!run.Start(state, BuildCleared)) return;
  TimedFrames(state, run);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FourHundredLitBoxes(benchmark::State& state) {
  GlRun run;
  if (!run.Start(state, BuildBoxes)) return;
  const double fps = TimedFrames(state, run);
  state.counters["draw_calls"] = run.renderer->stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(run.renderer->stats().triangles);
  if (emptyFps > 0 && fps > 0) state.counters["empty_fps_ratio"] = emptyFps / fps;  // x slower
}
BENCHMARK(BM_FourHundredLitBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FortyLinesOfText(benchmark::State& state) {
  GlRun run;
  if (!run.Start(state, BuildClearedWithText)) return;
  const uint64_t drawn = run.backend->picturesDrawn();
  TimedFrames(state, run);
  // Texts drawn into their pictures a frame: none once they stand still.
  state.counters["pictures_drawn"] = static_cast<double>(run.backend->picturesDrawn() - drawn) /
                                     static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["commands_2d"] = run.renderer->stats().commands2D;
}
BENCHMARK(BM_FortyLinesOfText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The goal's frame: the boxes with a full UI canvas and 40 lines of text.
void BM_FullFrameBoxesUiAndText(benchmark::State& state) {
  GlRun run;
  if (!run.Start(state, BuildBoxesWithUi)) return;
  const double fps = TimedFrames(state, run);
  if (emptyFps > 0 && fps > 0) state.counters["empty_fps_ratio"] = emptyFps / fps;  // x slower
}
BENCHMARK(BM_FullFrameBoxesUiAndText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What a software rasteriser pays per screen of UI: four full-screen quads a frame through the
// backend's 2D path, plain colour or textured (a 256x256 texture stretched over the screen),
// opaque or half transparent. cpu_ms counts every thread's time, the rasteriser's included.
void BM_FullScreenQuads(benchmark::State& state) {
  const bool textured = state.range(0) != 0, blended = state.range(1) != 0;
  std::string why;
  auto gl = OffscreenGl::Create(kWidth, kHeight, why);
  if (!gl) {
    state.SkipWithError(("no GL ES 3.0 context: " + why).c_str());
    return;
  }
  auto backend = GlBackend::Create();
  if (!backend) {
    state.SkipWithError("the GL backend did not start");
    return;
  }
  auto texture = std::make_shared<Texture>(256, 256, Texture::Format::Rgba8);
  for (size_t i = 0; i < 256u * 256u * 4u; ++i) texture->mutablePixels()[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>(i * 7);
  texture->MarkChanged();
  DrawList2D list;
  const Vec2 corners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const uint32_t rgba = Color{0.8f, 0.9f, 1.0f, blended ? 0.5f : 1.0f}.ToRgba8();
  for (int i = 0; i < 4; ++i) list.AddQuad(corners, uv, rgba, textured ? texture.get() : nullptr);
  const FrameTarget target{kWidth, kHeight, kWidth, kHeight};
  auto frame = [&] {
    backend->BeginFrame(target);
    backend->Draw2D(list, kWidth, kHeight);
    backend->EndFrame();
    backend->Finish();
  };
  for (int i = 0; i < 10; ++i) frame();
  rusage u0{}, u1{};
  getrusage(RUSAGE_SELF, &u0);
  for (auto _ : state) frame();
  getrusage(RUSAGE_SELF, &u1);
  auto seconds = [](const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
  };
  state.counters["cpu_ms_per_screen"] =
      (seconds(u1) - seconds(u0)) * 1e3 / static_cast<double>(state.iterations()) / 4.0;
  backend.reset();
}
BENCHMARK(BM_FullScreenQuads)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"textured", "blended"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// The render system's own CPU cost for the same scene, drawing through the null backend.
void BM_FourHundredBoxesHeadless(benchmark::State& state) {
  NullBackend backend;
  RenderSystem renderer(backend);
  Engine engine(nullptr, 1);
  engine.scenes().Register(0, BuildBoxes);
  engine.scenes().LoadNow(0);
  engine.AddSystem(&renderer);
  engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_FourHundredBoxesHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
