// The GL backend on a real (software) GL ES 3.0 context, read back pixel by pixel: lit meshes
// where the camera says they are, the sky behind them, blob shadows and smoke, the 2D pass with
// its fills and clips, re-uploads on change, and the smaller render target scaled to the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/harness/Harness.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

// Draws small scenes through the GL backend, reads the window back and compares chosen pixels with
// the colours expected there. One GL context is made for the suite, while each test builds its own
// backend, render system and harness on top of it. A test adds its objects, calls Frame to step
// the harness and copy the pixels into image, then probes that copy with At and ExpectNear. A
// probe therefore shows the last Frame, not the present state of the scene. Where no context can
// be made, the tests are skipped with the reason.
constexpr int kW = 1280, kH = 720;
const Color kSky{0.2f, 0.4f, 0.8f, 1};

// Channels from 0 to 255, held as int so a margin can be taken off, as in centre.r - 60, and
// failures print numbers.
struct Rgb {
  int r, g, b;
};

// Quads given as screen rectangles, each with its own texture, fill and clip.
class QuadCanvas : public CanvasBase {
 public:
  struct Quad {
    Rect rect;
    uint32_t rgba;
    // Not owned: the texture must live through each Frame that draws the quad. Null gives the
    // plain fill colour.
    const Texture* texture;
    Fill2D fill;
    // A default rectangle leaves the quad whole; {700, 100, 100, 200} on a quad 200 wide keeps
    // only its left half.
    Rect clip;
  };
  std::vector<Quad> quads;
  void Emit(DrawList2D& out, int, int) override {
    for (const Quad& q : quads) {
      // Corners run bottom-left, bottom-right, top-right, top-left with y upward. The uv array
      // below follows the same order, which puts uv (0, 0) at the bottom-left.
      const Vec2 p[4] = {{q.rect.x, q.rect.y},
                         {q.rect.xMax(), q.rect.y},
                         {q.rect.xMax(), q.rect.yMax()},
                         {q.rect.x, q.rect.yMax()}};
      const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      out.AddQuad(p, uv, q.rgba, q.texture, q.fill, q.clip);
    }
  }
};

class GlRenderTest : public ::testing::Test {
 protected:
  static std::unique_ptr<OffscreenGl> gl;
  // Filled by Create when it fails, and printed by the skip in SetUp.
  static std::string why;
  static void SetUpTestSuite() { gl = OffscreenGl::Create(kW, kH, why); }
  // Releases the context once the suite's last test has dropped its backend, rather than leaving
  // it to static destruction at exit.
  static void TearDownTestSuite() { gl.reset(); }

  Harness h;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<RenderSystem> renderer;
  // Four bytes a pixel, top row first; overwritten by each Frame.
  std::vector<uint8_t> image;
  int width = 0, height = 0;
  // Null until AddCameraAndLight runs; the scene's objects own both components.
  Camera* camera = nullptr;
  DirectionalLight* light = nullptr;

  void SetUp() override {
    // Skipping here also skips the test body, but TearDown still runs, so it must cope with null
    // pointers.
    if (!gl) GTEST_SKIP() << "no GL ES 3.0 context here: " << why;
    backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    renderer = std::make_unique<RenderSystem>(*backend);
    h.Register(0, [](Scene&) {});
    h.Load(0);
    h.engine().AddSystem(renderer.get());
    auto& settings = h.scene().GetOrAddModule<RenderSettings>();
    settings.skyTopColor = settings.skyHorizonColor = kSky;  // one flat sky colour to compare with
    settings.sunGlow = 0;
    settings.fog = false;
  }
  // The render system was built on *backend, so it goes first.
  void TearDown() override {
    renderer.reset();
    backend.reset();
  }

