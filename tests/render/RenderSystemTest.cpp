// The render system headless, through the null backend: what is drawn, how static pieces batch,
// which canvases emit and in what order, particles and blob shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatches.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using Log = std::vector<std::string>;

// Writes its id to the log each time it is asked to emit, so the log holds both which canvases
// were drawn and in what order.
class LoggingCanvas : public CanvasBase {
 public:
  LoggingCanvas(Log& log, std::string id, int order)
      : log_(log), id_(std::move(id)), order_(order) {}
  void Emit(DrawList2D& out, int, int) override {
    log_.push_back(id_);
    const Vec2 p[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out.AddQuad(p, uv, Color::White().ToRgba8(), nullptr);
  }
  int sortingOrder() const override { return order_; }

 private:
  // A reference, so the log must outlive the canvas; the fixture declares it ahead of the harness
  // that owns the scene.
  Log& log_;
  std::string id_;
  int order_;
};

// Runs the whole engine step against a backend that only counts. The members are destroyed in
// reverse, so the harness goes before the renderer it points to, and the renderer before its
// backend.
class RenderSystemTest : public ::testing::Test {
 protected:
  Log log;  // outlives the harness
  NullBackend backend;
  RenderSystem renderer{backend};
  Harness h;
  // Shared by the boxes. It has 24 vertices and 12 triangles, and the expected totals below are
  // multiples of these.
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}, Color::White()));

  // A scene must be loaded before scene() can be used to add anything.
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    h.engine().AddSystem(&renderer);
  }
  Scene& scene() { return h.scene(); }
  // The camera is never turned here, so it looks along +z; the default position stands back from
  // and above the pieces near the origin.
  Camera* AddCamera(const char* name, Vec3 position = {0, 5, -30}, GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o->AddComponent<Camera>();
  }
  MeshRenderer* AddBox(const std::string& name, Vec3 position, Color color, bool isStatic) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->color = color;
    r->isStatic = isStatic;
    return r;
  }
};

TEST_F(RenderSystemTest, ThreeHundredStaticBoxesDrawInAHandfulOfCalls) {
  AddCamera("camera");
  const Color colours[] = {Color::FromBytes(200, 40, 40), Color::FromBytes(40, 200, 40),
                           Color::FromBytes(40, 40, 200)};
  // Twenty columns by fifteen rows, with the colours taking turns so each lands on 100 boxes.
  for (int i = 0; i < 300; ++i) {
    AddBox("piece" + std::to_string(i),
           {static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20) * 2}, colours[i % 3],
           true);
  }
  h.Step();
  EXPECT_GE(backend.counts().meshDraws, 1);
  EXPECT_LE(backend.counts().meshDraws, 3);
  EXPECT_EQ(renderer.stats().dynamicDraws, 0);
  // Each mesh draw the backend saw was a batch, and the triangle count below shows that no box was
  // dropped or drawn twice.
  EXPECT_EQ(renderer.stats().staticBatchDraws, backend.counts().meshDraws);
  EXPECT_EQ(backend.counts().triangles, 300 * 12);

  // The material colours are baked into the merged vertices.
  const auto& batches = *scene().module<StaticBatches>();
  std::vector<int> seen(3, 0);
  for (const auto& m : batches.meshes()) {
    for (uint32_t c : m->colors) {
      // Adds one for each matching colour, so seen counts the vertices per colour: 100 boxes of 24
      // vertices give 2400 each.
      for (int k = 0; k < 3; ++k) seen[k] += c == colours[k].ToRgba8();
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{100 * 24, 100 * 24, 100 * 24}));

  h.Step(3);
  EXPECT_EQ(batches.buildCount(), 1);  // built once, not per frame
}

