// What the renderer leaves out to spare a software rasteriser's pixels must not show: the sky is
// only drawn above the horizon (below it the camera's clear is the horizon colour), large UI quads
// over one plain texel colour are drawn as that colour and opaque ones unblended, and terrain
// tiles of one size meet edge to edge without skirts between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "scenes/maps/MountainsScenery.h"
#include "tests/harness/Harness.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

constexpr int kW = 1280, kH = 720;

struct Rgb {
  int r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Screen rectangles, each showing a rectangle of its texture (uv bottom-left to top-right).
class UvQuads : public CanvasBase {
 public:
  struct Quad {
    Rect rect;
    Vec2 uvMin, uvMax;
    uint32_t rgba;
  };
  const Texture* texture = nullptr;
  std::vector<Quad> quads;
  void Emit(DrawList2D& out, int, int) override {
    for (const Quad& q : quads) {
      const Vec2 p[4] = {{q.rect.x, q.rect.y},
                         {q.rect.xMax(), q.rect.y},
                         {q.rect.xMax(), q.rect.yMax()},
                         {q.rect.x, q.rect.yMax()}};
      const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y},
                          {q.uvMax.x, q.uvMax.y},
                          {q.uvMax.x, q.uvMin.y},
                          {q.uvMin.x, q.uvMin.y}};
      out.AddQuad(p, uv, q.rgba, texture);
    }
  }
};

class FillSavingTest : public ::testing::Test {
 protected:
  static std::unique_ptr<OffscreenGl> gl;
  static std::string why;
  static void SetUpTestSuite() { gl = OffscreenGl::Create(kW, kH, why); }
  static void TearDownTestSuite() { gl.reset(); }

  Harness h;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<RenderSystem> renderer;
  std::vector<uint8_t> image;
  int width = 0, height = 0;
  Camera* camera = nullptr;

  void SetUp() override {
    if (!gl) GTEST_SKIP() << "no GL ES 3.0 context here: " << why;
    backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    renderer = std::make_unique<RenderSystem>(*backend);
    h.Register(0, [](Scene&) {});
    h.Load(0);
    h.engine().AddSystem(renderer.get());
    camera = h.scene().CreateObject("camera")->AddComponent<Camera>();
    auto& look = h.scene().GetOrAddModule<RenderSettings>();
    look.skyTopColor = Color::FromBytes(40, 90, 200);
    look.skyHorizonColor = Color::FromBytes(200, 220, 240);
    look.sunGlow = 0;
    look.fog = false;
  }
  void TearDown() override {
    renderer.reset();
    backend.reset();
  }
  void Frame() {
    h.Step();
    ASSERT_TRUE(backend->ReadPixels(image, width, height));
  }
  Rgb At(int x, int y) const {  // from the bottom-left
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) * 4;
    return {image[i], image[i + 1], image[i + 2]};
  }
  static void ExpectNear(Rgb got, Rgb want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
  }
};

std::unique_ptr<OffscreenGl> FillSavingTest::gl;
std::string FillSavingTest::why;

TEST_F(FillSavingTest, TheSkyIsTheHorizonColourBelowTheHorizonAndItsGradientAbove) {
  const Rgb horizon{200, 220, 240};
  camera->transform().SetEulerAngles({90, 0, 0});  // straight down: all below the horizon
  Frame();
  for (int y = 0; y < kH; y += 60) {
    for (int x = 0; x < kW; x += 80) ExpectNear(At(x, y), horizon, 1, "looking down");
  }

  camera->transform().SetEulerAngles({0, 0, 0});  // level: the horizon across the middle
  Frame();
  ExpectNear(At(kW / 2, 5), horizon, 1, "the bottom row");
  const Rgb top = At(kW / 2, kH - 2);
  EXPECT_LT(top.b - top.r, 250 - 40);  // some way toward the top colour...
  EXPECT_LT(top.r, horizon.r - 30);   // ...and plainly away from the horizon's
  for (int y = kH / 2 - 30; y < kH; y += 10) {  // smooth across the horizon: no step
    const Rgb a = At(kW / 2, y), b = At(kW / 2, y + 10 < kH ? y + 10 : kH - 1);
    EXPECT_LE(std::abs(a.r - b.r), 12) << "rows " << y;
  }

  camera->transform().SetEulerAngles({-89, 0, 0});  // straight up: the gradient everywhere
  Frame();
  const Rgb zenith = At(kW / 2, kH / 2);
  ExpectNear(zenith, {40, 90, 200}, 3, "the zenith");
}

TEST_F(FillSavingTest, AFlatSkyIsTheClearColourAlone) {
  auto& look = h.scene().GetOrAddModule<RenderSettings>();
  look.skyTopColor = look.skyHorizonColor = Color::FromBytes(86, 94, 108);
  camera->transform().SetEulerAngles({-30, 0, 0});
  Frame();
  for (int y = 0; y < kH; y += 90) {
    for (int x = 0; x < kW; x += 160) ExpectNear(At(x, y), {86, 94, 108}, 1, "flat sky");
  }
}