  void AddCameraAndLight() {
    camera = h.scene().CreateObject("camera")->AddComponent<Camera>();
    GameObject* sun = h.scene().CreateObject("sun");
    sun->transform().SetRotation(AngleAxis(10, {1, 0, 0}));  // along +z, tipped slightly down
    light = sun->AddComponent<DirectionalLight>();
  }
  // Without a mesh the box gets its own white one, two units a side, so the renderer's colour
  // shows unmixed. Passing a mesh lets the test keep a handle and edit it between frames.
  MeshRenderer* AddBox(Vec3 at, Color color, std::shared_ptr<Mesh> mesh = nullptr) {
    GameObject* o = h.scene().CreateObject("box");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh ? mesh : std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2}, Color::White()));
    r->color = color;
    return r;
  }
  // Steps the engine once and reads the result back. A failed ASSERT leaves only this helper; the
  // calling test carries on.
  void Frame() {
    h.Step();
    ASSERT_TRUE(backend->ReadPixels(image, width, height));
    ASSERT_EQ(width, kW);
    ASSERT_EQ(height, kH);
  }
  // x and y in pixels from the bottom-left, as the screen speaks of them.
  Rgb At(int x, int y) const {
    // Flips y, since the image starts at the top row: in a 1280x720 image, (0, 0) is in row 719
    // and starts at byte 719 * 1280 * 4 = 3681280. Nothing checks the range, so x and y must lie
    // inside the image.
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4;
    return {image[i], image[i + 1], image[i + 2]};
  }
  // Takes what WorldToScreenPoint returns, cuts x and y down to whole pixels and ignores z.
  Rgb At(const Vec3& screen) const {
    return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Scales the wanted 0 to 1 channels to bytes, so kSky becomes 51, 102, 204. The tolerance is in
  // those byte steps, and alpha is not compared.
  static void ExpectNear(Rgb got, Color want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
  }
};

std::unique_ptr<OffscreenGl> GlRenderTest::gl;
std::string GlRenderTest::why;

TEST_F(GlRenderTest, BoxesShowWhereTheCameraProjectsThemLitAndTheSkyBehind) {
  AddCameraAndLight();
  AddBox({0, 0, 6}, {1, 0, 0, 1});
  const Vec3 right{4, 0, 10}, up{0, 3.5f, 10};
  AddBox(right, {0, 0, 1, 1});
  AddBox(up, {0, 1, 0, 1});
  Frame();

  // Kept by value: the second Frame overwrites image, and the unlit colour is compared with this
  // one at the end.
  const Rgb centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);
  const Vec3 r = camera->WorldToScreenPoint(right, kW, kH),
             u = camera->WorldToScreenPoint(up, kW, kH);
  ASSERT_GT(r.x, kW * 0.6f);  // +x is the right of the screen, +y the top
  ASSERT_GT(u.y, kH * 0.6f);
  const Rgb blue = At(r), green = At(u);
  EXPECT_GT(blue.b, 150);
  EXPECT_LT(blue.r, 60);
  EXPECT_GT(green.g, 150);
  EXPECT_LT(green.r, 60);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kW - 1, kH - 1}, std::pair{0, kH - 1}}) {
    ExpectNear(At(x, y), kSky, 3, "corner " + std::to_string(x) + "," + std::to_string(y));
  }

  light->SetEnabled(false);  // ambient alone: the face toward the light was brighter
  Frame();
  EXPECT_LT(At(kW / 2, kH / 2).r, centre.r - 60);
}

TEST_F(GlRenderTest, AHalfSizeTargetIsScaledUpToTheWindow) {
  AddCameraAndLight();
  AddBox({0, 0, 6}, {1, 0, 0, 1});
  // The canvas hangs under the camera, so it belongs to that camera's picture and still has to
  // escape its smaller target.
  auto* hud = h.scene().CreateObject("hud", &camera->gameObject())->AddComponent<QuadCanvas>();
  hud->quads.push_back(
      {{101, 101, 1, 1}, Color{1, 1, 0, 1}.ToRgba8(), nullptr, Fill2D::Textured, {}});
  // Half the window each way, so one target pixel covers 2x2 window pixels. The UI quad is a
  // single window pixel and could not stay that sharp if it were drawn into the target.
  h.engine().display().SetRenderResolution(640, 360);
  Frame();  // asserts the image is the window's size
  EXPECT_GT(At(kW / 2, kH / 2).r, 200);
  ExpectNear(At(5, 5), kSky, 3, "corner");
  ExpectNear(At(kW - 5, kH - 5), kSky, 3, "corner");
  ExpectNear(At(101, 101), {1, 1, 0, 1}, 2, "a one-pixel UI quad, drawn at window size");
  ExpectNear(At(102, 101), kSky, 3, "beside it");

  h.engine().display().SetRenderResolution(0, 0);  // and back to drawing straight to the window
  Frame();
  EXPECT_GT(At(kW / 2, kH / 2).r, 200);
}