// A static batch lists its triangles highest first, so a view from above draws the roofs before
// what they hide; every triangle of every piece is still there, with its own corners.
TEST_F(RenderSystemTest, StaticBatchesDrawTheirHighestTrianglesFirst) {
  AddCamera("camera", {0, 40, 0});
  std::multiset<std::array<float, 9>> pieces;  // each triangle's corners, in world space
  for (int i = 0; i < 40; ++i) {
    // The heights go 0, 7, 3, 10, 6 and so on, so the order of creation is not already the order
    // the batch must have. Positions are multiples of a half, exact in float, so corners can be
    // compared without a tolerance.
    const Vec3 at{static_cast<float>(i % 8) * 1.5f, static_cast<float>((i * 7) % 11), 0};
    MeshRenderer* r = AddBox("piece" + std::to_string(i), at, Color::White(), true);
    const Mat4& model = r->transform().localToWorld();
    for (size_t k = 0; k + 2 < box->indices.size(); k += 3) {
      // The nine floats keep the corners in index order, so a triangle whose corners were
      // reordered would not match.
      std::array<float, 9> tri{};
      for (int c = 0; c < 3; ++c) {
        const Vec3 p = Vec3(model * Vec4(box->positions[box->indices[k + c]], 1.0f));
        tri[c * 3] = p.x, tri[c * 3 + 1] = p.y, tri[c * 3 + 2] = p.z;
      }
      pieces.insert(tri);
    }
  }
  h.Step();
  std::multiset<std::array<float, 9>> batched;
  for (const auto& m : scene().module<StaticBatches>()->meshes()) {
    // Starts afresh for each mesh: the order holds within a batch, not from one to the next.
    float previousTop = std::numeric_limits<float>::infinity();
    for (size_t k = 0; k + 2 < m->indices.size(); k += 3) {
      std::array<float, 9> tri{};
      float top = -std::numeric_limits<float>::infinity();
      for (int c = 0; c < 3; ++c) {
        const Vec3& p = m->positions[m->indices[k + c]];
        tri[c * 3] = p.x, tri[c * 3 + 1] = p.y, tri[c * 3 + 2] = p.z;
        top = std::max(top, p.y);
      }
      // Equal tops are allowed, since the triangles of one roof share a height.
      EXPECT_LE(top, previousTop) << "triangle " << k / 3;
      previousTop = top;
      batched.insert(tri);
    }
  }
  // Multisets, so a triangle that was lost or doubled shows up as a difference.
  EXPECT_EQ(batched, pieces);
}

TEST_F(RenderSystemTest, SwitchedOffRenderersAreNotDrawnStaticOrNot) {
  AddCamera("camera");
  std::vector<MeshRenderer*> dynamic, fixed;
  for (int i = 0; i < 4; ++i) {
    dynamic.push_back(
        AddBox("dyn" + std::to_string(i), {static_cast<float>(i), 0, 0}, Color::White(), false));
    fixed.push_back(
        AddBox("fix" + std::to_string(i), {static_cast<float>(i), 2, 0}, Color::White(), true));
  }
  h.Step();
  EXPECT_EQ(renderer.stats().dynamicDraws, 4);
  EXPECT_EQ(backend.counts().triangles, 8 * 12);

  // Three ways of going away, an inactive object, a disabled component and a destroyed object. Two
  // dynamic boxes and only fixed[3] remain.
  dynamic[0]->gameObject().SetActive(false);
  dynamic[1]->SetEnabled(false);
  fixed[0]->gameObject().SetActive(false);
  fixed[1]->SetEnabled(false);
  scene().Destroy(&fixed[2]->gameObject());
  h.Step(2);  // the destroy lands at the end of the first frame
  EXPECT_EQ(renderer.stats().dynamicDraws, 2);
  EXPECT_EQ(backend.counts().triangles, (2 + 1) * 12);
  EXPECT_EQ(scene().module<StaticBatches>()->memberCount(), 1u);

  fixed[0]->gameObject().SetActive(true);  // back on after the rebuild: drawn alone
  h.Step();
  // Two dynamic boxes, the one still in the batch and the one that came back alone.
  EXPECT_EQ(backend.counts().triangles, (2 + 2) * 12);
  EXPECT_EQ(renderer.stats().dynamicDraws, 3);
  EXPECT_FALSE(fixed[0]->batched());
}

TEST_F(RenderSystemTest, MeshesOutsideTheViewAreCulledAndLateStaticOnesStillDraw) {
  // From the origin along +z, only the first box is in view; the others lie behind, to the side
  // and past the far limit. They are dynamic, so each is culled by itself.
  AddCamera("camera", {0, 0, 0});
  AddBox("ahead", {0, 0, 10}, Color::White(), false);
  AddBox("behind", {0, 0, -10}, Color::White(), false);
  AddBox("far right", {200, 0, 10}, Color::White(), false);
  AddBox("beyond far", {0, 0, 2000}, Color::White(), false);
  h.Step();
  EXPECT_EQ(renderer.stats().dynamicDraws, 1);
  EXPECT_EQ(renderer.stats().culled, 3);

  AddBox("late static", {0, 1, 10}, Color::White(), true);  // after the batch was built
  h.Step();
  // The new static box is not in the batch that was already built, so it counts as a second
  // dynamic draw until a rebuild.
  EXPECT_EQ(renderer.stats().dynamicDraws, 2);
}