// A 16x16 texture: its top-left 8x8 texels plain red, half transparent plain blue top-right,
// fully transparent bottom-left, a black and white checker bottom-right.
std::shared_ptr<Texture> Quadrants() {
  auto t = std::make_shared<Texture>(16, 16, Texture::Format::Rgba8);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = t->mutablePixels() + (y * 16 + x) * 4;
      const uint8_t checker = ((x + y) & 1) ? 255 : 0;
      const uint8_t texel[4][4] = {{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 0, 0, 0},
                                   {checker, checker, checker, 255}};
      std::copy(texel[(y >= 8) * 2 + (x >= 8)], texel[(y >= 8) * 2 + (x >= 8)] + 4, p);
    }
  }
  t->linearFilter = false;  // the checker stays a checker when stretched
  t->MarkChanged();
  return t;
}

TEST_F(FillSavingTest, LargeUiQuadsShowTheirTexelsWhicheverWayTheyAreDrawn) {
  camera->clear = CameraClear::SolidColor;
  camera->backgroundColor = Color::FromBytes(0, 200, 0);
  const auto texture = Quadrants();
  auto* ui = h.scene().CreateObject("ui")->AddComponent<UvQuads>();
  ui->texture = texture.get();
  const uint32_t white = Color::White().ToRgba8();
  // uv v runs down the texture's rows: v 0..0.5 is its top half.
  ui->quads = {{{0, 0, 300, 300}, {0.05f, 0.05f}, {0.4f, 0.4f}, white},         // plain red
               {{320, 0, 300, 300}, {0.6f, 0.05f}, {0.95f, 0.4f}, white},       // half blue
               {{640, 0, 300, 300}, {0.05f, 0.6f}, {0.4f, 0.95f}, white},       // nothing
               {{960, 0, 300, 300}, {0.6f, 0.6f}, {0.95f, 0.95f}, white},       // checker
               {{0, 360, 300, 300}, {0.05f, 0.05f}, {0.4f, 0.4f},               // red, tinted
                Color{1, 1, 1, 0.5f}.ToRgba8()},
               {{320, 360, 300, 300}, {0.05f, 0.05f}, {0.55f, 0.4f}, white}};  // red and blue
  Frame();
  ExpectNear(At(150, 150), {255, 0, 0}, 1, "plain red");
  ExpectNear(At(470, 150), {0, 100, 128}, 2, "half-transparent blue over green");
  ExpectNear(At(790, 150), {0, 200, 0}, 0, "fully transparent: the background");
  std::set<Rgb> seen;
  for (int x = 970; x < 1250; x += 7) seen.insert(At(x, 150));
  EXPECT_GE(seen.size(), 2u) << "the checker is sampled, not one colour";
  ExpectNear(At(150, 510), {128, 100, 0}, 2, "red at half alpha over green");
  ExpectNear(At(330, 510), {255, 0, 0}, 1, "the red end of a quad reaching into blue");
  EXPECT_GT(At(615, 510).b, 40) << "its blue end";
}

