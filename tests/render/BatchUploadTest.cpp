// Static batches handed to the backend square by square: each is uploaded before the next is
// built and its CPU arrays freed, a second backend gets them rebuilt with the same triangles,
// and the GPU vertex's packed normal reads back as the direction it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatches.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// A world-space triangle with its corner colours, as drawn.
using Triangle = std::array<float, 12>;

// Keeps its own copy of each mesh as a GPU would (and lets a draw-only mesh free its arrays),
// draws from that copy, and records the triangles drawn and the uploads asked for.
class CopyingBackend final : public RenderBackend {
 public:
  explicit CopyingBackend(const Scene* scene = nullptr) : scene_(scene) {}

  std::vector<Triangle> drawn;          // this frame's, sorted at EndFrame
  int uploads = 0;                      // through Upload
  int lateCopies = 0;                   // made at a draw, as no Upload came first
  std::vector<size_t> batchesAtUpload;  // how many batches existed at each Upload

  void BeginFrame(const FrameTarget&) override { drawn.clear(); }
  void BeginCamera(const CameraPass&) override {}
  void Upload(const std::shared_ptr<Mesh>& mesh) override {
    ++uploads;
    if (scene_) {
      const auto* batches = scene_->module<StaticBatches>();
      batchesAtUpload.push_back(batches ? batches->meshes().size() : 0);
    }
    Copy(*mesh);
  }
  void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& model, const Color&,
                MeshPass) override {
    auto it = copies_.find(mesh.get());
    if (it == copies_.end() || it->second.version != mesh->version()) {
      ++lateCopies;
      Copy(*mesh);
      it = copies_.find(mesh.get());
    }
    const Held& held = it->second;
    for (size_t i = 0; i + 2 < held.indices.size(); i += 3) {
      Triangle t{};
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = held.indices[i + c];
        const Vec3 p = Vec3(model * Vec4(held.positions[v], 1.0f));
        t[c * 4] = p.x, t[c * 4 + 1] = p.y, t[c * 4 + 2] = p.z;
        t[c * 4 + 3] = static_cast<float>(held.colors[v]);
      }
      drawn.push_back(t);
    }
  }
  void DrawSky() override {}
  void DrawParticles(const ParticleVertex*, size_t) override {}
  void Draw2D(const DrawList2D&, int, int) override {}
  void EndFrame() override { std::sort(drawn.begin(), drawn.end()); }
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

 private:
  struct Held {
    uint64_t version = 0;
    std::vector<Vec3> positions;
    std::vector<uint32_t> colors, indices;
  };
  void Copy(Mesh& mesh) {
    copies_[&mesh] = {mesh.version(), mesh.positions, mesh.colors, mesh.indices};
    if (mesh.drawOnly) mesh.ReleaseArrays();  // the copy is all it needs now
  }

  const Scene* scene_;
  std::map<const Mesh*, Held> copies_;
};

class BatchUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    GameObject* cam = scene().CreateObject("camera");
    cam->transform().SetPosition({0, 60, -400});
    cam->AddComponent<Camera>()->farClip = 5000.0f;
    // Pieces over four squares of ground, in three colours, and one that moves.
    const Color colours[] = {Color::FromBytes(200, 40, 40), Color::FromBytes(40, 200, 40),
                             Color::FromBytes(40, 40, 200)};
    for (int i = 0; i < 120; ++i) {
      const Vec3 at{static_cast<float>(i % 12) * 40.0f - 230.0f, static_cast<float>(i % 5),
                    static_cast<float>(i / 12) * 50.0f + 10.0f};
      Add("piece" + std::to_string(i), at, colours[i % 3], true);
    }
    Add("mover", {0, 5, 0}, Color::White(), false);
    h.Step();
  }
  Scene& scene() { return h.scene(); }
  void Add(const std::string& name, Vec3 at, Color color, bool isStatic) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->color = color;
    r->isStatic = isStatic;
  }
  const StaticBatches& batches() { return *scene().module<StaticBatches>(); }

  Harness h;
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}, Color::White()));
};

