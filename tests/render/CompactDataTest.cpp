// What a scene keeps for as long as it lives is kept compactly: scenery meshes hold packed normals
// (the bits the GPU vertex gets) and no spare capacity, their collision copies hold each corner
// once with every triangle as drawn, a draw-only texture frees its pixels once a GL backend has
// its own copy (and another backend draws it white rather than failing), a backend deletes the GPU
// copy of a texture that is gone, and a font starts with a small atlas and reads its face from a
// mapping that outlives the file's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "scenes/maps/SceneryKit.h"
#include "tests/harness/Harness.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

const std::vector<Vec3>& Directions() {
  static const std::vector<Vec3> d = {
      {0, 1, 0},  {0, -1, 0}, {1, 0, 0},  {-1, 0, 0}, {0, 0, 1}, {0, 0, -1},
      glm::normalize(Vec3(1, 1, 1)), glm::normalize(Vec3(-0.3f, 0.8f, -0.52f)),
      glm::normalize(Vec3(0.999f, 0.0447f, 0.0f)), glm::normalize(Vec3(0.0f, -0.01f, 1.0f))};
  return d;
}

TEST(PackedNormals, HoldTheGpuVertexBitsAndReadBackAsTheDirection) {
  for (const Vec3& n : Directions()) {
    const uint32_t packed = Mesh::PackNormal(n);
    EXPECT_EQ(packed, GlBackend::PackNormal(n)) << n.x << "," << n.y << "," << n.z;
    const Vec3 back = Mesh::UnpackNormal(packed);
    EXPECT_NEAR(glm::length(back), 1.0f, 1e-5f);
    EXPECT_LT(glm::length(back - n), 0.005f) << n.x << "," << n.y << "," << n.z;
  }
  EXPECT_EQ(Mesh::UnpackNormal(0), Vec3(0, 1, 0));  // a zero vector has no direction to keep
}

TEST(PackedNormals, APackedMeshValidatesAndAppendsAsThePlainOne) {
  const Mesh plain = MeshBuilder::Cylinder(1.5f, 3.0f, 10, Color{0.8f, 0.3f, 0.2f, 1});
  Mesh packed = plain;
  packed.PackNormals();
  EXPECT_TRUE(packed.normals.empty());
  ASSERT_EQ(packed.packedNormals.size(), plain.positions.size());
  std::string why;
  EXPECT_TRUE(packed.Validate(&why)) << why;

  const Mat4 move = glm::rotate(glm::translate(Mat4(1.0f), Vec3(4, -2, 7)), 0.7f, Vec3(0, 1, 0));
  const Color tint{0.5f, 1, 1, 1};
  Mesh fromPlain, fromPacked;
  fromPlain.Append(plain, move, tint);
  fromPacked.Append(packed, move, tint);
  ASSERT_EQ(fromPacked.positions, fromPlain.positions);
  EXPECT_EQ(fromPacked.colors, fromPlain.colors);
  EXPECT_EQ(fromPacked.indices, fromPlain.indices);
  ASSERT_EQ(fromPacked.normals.size(), fromPlain.normals.size());
  for (size_t i = 0; i < fromPlain.normals.size(); ++i) {
    EXPECT_LT(glm::length(fromPacked.normals[i] - fromPlain.normals[i]), 0.005f) << "vertex " << i;
  }

  // Appending to a packed mesh turns it back to the plain form, whole.
  Mesh grown = packed;
  grown.Append(plain, Mat4(1.0f));
  EXPECT_TRUE(grown.packedNormals.empty());
  EXPECT_EQ(grown.normals.size(), grown.positions.size());
  EXPECT_TRUE(grown.Validate(&why)) << why;
  EXPECT_LT(glm::length(grown.normalAt(0) - plain.normals[0]), 0.005f);

  Mesh broken = packed;
  broken.packedNormals.pop_back();
  EXPECT_FALSE(broken.Validate());
  broken = packed;
  broken.normals.push_back({0, 1, 0});  // both forms at once is no mesh either
  EXPECT_FALSE(broken.Validate());
}

// Two boxes side by side, one face of the second at x = -0 where the first has +0.
Mesh TwoBoxes() {
  Mesh m;
  m.Append(MeshBuilder::Box({1, 1, 1}, Color::White()), glm::translate(Mat4(1.0f), {-0.5f, 0, 0}));
  m.Append(MeshBuilder::Box({1, 1, 1}, Color{1, 0, 0, 1}),
           glm::translate(Mat4(1.0f), {0.5f, 0, 0}));
  const size_t second = m.positions.size() / 2;  // the second box's vertices
  for (size_t i = second; i < m.positions.size(); ++i) {
    if (m.positions[i].x == 0.0f) m.positions[i].x = -0.0f;  // the same point, spelled otherwise
  }
  m.MarkChanged();
  return m;
}