// An opaque quad over the whole screen hides what the list drew before it (map screens stacked
// over one another): nothing under it is drawn, what comes after it is. One that lets anything
// through (half transparent, short of an edge) hides nothing.
TEST_F(FillSavingTest, AnOpaqueFullScreenQuadHidesWhatWasDrawnBeforeIt) {
  camera->clear = CameraClear::SolidColor;
  camera->backgroundColor = Color::FromBytes(0, 200, 0);
  const auto texture = Quadrants();
  auto* ui = h.scene().CreateObject("ui")->AddComponent<UvQuads>();
  const uint32_t white = Color::White().ToRgba8();
  struct Case {
    const char* what;
    const Texture* texture;
    Rect cover;
    uint32_t coverRgba;
    bool hides;
    Rgb under;  // what shows where the first quad was
  };
  const Case cases[] = {
      {"plain colour", nullptr, {0, 0, kW, kH}, Color::FromBytes(255, 0, 0).ToRgba8(), true,
       {255, 0, 0}},
      {"opaque texels", texture.get(), {0, 0, kW, kH}, white, true, {255, 0, 0}},
      {"larger than the screen", nullptr, {-10, -10, kW + 20, kH + 20},
       Color::FromBytes(255, 0, 0).ToRgba8(), true, {255, 0, 0}},
      {"half transparent", nullptr, {0, 0, kW, kH}, Color::FromBytes(255, 0, 0, 128).ToRgba8(),
       false, {128, 0, 127}},
      {"one pixel short", nullptr, {1, 0, kW - 1, kH}, Color::FromBytes(255, 0, 0).ToRgba8(),
       false, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->texture = c.texture;
    // uv 0.05..0.4 is the texture's plain red quarter; a texture-less quad is its colour alone.
    ui->quads = {{{100, 100, 200, 200}, {0.05f, 0.05f}, {0.4f, 0.4f},
                  Color::FromBytes(0, 0, 255).ToRgba8()},
                 {c.cover, {0.05f, 0.05f}, {0.4f, 0.4f}, c.coverRgba},
                 {{700, 300, 200, 200}, {0.05f, 0.05f}, {0.4f, 0.4f}, white}};
    Frame();
    EXPECT_EQ(backend->hidden2DIndices(), c.hides ? 6u : 0u);
    const Rgb first = At(200, 200);
    if (c.texture) {
      ExpectNear(first, c.under, 1, "the cover, over the first quad");
    } else {
      ExpectNear(first, c.under, 2, "over the first quad");
    }
    ExpectNear(At(800, 400), c.texture ? Rgb{255, 0, 0} : Rgb{255, 255, 255}, 1,
               "the quad after the cover");
  }
}

// Every corner point of a piece's mesh, in world space.
std::vector<Vec3> WorldPoints(const GameObject& piece) {
  std::vector<Vec3> out;
  const auto* r = piece.GetComponent<MeshRenderer>();
  if (!r || !r->mesh) return out;
  const Mat4 m = piece.transform().localToWorld();
  for (const Vec3& p : r->mesh->positions) out.push_back(Vec3(m * Vec4(p, 1.0f)));
  return out;
}

TEST(TerrainTileEdges, SameSizeTilesMeetExactlyAndOnlyOtherEdgesHangSkirts) {
  Harness h;
  h.Register(0, [](Scene& s) {
    GameObject* map = s.CreateObject("map");
    TerrainTiles tiles;
    tiles.xMin = -300;
    tiles.xMax = 300;
    tiles.zMin = -337.5f;  // tiles of 112.5 across: edges not whole numbers
    tiles.zMax = 337.5f;
    tiles.tilesX = tiles.tilesZ = 6;
    tiles.cellsInner = 10;
    tiles.cellsOuter = 6;
    tiles.skirt = 100;  // well below the lowest ground (0)
    tiles.height = [](float x, float z) {  // hills, and a flat square round the middle
      return std::max(std::fabs(x), std::fabs(z)) < 120 ? 5.0f
                                                       : 30.0f * TerrainNoise(x / 90, z / 90, 3);
    };
    tiles.color = [](const Vec3&, const Vec3&) { return Color::White(); };
    AddTerrainTiles(s, *map, tiles);
  });
  h.Load(0);
  std::map<std::string, std::vector<Vec3>> tile;
  const Transform& map = h.scene().Find("map")->transform();
  for (size_t i = 0; i < map.childCount(); ++i) {
    const GameObject& o = map.GetChild(i)->gameObject();
    tile[o.name()] = WorldPoints(o);
  }
  auto hangsBelow = [](const std::vector<Vec3>& points, float x) {  // a skirt on the edge at x
    for (const Vec3& p : points) {
      if (std::fabs(p.x - x) < 1e-3f && p.y < -20.0f) return true;
    }
    return false;
  };
  auto edge = [](const std::vector<Vec3>& points, float x) {
    std::set<std::tuple<float, float, float>> on;
    for (const Vec3& p : points) {
      if (p.x == x && p.y > -20.0f) on.insert({p.x, p.y, p.z});
    }
    return on;
  };
  // Terrain_0_4 and Terrain_1_4 meet at x = -200, both hilly: one edge, no skirt.
  ASSERT_TRUE(tile.count("Terrain_0_4") && tile.count("Terrain_1_4"));
  const auto left = edge(tile["Terrain_0_4"], -200), right = edge(tile["Terrain_1_4"], -200);
  EXPECT_EQ(left.size(), 11u);  // the ten cells' corners
  EXPECT_EQ(left, right) << "the shared edge's corners are the same points";
  EXPECT_FALSE(hangsBelow(tile["Terrain_0_4"], -200));
  EXPECT_FALSE(hangsBelow(tile["Terrain_1_4"], -200));
  // The bounds' edge meets the double-size ring: skirts there.
  EXPECT_TRUE(hangsBelow(tile["Terrain_0_4"], -300));
  // Terrain_2_2 is flat (one quad); its hilly neighbour Terrain_1_2 hangs a skirt toward it.
  ASSERT_TRUE(tile.count("Terrain_2_2") && tile.count("Terrain_1_2"));
  EXPECT_EQ(tile["Terrain_2_2"].size(), 6u);
  EXPECT_TRUE(hangsBelow(tile["Terrain_1_2"], -100));
  EXPECT_FALSE(hangsBelow(tile["Terrain_1_2"], -200));
}

}  // namespace
}  // namespace pp