TEST_F(RenderSystemTest, CanvasesDrawAfterTheirCameraInDepthAndSortingOrder) {
  Camera* a = AddCamera("a");
  // Lower depth draws first, so b with -1 comes before a, although a was created earlier.
  a->depth = 1;
  Camera* b = AddCamera("b");
  b->depth = -1;
  Camera* hidden = AddCamera("hidden");
  Camera* off = AddCamera("off");
  // Only the component is off here, while the hidden camera's whole object is made inactive below;
  // in both cases the canvas underneath must stay silent.
  off->SetEnabled(false);
  auto canvas = [&](const char* id, int order, GameObject* parent) {
    return scene().CreateObject(id, parent)->AddComponent<LoggingCanvas>(log, id, order);
  };
  // Added with the higher order first, so the log can only come out right by sorting.
  canvas("a-hud", 5, &a->gameObject());
  canvas("a-back", -2, &a->gameObject());
  // An object between camera and canvas: the camera is looked for further up than the direct
  // parent.
  GameObject* nested = scene().CreateObject("nested", &b->gameObject());
  canvas("b-deep", 0, nested);
  canvas("hidden-hud", 0, &hidden->gameObject());
  canvas("off-hud", 0, &off->gameObject());
  canvas("free-top", 10, nullptr);
  canvas("free-low", 1, nullptr);
  canvas("free-disabled", 0, nullptr)->SetEnabled(false);
  canvas("free-inactive", 0, nullptr)->gameObject().SetActive(false);
  hidden->gameObject().SetActive(false);

  h.Step();
  EXPECT_EQ(log, (Log{"b-deep", "a-back", "a-hud", "free-low", "free-top"}));
  EXPECT_EQ(backend.counts().cameras, 2);
  EXPECT_EQ(backend.counts().lists2D, 3);  // one list per camera with canvases, one for the rest
  // Nine canvases were made; two sit under cameras that do not draw and two are switched off
  // themselves.
  EXPECT_EQ(renderer.stats().canvases, 5);
}

TEST_F(RenderSystemTest, NoCameraStillDrawsFreeCanvasesAndTheRenderResolutionIsPassedOn) {
  scene().CreateObject("hud")->AddComponent<LoggingCanvas>(log, "hud", 0);
  h.engine().display().SetRenderResolution(640, 360);
  h.Step();
  EXPECT_EQ(log, (Log{"hud"}));
  EXPECT_EQ(backend.counts().cameras, 0);
  // The window keeps its size; only the render size follows the setting.
  EXPECT_EQ(backend.counts().target.windowWidth, 1280);
  EXPECT_EQ(backend.counts().target.renderWidth, 640);
  EXPECT_EQ(backend.counts().target.renderHeight, 360);
}