TEST_F(GlRenderTest, EditedMeshesAndTexturesAreUploadedAgain) {
  AddCameraAndLight();
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2}, {1, 0, 0, 1}));
  // The red sits in the vertex colours and the renderer's own colour is white, so editing the
  // vertices is enough to change the picture.
  AddBox({0, 0, 6}, Color::White(), mesh);
  Frame();
  EXPECT_GT(At(kW / 2, kH / 2).r, 200);
  for (uint32_t& c : mesh->colors) c = Color{0, 1, 0, 1}.ToRgba8();
  // The loop above wrote only to the mesh's own arrays; this call announces the edit to whoever
  // holds an uploaded copy.
  mesh->MarkChanged();
  Frame();
  EXPECT_LT(At(kW / 2, kH / 2).r, 60);
  EXPECT_GT(At(kW / 2, kH / 2).g, 200);

  Texture tex(1, 1, Texture::Format::Rgba8);
  const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
  std::copy(red, red + 4, tex.mutablePixels());
  tex.MarkChanged();
  auto* canvas = h.scene().CreateObject("hud")->AddComponent<QuadCanvas>();
  // White leaves the texel's colour as it is, and with a single texel the probe at (50, 50) can
  // only read that one.
  canvas->quads.push_back({{0, 0, 100, 100}, Color::White().ToRgba8(), &tex, Fill2D::Textured, {}});
  Frame();
  ExpectNear(At(50, 50), {1, 0, 0, 1}, 2, "first upload");
  std::copy(blue, blue + 4, tex.mutablePixels());
  // The object, size and format are the same as before, so only this mark tells the new pixels
  // from the old.
  tex.MarkChanged();
  Frame();
  ExpectNear(At(50, 50), {0, 0, 1, 1}, 2, "after the change");
}