TEST_F(BatchUploadTest, EachBatchIsUploadedBeforeTheNextIsBuiltAndThenFreesItsArrays) {
  CopyingBackend gpu(&scene());
  RenderSystem renderer(gpu);
  renderer.Render(scene());

  const size_t count = batches().meshes().size();
  ASSERT_EQ(count, 4u);  // one a square
  EXPECT_EQ(gpu.uploads, 4);
  EXPECT_EQ(gpu.batchesAtUpload, (std::vector<size_t>{1, 2, 3, 4}));
  EXPECT_EQ(gpu.lateCopies, 1);  // the moving piece only
  size_t triangles = 0;
  for (const auto& m : batches().meshes()) {
    EXPECT_TRUE(m->drawOnly);
    EXPECT_TRUE(m->released());
    EXPECT_TRUE(m->positions.empty() && m->normals.empty() && m->colors.empty() &&
                m->indices.empty());
    EXPECT_EQ(m->positions.capacity(), 0u);               // freed, not just emptied
    EXPECT_EQ(m->vertexCount(), m->triangleCount() * 2);  // a box: 24 corners, 12 triangles
    triangles += m->triangleCount();
  }
  EXPECT_EQ(triangles, 120u * 12);
  EXPECT_EQ(gpu.drawn.size(), 121u * 12);

  renderer.Render(scene());  // nothing new: no rebuild, no upload, the same picture
  EXPECT_EQ(batches().buildCount(), 1);
  EXPECT_EQ(gpu.uploads, 4);
  EXPECT_EQ(gpu.drawn.size(), 121u * 12);
}

TEST_F(BatchUploadTest, AnotherBackendGetsTheBatchesRebuiltAndDrawsTheSameTriangles) {
  CopyingBackend first, second;
  NullBackend counting;
  RenderSystem a(first), b(second), c(counting);

  a.Render(scene());
  const std::vector<Triangle> picture = first.drawn;
  ASSERT_EQ(picture.size(), 121u * 12);
  ASSERT_EQ(batches().buildCount(), 1);

  c.Render(scene());  // a backend without copies: the arrays are back for it
  EXPECT_EQ(batches().buildCount(), 2);
  EXPECT_EQ(counting.counts().triangles, 121 * 12);
  for (const auto& m : batches().meshes()) {
    EXPECT_FALSE(m->released());
    EXPECT_EQ(m->indices.size(), m->triangleCount() * 3);
  }

  b.Render(scene());
  EXPECT_EQ(batches().buildCount(), 3);
  EXPECT_EQ(second.uploads, 4);
  EXPECT_EQ(second.drawn, picture);

  a.Render(scene());  // back to the first: rebuilt for it again, the same picture
  EXPECT_EQ(batches().buildCount(), 4);
  EXPECT_EQ(first.drawn, picture);
  a.Render(scene());
  EXPECT_EQ(batches().buildCount(), 4);
  EXPECT_EQ(first.drawn, picture);
}

// GL_INT_2_10_10_10_REV read as normalized signed fractions: each field over 511, at least -1.
Vec3 Unpack(uint32_t packed) {
  auto field = [&](int shift) {
    int32_t v = static_cast<int32_t>((packed >> shift) & 0x3FFu);
    if (v >= 512) v -= 1024;
    return std::max(static_cast<float>(v) / 511.0f, -1.0f);
  };
  return {field(0), field(10), field(20)};
}

TEST(PackedNormalTest, RoundTripsWithinOneStepForAxesDiagonalsAndOthers) {
  const float r2 = 1.0f / std::sqrt(2.0f), r3 = 1.0f / std::sqrt(3.0f);
  const Vec3 directions[] = {
      {1, 0, 0},
      {-1, 0, 0},
      {0, 1, 0},
      {0, -1, 0},
      {0, 0, 1},
      {0, 0, -1},
      {r2, r2, 0},
      {-r2, 0, r2},
      {0, -r2, -r2},
      {r2, -r2, 0},
      {r3, r3, r3},
      {-r3, -r3, -r3},
      {r3, -r3, r3},
      {-r3, r3, -r3},
      {0.6f, 0.8f, 0},
      {0, -0.28f, 0.96f},
      {0.001f, -0.999f, 0.0447f},
  };
  for (const Vec3& n : directions) {
    SCOPED_TRACE(::testing::Message() << n.x << " " << n.y << " " << n.z);
    const uint32_t packed = GlBackend::PackNormal(n);
    EXPECT_EQ(packed >> 30, 0u);  // the fourth field is unused and left zero
    const Vec3 back = Unpack(packed);
    EXPECT_NEAR(back.x, n.x, 1.0f / 511.0f);
    EXPECT_NEAR(back.y, n.y, 1.0f / 511.0f);
    EXPECT_NEAR(back.z, n.z, 1.0f / 511.0f);
  }
  // Slightly over unit length (as interpolated or summed normals are) stays in range.
  const Vec3 over = Unpack(GlBackend::PackNormal({1.02f, -1.5f, 0}));
  EXPECT_FLOAT_EQ(over.x, 1.0f);
  EXPECT_FLOAT_EQ(over.y, -1.0f);
  EXPECT_FLOAT_EQ(over.z, 0.0f);
}

}  // namespace
}  // namespace pp