TEST_F(RenderSystemTest, SmokeEmitsAtItsRateFadesWhenStoppedAndLeavesTheGameRandomAlone) {
  AddCamera("camera", {0, 1, -10});
  GameObject* o = scene().CreateObject("exhaust");
  auto* smoke = o->AddComponent<ParticleSystem>();
  smoke->emissionRate = 30;
  smoke->lifetime = 2;
  // Without jitter each particle lives exactly two seconds, so none dies in the first second and
  // 30 a second leaves about 30. The tolerance of one allows for rounding over the steps.
  smoke->lifetimeJitter = 0;
  // A copy of the generator's state. Drawing from both at the check below gives the same number
  // only if the smoke took none from the engine's own.
  Random before = *h.engine().services().random;

  h.StepSeconds(1.0f);
  EXPECT_NEAR(static_cast<double>(smoke->particleCount()), 30.0, 1.0);
  EXPECT_TRUE(smoke->isPlaying());
  // One quad per living particle, sent in a single draw.
  EXPECT_EQ(renderer.stats().particleQuads, static_cast<int>(smoke->particleCount()));
  EXPECT_EQ(backend.counts().particleDraws, 1);
  for (const auto& p : smoke->particles()) {
    EXPECT_GT(p.position.y, 0.0f);  // emitted upward and rising
    EXPECT_GT(p.size, smoke->startSize * 0.8f);
  }
  EXPECT_EQ(before.NextU32(), h.engine().services().random->NextU32());

  // Ends emission but lets living particles finish. Half a second and two more exceed the
  // two-second lifetime, so the system is empty by then and issues no draw.
  smoke->Stop();
  const size_t afterStop = smoke->particleCount();
  h.StepSeconds(0.5f);
  EXPECT_LE(smoke->particleCount(), afterStop);
  h.StepSeconds(2.0f);
  EXPECT_EQ(smoke->particleCount(), 0u);
  EXPECT_EQ(backend.counts().particleDraws, 0);

  // Emit adds particles at once even while stopped, and Clear removes them without waiting for a
  // step.
  smoke->Emit(5);
  EXPECT_EQ(smoke->particleCount(), 5u);
  smoke->Clear();
  EXPECT_EQ(smoke->particleCount(), 0u);
}