TEST_F(GlRenderTest, TheTwoDimensionalPassFillsClipsAndKeepsTheOriginBottomLeft) {
  // A 2x2 texture: first row red, green; second row blue, white. uv (0, 0) is the first texel.
  Texture tex(2, 2, Texture::Format::Rgba8);
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::copy(texels, texels + 16, tex.mutablePixels());
  // Each texel becomes a flat 100x100 square of the 200x200 quad. The probe at (450, 450) has u =
  // v = 0.25, which is texel (0, 0).
  tex.linearFilter = false;
  tex.MarkChanged();
  // Distances: 1 inside a disc of radius 6 texels, 0 outside, so coverage follows the disc.
  Texture sdf(16, 16, Texture::Format::R8);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Distance from the texel's centre to the middle of the texture. The stored value falls by
      // 1/8 a texel and passes one half at d = 6: d = 2 gives 255 and d = 10 gives 0.
      const float d = std::hypot(x + 0.5f - 8, y + 0.5f - 8);
      sdf.mutablePixels()[y * 16 + x] =
          static_cast<uint8_t>(std::clamp(0.5f + (6 - d) / 8, 0.0f, 1.0f) * 255);
    }
  }
  sdf.MarkChanged();

  auto* canvas = h.scene().CreateObject("hud")->AddComponent<QuadCanvas>();
  const uint32_t yellow = Color{1, 1, 0, 1}.ToRgba8();
  // The first quad covers y 50 to 150, so the probes at 40 and 160 fall just outside it; counted
  // from the top they would not fit. The disc's quad draws each texel 10 pixels wide, so its probe
  // at (1005, 305) reads the corner texel, over 10 texels from the middle, which holds 0.
  canvas->quads = {
      {{100, 50, 200, 100}, yellow, nullptr, Fill2D::Textured, {}},
      {{400, 400, 200, 200}, Color::White().ToRgba8(), &tex, Fill2D::Textured, {}},
      {{700, 100, 200, 200}, yellow, nullptr, Fill2D::Textured, {700, 100, 100, 200}},
      {{1000, 300, 160, 160}, Color{0, 1, 1, 1}.ToRgba8(), &sdf, Fill2D::Sdf, {}},
  };
  Frame();  // no camera: black behind the canvases

  struct Probe {
    int x, y;
    Color want;
    const char* what;
  };
  const Probe probes[] = {
      {150, 60, {1, 1, 0, 1}, "plain quad, near its bottom"},
      {150, 40, {0, 0, 0, 1}, "below the plain quad"},
      {150, 160, {0, 0, 0, 1}, "above the plain quad"},
      {450, 450, {1, 0, 0, 1}, "texel (0, 0) at the quad's bottom-left"},
      {550, 450, {0, 1, 0, 1}, "texel (1, 0)"},
      {450, 550, {0, 0, 1, 1}, "texel (0, 1)"},
      {550, 550, {1, 1, 1, 1}, "texel (1, 1)"},
      {750, 200, {1, 1, 0, 1}, "inside the clip"},
      {850, 200, {0, 0, 0, 1}, "clipped away"},
      {1080, 380, {0, 1, 1, 1}, "inside the distance disc"},
      {1005, 305, {0, 0, 0, 1}, "outside the distance disc"},
  };
  for (const Probe& p : probes) ExpectNear(At(p.x, p.y), p.want, 3, p.what);
}

TEST_F(GlRenderTest, BlobShadowsDarkenTheGroundAndSmokeShows) {
  AddCameraAndLight();
  // Position before LookAt, as the direction depends on where the camera stands.
  camera->transform().SetPosition({0, 8, -8});
  camera->transform().LookAt({0, 0, 0});
  light->transform().SetRotation(AngleAxis(90, {1, 0, 0}));  // straight down
  MeshRenderer* ground = AddBox({0, -1, 0}, {0.8f, 0.8f, 0.8f, 1});
  // The box reaches one unit from its centre and the y scale is 1, so the top lies at y = 0, where
  // both ground probes are taken.
  ground->gameObject().transform().SetLocalScale({20, 1, 20});
  GameObject* drone = h.scene().CreateObject("drone");
  // The drone has no mesh, so nothing but the shadow can darken the ground under it.
  drone->transform().SetPosition({0, 1.5f, 0});
  drone->AddComponent<BlobShadow>()->radius = 1.0f;
  Frame();
  const Rgb under = At(camera->WorldToScreenPoint({0, 0, 0}, kW, kH));
  const Rgb beside = At(camera->WorldToScreenPoint({4, 0, 0}, kW, kH));
  EXPECT_GT(beside.r, 150);
  EXPECT_LT(under.r, beside.r - 40);

  GameObject* puff = h.scene().CreateObject("puff");
  puff->transform().SetPosition({-4, 0.5f, 0});
  auto* smoke = puff->AddComponent<ParticleSystem>();
  smoke->startColor = smoke->endColor = {1, 0, 1, 1};  // magenta, solid, so it is plain to see
  // No speed, acceleration, spread or growth: the puff stays where it is emitted at a constant
  // size.
  smoke->startSpeed = 0;
  smoke->acceleration = {0, 0, 0};
  smoke->shapeRadius = 0;
  smoke->startSize = 2;
  smoke->sizeGrowth = 0;
  // Ends the steady emission first, so the one particle from Emit is the only new one and
  // particles()[0] is it.
  smoke->Stop();
  smoke->Emit(1);
  Frame();
  const Rgb centre = At(camera->WorldToScreenPoint(smoke->particles()[0].position, kW, kH));
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 60);
  EXPECT_GT(centre.b, 200);
}

}  // namespace
}  // namespace pp