TEST(SceneryPieces, KeepNoSpareRoomPackTheirNormalsAndWeldTheirCollisionCorners) {
  Harness h;
  h.Register(0, [](Scene&) {});
  h.Load(0);
  Mesh mesh = TwoBoxes();
  mesh.positions.reserve(mesh.positions.size() * 3);  // as a mesh grown by appending has
  mesh.indices.reserve(mesh.indices.size() * 3);
  const Mesh drawn = mesh;
  GameObject* map = SceneryKit::MakeMapRoot(h.scene());
  GameObject* piece = SceneryKit::AddPiece(h.scene(), *map, "blocks", std::move(mesh), {3, 0, 2});
  ASSERT_NE(piece, nullptr);

  const Mesh& render = *piece->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(render.positions, drawn.positions);
  EXPECT_EQ(render.indices, drawn.indices);
  EXPECT_EQ(render.positions.capacity(), render.positions.size());
  EXPECT_EQ(render.indices.capacity(), render.indices.size());
  EXPECT_TRUE(render.normals.empty());
  EXPECT_EQ(render.packedNormals.size(), render.positions.size());
  EXPECT_TRUE(render.Validate());

  const std::shared_ptr<const MeshCollider::Mesh>& collision =
      piece->GetComponent<MeshCollider>()->mesh();
  ASSERT_TRUE(collision);
  EXPECT_EQ(collision->vertices.size(), 12u);  // two boxes' corners, four of them shared
  ASSERT_EQ(collision->indices.size(), render.indices.size());
  for (size_t k = 0; k < render.indices.size(); ++k) {
    ASSERT_LT(collision->indices[k], collision->vertices.size());
    const Vec3 a = collision->vertices[collision->indices[k]];
    const Vec3 b = render.positions[render.indices[k]];
    EXPECT_EQ(a, b) << "corner " << k % 3 << " of triangle " << k / 3;
  }
}

// Quads given as screen rectangles, each with its own texture.
class QuadCanvas : public CanvasBase {
 public:
  struct Quad {
    Rect rect;
    const Texture* texture;
  };
  std::vector<Quad> quads;
  void Emit(DrawList2D& out, int, int) override {
    for (const Quad& q : quads) {
      const Vec2 p[4] = {{q.rect.x, q.rect.y},
                         {q.rect.xMax(), q.rect.y},
                         {q.rect.xMax(), q.rect.yMax()},
                         {q.rect.x, q.rect.yMax()}};
      const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      out.AddQuad(p, uv, Color::White().ToRgba8(), q.texture, Fill2D::Textured, {});
    }
  }
};

Texture Filled(uint8_t r, uint8_t g, uint8_t b) {
  Texture t(4, 4, Texture::Format::Rgba8);
  for (int i = 0; i < 16; ++i) {
    uint8_t* px = t.mutablePixels() + i * 4;
    px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
  }
  t.MarkChanged();
  return t;
}

TEST(DrawOnlyTextures, AreFreedOnceOnTheGpuAndDrawnFromThereWhileOthersKeepTheirPixels) {
  std::string why;
  std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(320, 240, why);
  if (!gl) GTEST_SKIP() << "no GL ES 3.0 context here: " << why;
  Texture red = Filled(255, 0, 0), blue = Filled(0, 0, 255);
  red.drawOnly = true;
  std::vector<uint8_t> image;
  int width = 0, height = 0;
  auto at = [&](int x, int y) {  // from the bottom-left; red, green, blue
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) * 4;
    return std::vector<int>{image[i], image[i + 1], image[i + 2]};
  };

  for (int round = 0; round < 2; ++round) {  // the second backend finds the red pixels gone
    std::unique_ptr<GlBackend> backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    RenderSystem renderer(*backend);
    Harness h;
    h.Register(0, [](Scene& s) {
      s.CreateObject("camera")->AddComponent<Camera>();
      auto& settings = s.GetOrAddModule<RenderSettings>();
      settings.skyTopColor = settings.skyHorizonColor = Color{0, 0, 0, 1};
      settings.sunGlow = 0;
      settings.fog = false;
    });
    h.Load(0);
    h.engine().AddSystem(&renderer);
    auto* canvas = h.scene().CreateObject("hud")->AddComponent<QuadCanvas>();
    canvas->quads = {{{0, 0, 40, 40}, &red}, {{100, 0, 40, 40}, &blue}};
    for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the GPU copies
      h.Step();
      ASSERT_TRUE(backend->ReadPixels(image, width, height));
      EXPECT_EQ(at(20, 20), (round == 0 ? std::vector<int>{255, 0, 0}
                                        : std::vector<int>{255, 255, 255}))
          << "round " << round << ", frame " << frame;
      EXPECT_EQ(at(120, 20), (std::vector<int>{0, 0, 255}));
      EXPECT_TRUE(red.released());
      EXPECT_EQ(red.pixels(), nullptr);
      EXPECT_EQ(red.width(), 4);
      EXPECT_FALSE(blue.released());
      ASSERT_NE(blue.pixels(), nullptr);
      EXPECT_EQ(blue.pixels()[2], 255);
    }
  }
}