TEST_F(RenderSystemTest, SmokeRepeatsForTheSameSeedAndName) {
  // Builds a whole engine for each run, so nothing carries over. The object is named \"smoke\"
  // each time, which leaves the seed as the only difference.
  auto run = [](uint32_t seed) {
    Harness other;
    other.Register(0, [](Scene&) {});
    other.Load(0);
    auto* p = other.scene().CreateObject("smoke")->AddComponent<ParticleSystem>();
    // Set before the first step, so no particle has been emitted under another seed.
    p->seed = seed;
    other.StepSeconds(0.5f);
    std::vector<Vec3> positions;
    // Copied out, because the particles die with the harness at the end of the lambda.
    for (const auto& q : p->particles()) positions.push_back(q.position);
    return positions;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// Adds a drone whose body is a child object, so the cast must leave out the drone's whole branch
// and not just the object that carries the shadow.
class BlobShadowTest : public RenderSystemTest {
 protected:
  BlobShadow* shadow = nullptr;
  GameObject* drone = nullptr;
  void SetUp() override {
    // The base must load the scene before the camera and drone can be added.
    RenderSystemTest::SetUp();
    AddCamera("camera", {0, 10, -20});
    drone = scene().CreateObject("drone");
    auto* body = scene().CreateObject("body", drone)->AddComponent<MeshRenderer>();
    body->mesh = box;  // its own body is never the surface below it
    shadow = drone->AddComponent<BlobShadow>();
  }
};

TEST_F(BlobShadowTest, LandsOnTheNearestSolidSurfaceBelow) {
  MeshRenderer* ground = AddBox("ground", {0, -0.5f, 0}, Color::White(), true);
  // The unit box keeps its height, so the ground's top is at y = 0.
  ground->gameObject().transform().SetLocalScale({100, 1, 100});
  AddBox("crate", {3, 1, 0}, Color::White(), true);  // top at 1.5
  // Hangs at y = 2, between the drone and the ground; if it caught the shadow, the first case
  // would report 2.5 instead of 0.
  MeshRenderer* ring = AddBox("ring", {0, 2, 0}, Color::White(), false);
  ring->castsShadow = false;  // markers let the shadow through

  struct Case {
    Vec3 at;
    bool visible;
    float surfaceY;
  };
  // Over the ground, over the crate, and so high that the ground is out of the shadow's reach.
  const Case cases[] = {{{0, 5, 0}, true, 0.0f}, {{3, 5, 0}, true, 1.5f}, {{0, 30, 0}, false, 0}};
  for (const Case& c : cases) {
    drone->transform().SetPosition(c.at);
    h.Step();
    EXPECT_EQ(shadow->visible(), c.visible) << c.at.x << "," << c.at.y;
    // The surface values mean nothing when no surface was found, so they are not read.
    if (!c.visible) continue;
    EXPECT_NEAR(shadow->surfacePoint().y, c.surfaceY, 1e-4f);
    EXPECT_NEAR(shadow->height(), c.at.y - c.surfaceY, 1e-4f);
    EXPECT_NEAR(shadow->surfaceNormal().y, 1.0f, 1e-4f);
    EXPECT_EQ(renderer.stats().shadowDraws, 1);
  }

  drone->transform().SetPosition({0, 1, 0});
  h.Step();
  // Kept by value, as the next step refreshes the shadow at the new height.
  const float low = shadow->currentOpacity();
  drone->transform().SetPosition({0, 10, 0});
  h.Step();
  EXPECT_GT(low, shadow->currentOpacity());  // fainter and wider higher up
  EXPECT_GT(shadow->currentRadius(), shadow->radius);
}

TEST_F(BlobShadowTest, FollowsTheTerrainUnderIt) {
  // The slope is the same everywhere, so the triangles lie exactly on the plane and the height
  // between grid points is exact too.
  auto terrain = std::make_shared<Mesh>(MeshBuilder::Heightmap(
      40, 40, 20, 20, [](float x, float) { return 0.25f * x; }, nullptr));
  GameObject* t = scene().CreateObject("terrain");
  t->transform().SetPosition({0, 1, 0});
  t->AddComponent<MeshRenderer>()->mesh = terrain;
  drone->transform().SetPosition({4.3f, 8, -2.1f});
  h.Step();
  ASSERT_TRUE(shadow->visible());
  // The object stands at y = 1 and the slope adds 0.25 * 4.3, so the shadow lies at 2.075.
  EXPECT_NEAR(shadow->surfacePoint().y, 1.0f + 0.25f * 4.3f, 1e-3f);
  EXPECT_NEAR(glm::dot(shadow->surfaceNormal(), glm::normalize(Vec3(-0.25f, 1, 0))), 1.0f, 1e-4f);
}

// The registry keeps each renderer's world box and inverse pose between casts. After every kind
// of change (a move, a parent's move, a new scale, an edited or swapped mesh, a switched-off or
// destroyed renderer) a cast gives exactly what a registry that never cast before gives.
TEST_F(BlobShadowTest, KeptBoxesGiveTheSameHitsAsAFreshCast) {
  // A fixed seed gives the same pieces on each run.
  Random random(7);
  std::vector<MeshRenderer*> pieces;
  GameObject* group = scene().CreateObject("group");
  for (int i = 0; i < 60; ++i) {
    // Every third piece hangs under the group, so moving the group moves 20 pieces whose own local
    // transforms stay untouched.
    GameObject* o = scene().CreateObject("piece" + std::to_string(i), i % 3 == 0 ? group : nullptr);
    o->transform().SetPosition(
        {random.Range(-8, 8), random.Range(0, 4), random.Range(-8, 8)});
    o->transform().SetLocalEulerAngles({random.Range(0, 40), random.Range(0, 360), 0});
    o->transform().SetLocalScale({random.Range(0.5f, 3), random.Range(0.5f, 3), random.Range(0.5f, 3)});
    auto* r = o->AddComponent<MeshRenderer>();
    // Every fifth piece owns its mesh, so editing that of pieces[5] changes no other piece.
    r->mesh = i % 5 == 0 ? std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}, Color::White())) : box;
    pieces.push_back(r);
  }
  h.Step();
  auto& kept = *scene().module<RenderRegistry>();

  // Casts down from a grid of points with the kept boxes and with a fresh registry.
  auto compare = [&](const char* after) {
    SCOPED_TRACE(after);
    // The reference: it holds the same renderers but has kept nothing from earlier casts.
    RenderRegistry fresh(scene());
    for (MeshRenderer* r : kept.renderers()) fresh.Add(r);
    int hits = 0;
    for (float x = -9; x <= 9; x += 0.75f) {
      for (float z = -9; z <= 9; z += 0.75f) {
        const Vec3 from(x, 12, z);
        SurfaceHit a, b;
        const bool ha = kept.Raycast(from, Vec3(0, -1, 0), 30, &drone->transform(), a);
        const bool hb = fresh.Raycast(from, Vec3(0, -1, 0), 30, &drone->transform(), b);
        // Stops this comparison at the first mismatch, because the hits cannot be compared if only
        // one side has one.
        ASSERT_EQ(ha, hb) << x << "," << z;
        if (!ha) continue;
        ++hits;
        EXPECT_EQ(a.renderer, b.renderer) << x << "," << z;
        // Exact, without a tolerance: a kept box or inverse pose must be the very value a new
        // calculation gives.
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.point, b.point);
        EXPECT_EQ(a.normal, b.normal);
      }
    }
    EXPECT_GT(hits, 100);  // the pieces cover much of the grid
  };
  compare("the first casts");
  // Nothing has changed since the casts above, so these can be answered from what was kept.
  compare("the kept boxes");
  pieces[4]->transform().SetPosition({1, 3, 1});
  pieces[7]->transform().SetLocalScale({4, 0.5f, 4});
  compare("a move and a new scale");
  group->transform().SetPosition({2, 1, -1});
  // Turning the group also moves its pieces through their parent.
  group->transform().Rotate({0, 30, 0});
  compare("the parent moved");
  Mesh& own = *pieces[5]->mesh;  // not shared
  for (Vec3& p : own.positions) p *= 2.5f;
  // The mesh is edited in place and its address stays the same, so the mark is the only sign of
  // the change; the swap below changes the address instead.
  own.MarkChanged();
  pieces[10]->mesh = std::make_shared<Mesh>(MeshBuilder::Box({5, 0.2f, 5}, Color::White()));
  compare("an edited and a swapped mesh");
  pieces[12]->SetEnabled(false);
  pieces[13]->gameObject().SetActive(false);
  pieces[14]->castsShadow = false;
  scene().Destroy(&pieces[15]->gameObject());
  scene().Destroy(&pieces[16]->gameObject());
  // Destruction lands at the end of a frame, so the step must come before the comparison. The
  // pointers in pieces[15] and pieces[16] must not be used after it.
  h.Step();
  compare("switched off and destroyed");
  pieces[12]->SetEnabled(true);
  pieces[13]->gameObject().SetActive(true);
  // Moved as it comes back, so a box kept from before it was switched off would be in the wrong
  // place.
  pieces[13]->transform().SetPosition({-2, 4, 2});
  compare("switched on again and moved");
}

