// Static mesh colliders of the same triangles at the same scale share one collision tree, a map
// built again reuses the trees of the one before, and another map lets them go once it has built
// its own; bodies still land on a shared tree wherever it is placed.
#include <memory>

#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

// The trees some collider or the keep list holds. The background worker holds a tree too while it
// builds it, for as long as its low priority makes that take, so it is let finish first.
size_t LiveTrees() {
  MeshCollider::WaitForTrees();
  return MeshCollider::liveTreeCount();
}

// A flat square of ground at height y; a copy each call, so sharing goes by contents.
std::shared_ptr<const MeshCollider::Mesh> Ground(float y = 0.0f, float half = 5.0f) {
  MeshCollider::Mesh m;
  m.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return std::make_shared<const MeshCollider::Mesh>(m);
}

GameObject* AddGround(Scene& s, const char* name, const Vec3& at,
                      std::shared_ptr<const MeshCollider::Mesh> mesh,
                      const Vec3& scale = Vec3(1.0f)) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(scale);
  o->AddComponent<MeshCollider>()->SetMesh(std::move(mesh));
  return o;
}

class SharedTreeTest : public ::testing::Test {
 protected:
  // Two scenes without mesh colliders, each stepped: whatever trees earlier tests kept go.
  SharedTreeTest() {
    for (int i = 0; i < 2; ++i) {
      LoadEmptyScene(h);
      h.scene().GetOrAddModule<PhysicsWorld>();
      h.Step();
    }
  }

  Harness h{1, 0.02f};
};

TEST_F(SharedTreeTest, CollidersShareATreeOnlyForTheSameTrianglesAtTheSameScale) {
  struct Case {
    const char* name;
    std::shared_ptr<const MeshCollider::Mesh> second;
    Vec3 secondScale;
    size_t trees;
  } cases[] = {
      {"same triangles, same scale", Ground(), Vec3(1.0f), 1},
      {"same triangles, other scale", Ground(), Vec3(2.0f, 1.0f, 2.0f), 2},
      {"other triangles", Ground(0.5f), Vec3(1.0f), 2},
      {"a slightly larger square", Ground(0.0f, 5.001f), Vec3(1.0f), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness local(1, 0.02f);
    const size_t before = MeshCollider::treesBuilt();
    local.Register(0, [&](Scene& s) {
      s.GetOrAddModule<PhysicsWorld>();
      AddGround(s, "a", {0, 0, 0}, Ground());
      AddGround(s, "b", {20, 0, 0}, c.second, c.secondScale);
    });
    local.Load(0);
    local.Step();
    EXPECT_EQ(MeshCollider::treesBuilt() - before, c.trees);
    EXPECT_EQ(LiveTrees(), c.trees);
    // Clean for the next case: two stepped scenes without them let every tree go.
    for (int i = 0; i < 2; ++i) {
      LoadEmptyScene(local);
      local.scene().GetOrAddModule<PhysicsWorld>();
      local.Step();
    }
    EXPECT_EQ(LiveTrees(), 0u);
  }
}

TEST_F(SharedTreeTest, AReloadReusesTheTreesAndAnotherMapFreesThemAfterItsFirstStep) {
  h.Register(1, [](Scene& s) {
    s.GetOrAddModule<PhysicsWorld>();
    AddGround(s, "ground", {0, 0, 0}, Ground());
  });
  h.Register(2, [](Scene& s) {
    s.GetOrAddModule<PhysicsWorld>();
    AddGround(s, "ground", {0, 0, 0}, Ground(1.0f));
  });
  const size_t before = MeshCollider::treesBuilt();
  h.Load(1);
  h.Step();
  ASSERT_EQ(MeshCollider::treesBuilt() - before, 1u);

  h.Load(1);  // the same map again: its old colliders are gone, the tree stays
  EXPECT_EQ(LiveTrees(), 1u);
  h.Step(3);
  EXPECT_EQ(MeshCollider::treesBuilt() - before, 1u);  // found, not built again
  EXPECT_EQ(LiveTrees(), 1u);

  h.Load(2);  // another map: the first tree is still kept until this one has its colliders
  EXPECT_EQ(LiveTrees(), 2u);  // and the new one is made as the map is built
  h.Step();
  EXPECT_EQ(MeshCollider::treesBuilt() - before, 2u);
  EXPECT_EQ(LiveTrees(), 1u);  // the new one only: the first was let go
  h.Step(5);
  EXPECT_EQ(LiveTrees(), 1u);
}

TEST_F(SharedTreeTest, BodiesRestOnEveryUserOfASharedTree) {
  RigidBody* drones[3] = {};
  const Vec3 places[3] = {{0, 0, 0}, {30, 2, 0}, {-30, -4, 10}};
  h.Register(1, [&](Scene& s) {
    s.GetOrAddModule<PhysicsWorld>();
    auto mesh = Ground();
    for (int i = 0; i < 3; ++i) {
      AddGround(s, "ground", places[i], i == 2 ? Ground() : mesh);  // a copy shares too
      drones[i] = AddBody(s, "drone", places[i] + Vec3(0, 3, 0));
    }
  });
  const size_t before = MeshCollider::treesBuilt();
  h.Load(1);
  h.Step(150);
  EXPECT_EQ(MeshCollider::treesBuilt() - before, 1u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(drones[i]->position().y, places[i].y + 0.5f, 0.05f);  // a unit box on the ground
    EXPECT_NEAR(drones[i]->position().x - places[i].x, drones[0]->position().x, 0.01f);  // alike
    EXPECT_NEAR(drones[i]->position().z - places[i].z, drones[0]->position().z, 0.01f);
    EXPECT_NEAR(drones[i]->velocity().y, 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace pp