TEST(DrawOnlyTextures, GpuCopiesGoWithTheirTexturesButNotWithOneMovedIntoPlace) {
  std::string why;
  std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(320, 240, why);
  if (!gl) GTEST_SKIP() << "no GL ES 3.0 context here: " << why;
  using IsTexture = unsigned char (*)(unsigned);
  const auto isTexture = reinterpret_cast<IsTexture>(SDL_GL_GetProcAddress("glIsTexture"));
  ASSERT_NE(isTexture, nullptr);
  std::unique_ptr<GlBackend> backend = GlBackend::Create();
  ASSERT_TRUE(backend);
  RenderSystem renderer(*backend);
  Harness h;
  h.Register(0, [](Scene& s) { s.CreateObject("camera")->AddComponent<Camera>(); });
  h.Load(0);
  h.engine().AddSystem(&renderer);
  auto* canvas = h.scene().CreateObject("hud")->AddComponent<QuadCanvas>();
  std::vector<uint8_t> image;
  int width = 0, height = 0;
  auto centre = [&](int x) {  // of the quad at x, 40 wide, from the bottom row up
    const size_t i = (static_cast<size_t>(height - 1 - 20) * static_cast<size_t>(width) +
                      static_cast<size_t>(x + 20)) * 4;
    return std::vector<int>{image[i], image[i + 1], image[i + 2]};
  };

  auto gone = std::make_unique<Texture>(Filled(255, 0, 0));
  Texture grown = Filled(0, 0, 255);
  canvas->quads = {{{0, 0, 40, 40}, gone.get()}, {{100, 0, 40, 40}, &grown}};
  h.Step();
  const uint32_t goneHandle = gone->gpuHandle;
  ASSERT_TRUE(isTexture(goneHandle));

  // One texture dies; another grows as a glyph atlas does (a bigger one moved into its place,
  // keeping the GPU object); a new one comes first in the frame, so the clean-up runs before the
  // grown one is drawn again.
  gone.reset();
  Texture bigger = Filled(0, 255, 0);
  bigger.gpuHandle = grown.gpuHandle;
  bigger.gpuVersion = grown.gpuVersion;
  grown = std::move(bigger);
  grown.MarkChanged();
  Texture fresh = Filled(255, 255, 0);
  canvas->quads = {{{200, 0, 40, 40}, &fresh}, {{100, 0, 40, 40}, &grown}};
  h.Step();
  ASSERT_TRUE(backend->ReadPixels(image, width, height));
  const bool nameReused = goneHandle == fresh.gpuHandle || goneHandle == grown.gpuHandle;
  EXPECT_TRUE(nameReused || !isTexture(goneHandle)) << "the dead texture's GPU copy is still there";
  EXPECT_EQ(centre(100), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(centre(200), (std::vector<int>{255, 255, 0}));
  EXPECT_TRUE(isTexture(grown.gpuHandle));
}

TEST(FontAtlas, StartsSmallAndReadsTheFaceFromAMappingThatOutlivesTheFilesName) {
  const std::string source = std::string(FontLibrary::kDefaultFolder) + "DejaVuSans.ttf";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("compact-data-font-" + std::to_string(getpid()));
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  std::unique_ptr<Font> font = Font::Load(copy.string());
  std::error_code ignored;
  std::filesystem::remove(copy, ignored);
  ASSERT_TRUE(font);
  EXPECT_LE(font->atlas().width() * font->atlas().height(), 256 * 256);

  // A whole alphabet drawn after the file is gone: every glyph is read and drawn, and the atlas
  // grows no more than the glyphs need.
  const std::u32string text = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                              U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯąčęėįšųūž";
  for (char32_t c : text) {
    Vec2 uvMin, uvMax;
    ASSERT_TRUE(font->GlyphUv(c, uvMin, uvMax)) << "U+" << std::hex << static_cast<int>(c);
  }
  EXPECT_LE(font->atlas().width() * font->atlas().height(), 1024 * 1024);
  EXPECT_GE(font->atlasGeneration(), 1);  // it did grow on the way
}

}  // namespace
}  // namespace pp