// A big mesh is cast down through by its columns: over a rolling, turned and scaled terrain of
// 4,608 triangles, straight-down casts meet the same surface as a plain test of every triangle,
// also after the terrain is edited, and a cast beside it meets nothing.
TEST_F(BlobShadowTest, ABigMeshsColumnsFindTheSameSurfaceAsEveryTriangle) {
  // 49x49 corners and two triangles for each of the 48x48 cells.
  constexpr int kSide = 48;
  auto terrain = std::make_shared<Mesh>();
  auto height = [](float x, float z) { return std::sin(x * 0.7f) * 1.5f + std::cos(z * 0.45f); };
  for (int z = 0; z <= kSide; ++z) {
    for (int x = 0; x <= kSide; ++x) {
      // Spaced off the columns' lines, so triangles straddle them.
      const float fx = static_cast<float>(x) * 0.37f - 9, fz = static_cast<float>(z) * 0.41f - 10;
      terrain->positions.push_back({fx, height(fx, fz), fz});
      // Straight up whatever the slope; only found or not and the distance are compared here, so
      // the normals need not fit.
      terrain->normals.push_back({0, 1, 0});
      terrain->colors.push_back(Color::White().ToRgba8());
    }
  }
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      // The cell's corners: a, b beside it in x, c and d in the next row. The two triangles share
      // the edge from b to c.
      const uint32_t a = static_cast<uint32_t>(z * (kSide + 1) + x), b = a + 1,
                     c = a + kSide + 1, d = c + 1;
      for (uint32_t i : {a, c, b, b, c, d}) terrain->indices.push_back(i);
    }
  }
  terrain->MarkChanged();
  GameObject* o = scene().CreateObject("terrain");
  o->transform().SetPosition({1, -3, 2});
  o->transform().SetLocalEulerAngles({0, 33, 0});
  o->transform().SetLocalScale({1.5f, 0.8f, 1.2f});
  o->AddComponent<MeshRenderer>()->mesh = terrain;
  h.Step();
  auto& registry = *scene().module<RenderRegistry>();

  auto compare = [&](const char* after) {
    SCOPED_TRACE(after);
    // Read anew for each comparison and applied to the corners, so the reference works in world
    // space and needs no inverse.
    const Mat4 model = o->transform().localToWorld();
    int hits = 0;
    for (float x = -22; x <= 22; x += 0.9f) {
      for (float z = -22; z <= 22; z += 0.9f) {
        const Vec3 from(x, 40, z);
        // The same as the cast's reach, so a value still at 100 means that nothing was hit.
        float best = 100;  // every triangle, in world space
        for (size_t k = 0; k + 2 < terrain->indices.size(); k += 3) {
          const Vec3 a = Vec3(model * Vec4(terrain->positions[terrain->indices[k]], 1));
          const Vec3 b = Vec3(model * Vec4(terrain->positions[terrain->indices[k + 1]], 1));
          const Vec3 c = Vec3(model * Vec4(terrain->positions[terrain->indices[k + 2]], 1));
          // The usual ray and triangle test: u and v place the hit within the triangle and t is
          // the distance, as the direction has unit length. The sign of det is not used to reject,
          // so both sides of a triangle count.
          const Vec3 e1 = b - a, e2 = c - a, dir(0, -1, 0), q = glm::cross(dir, e2);
          const float det = glm::dot(e1, q);
          // The triangle stands edge-on to the ray, and the divisions below would blow up.
          if (std::fabs(det) < 1e-12f) continue;
          const Vec3 sv = from - a;
          const float u = glm::dot(sv, q) / det;
          const Vec3 r = glm::cross(sv, e1);
          const float v = glm::dot(dir, r) / det, t = glm::dot(e2, r) / det;
          if (u >= 0 && u <= 1 && v >= 0 && u + v <= 1 && t >= 0 && t < best) best = t;
        }
        SurfaceHit hit;
        const bool found = registry.Raycast(from, Vec3(0, -1, 0), 100, &drone->transform(), hit);
        ASSERT_EQ(found, best < 100) << x << "," << z;
        if (!found) continue;
        ++hits;
        // The two ways of calculating round differently, so a millimetre's worth of slack is left.
        EXPECT_NEAR(hit.distance, best, 1e-3f) << x << "," << z;
      }
    }
    EXPECT_GT(hits, 500);  // much of the grid lies over the terrain
    EXPECT_LT(hits, 2500);  // and some of it beside
  };
  compare("the first casts");
  // Widening moves the triangles sideways to other places and the flipped y turns hills into
  // hollows, so neither the old bounds nor an old sorting by place would still fit.
  for (Vec3& p : terrain->positions) p = {p.x * 1.3f + 0.31f, -p.y * 2, p.z};  // wider, hollows
  terrain->MarkChanged();
  compare("an edited terrain");
}

// Static pieces are trusted to stay, as the batch trusts them, but one moved anyway is found: at
// once when it leaves the ray, within a few frames when it arrives under it.
TEST_F(BlobShadowTest, AStaticPieceThatMovesIsFoundAgain) {
  MeshRenderer* ground = AddBox("ground", {0, -0.5f, 0}, Color::White(), true);
  ground->gameObject().transform().SetLocalScale({100, 1, 100});
  // Fifty more static pieces well away from the drone, so the crate is one of many that a check
  // spread over frames has to get round to.
  for (int i = 0; i < 50; ++i) {
    AddBox("filler" + std::to_string(i), {20.0f + static_cast<float>(i % 10) * 2, 0.5f,
                                          static_cast<float>(i / 10) * 2}, Color::White(), true);
  }
  MeshRenderer* crate = AddBox("crate", {3, 1, 0}, Color::White(), true);  // top at 1.5
  drone->transform().SetPosition({0, 5, 0});
  h.Step();
  ASSERT_TRUE(shadow->visible());
  EXPECT_NEAR(shadow->surfacePoint().y, 0.0f, 1e-4f);

  // Moved after the first step, when the pieces have already been taken as static; its top, at
  // 1.5, is now straight under the drone.
  crate->transform().SetPosition({0, 1, 0});
  int frames = 0;
  // Steps until the shadow lies on the crate, giving up at ten frames, which the check below
  // counts as failure.
  while (std::fabs(shadow->surfacePoint().y - 1.5f) > 1e-4f && frames < 10) {
    h.Step();
    ++frames;
  }
  EXPECT_LT(frames, 10) << "the moved crate was never seen under the drone";

  crate->transform().SetPosition({-10, 1, 10});
  h.Step();
  EXPECT_NEAR(shadow->surfacePoint().y, 0.0f, 1e-4f);  // at once: it was under the ray
}

}  // namespace
}  // namespace pp
