// A static mesh's collision tree is built once and out of the load's way: by the background
// thread, or on demand by the first contact or sweep that needs it. Either way a body meets the
// mesh on the same step at the same place; a tree is built once however many ask for it; a
// scene gone while its trees are being built frees them.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleTree.h"
#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

// A flat square sheet at height y, side cells x cells (two triangles each): a real tree.
std::shared_ptr<const MeshCollider::Mesh> Sheet(float y, float half = 5.0f, int cells = 24) {
  MeshCollider::Mesh m;
  const int n = cells + 1;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      m.vertices.push_back({-half + 2 * half * x / cells, y, -half + 2 * half * z / cells});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const uint32_t a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return std::make_shared<const MeshCollider::Mesh>(m);
}

GameObject* AddSheet(Scene& s, const char* name, std::shared_ptr<const MeshCollider::Mesh> mesh,
                     bool trigger, const Vec3& at = Vec3(0.0f)) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  auto* collider = o->AddComponent<MeshCollider>();
  collider->SetTrigger(trigger);
  collider->SetMesh(std::move(mesh));
  return o;
}

// Every test leaves background building on (the default) and the worker idle.
class LazyTreeTest : public ::testing::Test {
 protected:
  LazyTreeTest() { Settle(h); }
  ~LazyTreeTest() override {
    MeshCollider::WaitForTrees();
    MeshCollider::SetBuildTreesInBackground(true);
  }
  // Two stepped scenes without mesh colliders: whatever trees earlier scenes kept go.
  static void Settle(Harness& harness) {
    MeshCollider::WaitForTrees();
    for (int i = 0; i < 2; ++i) {
      LoadEmptyScene(harness);
      harness.scene().GetOrAddModule<PhysicsWorld>();
      harness.Step();
    }
  }

  Harness h{1, 0.02f};
};

TEST_F(LazyTreeTest, WithoutBackgroundBuildingALoadBuildsNoTreeAndAContactBuildsOnlyItsOwn) {
  MeshCollider::SetBuildTreesInBackground(false);
  const size_t made = MeshCollider::treesBuilt(), built = MeshCollider::boundingTreesBuilt();
  RigidBody* drone = nullptr;
  h.Register(1, [&](Scene& s) {
    AddSheet(s, "floor", Sheet(0.0f), false);
    for (int i = 0; i < 4; ++i) AddSheet(s, "wall", Sheet(2.0f + i), true, {40.0f, 0, 0});
    drone = AddBody(s, "drone", {0, 3, 0}, {0.6f, 0.2f, 0.6f});
  });
  h.Load(1);
  h.Step(5);  // falling, still far above the floor
  EXPECT_EQ(MeshCollider::treesBuilt() - made, 5u);
  EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 0u);
  h.Step(100);  // landed on the floor: its tree, and only its, was needed
  EXPECT_NEAR(drone->position().y, 0.1f, 0.05f);
  EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 1u);
}

// What a body meeting a mesh did: the step of its trigger entry (or -1) and where it ended.
struct Meeting {
  int entryStep = -1;
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
};

TEST_F(LazyTreeTest, ABodyMeetsAMeshOnTheSameStepWhoeverBuiltItsTree) {
  struct Case {
    const char* name;
    bool trigger;
    float startY;
    float speed;  // downwards, m/s
  } cases[] = {
      {"a slow body touching a trigger (the overlapping pair)", true, 0.5f, 1.0f},
      {"a fast body passing a trigger between two steps (the sweep)", true, 3.05f, 60.0f},
      {"a fast body onto a solid floor (continuous collision)", false, 3.05f, 60.0f},
      {"a slow body onto a solid floor (contacts)", false, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Meeting seen[2];
    for (int onDemand = 0; onDemand < 2; ++onDemand) {
      SCOPED_TRACE(onDemand ? "built on demand" : "built first");
      Harness local(1, 0.02f);
      Settle(local);
      MeshCollider::SetBuildTreesInBackground(!onDemand);
      Log log;
      RigidBody* drone = nullptr;
      local.Register(1, [&](Scene& s) {
        AddSheet(s, "sheet", Sheet(0.0f), c.trigger);
        drone = AddBody(s, "drone", {0.3f, c.startY, -0.2f}, {0.6f, 0.2f, 0.6f});
        drone->SetUseGravity(false);
        drone->SetVelocity({0, -c.speed, 0});
        drone->gameObject().AddComponent<TriggerLog>(log);
      });
      const size_t built = MeshCollider::boundingTreesBuilt();
      local.Load(1);
      if (!onDemand) {
        MeshCollider::WaitForTrees();
        ASSERT_EQ(MeshCollider::boundingTreesBuilt() - built, 1u);
      }
      for (int step = 1; step <= 60; ++step) {
        local.Step();
        if (onDemand && step == 1) {  // the first step is far from the sheet: nothing built yet
          ASSERT_EQ(MeshCollider::boundingTreesBuilt() - built, 0u);
        }
        if (!log.empty() && seen[onDemand].entryStep < 0) seen[onDemand].entryStep = step;
      }
      EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 1u);
      seen[onDemand].position = drone->position();
      seen[onDemand].velocity = drone->velocity();
      if (c.trigger) {
        EXPECT_GT(seen[onDemand].entryStep, 1);
      } else {
        EXPECT_EQ(seen[onDemand].entryStep, -1);
        EXPECT_NEAR(drone->position().y, 0.1f, 0.05f);  // stopped on the floor, not through it
      }
    }
    EXPECT_EQ(seen[1].entryStep, seen[0].entryStep);
    for (int axis = 0; axis < 3; ++axis) {  // exactly the same flight
      EXPECT_EQ(seen[1].position[axis], seen[0].position[axis]);
      EXPECT_EQ(seen[1].velocity[axis], seen[0].velocity[axis]);
    }
  }
}

TEST_F(LazyTreeTest, ATreeIsBuiltOnceHoweverManyCollidersAndThreadsAskForIt) {
  MeshCollider::SetBuildTreesInBackground(false);
  {  // colliders of one mesh (by contents), several touched at once
    const size_t built = MeshCollider::boundingTreesBuilt();
    h.Register(1, [&](Scene& s) {
      for (int i = 0; i < 12; ++i) {
        const Vec3 at(20.0f * (i % 4), 0.0f, 20.0f * (i / 4));
        AddSheet(s, "floor", Sheet(0.0f), i % 2 == 0, at);
        if (i < 6) AddBody(s, "drone", at + Vec3(0, 0.5f, 0), {0.6f, 0.2f, 0.6f});
      }
    });
    h.Load(1);
    h.Step(60);
    EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 1u);
  }
  {  // threads racing for one tree
    TriangleTree tree(Sheet(0.0f, 50.0f, 200), Vec3(1.0f));
    const size_t built = MeshCollider::boundingTreesBuilt();
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&] {
        ready.fetch_add(1);
        while (ready.load() < 8) {
        }
        tree.Ensure();
        EXPECT_TRUE(tree.built());  // returns only once built, whoever built it
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 1u);
  }
}

TEST_F(LazyTreeTest, WithBackgroundBuildingEveryTreeOfALoadGetsBuilt) {
  const size_t built = MeshCollider::boundingTreesBuilt();
  h.Register(1, [&](Scene& s) {
    for (int i = 0; i < 6; ++i) {
      AddSheet(s, "piece", Sheet(float(i), 5.0f, 60), i % 2 == 0, {12.0f * i, 0, 0});
    }
    AddSheet(s, "copy", Sheet(0.0f, 5.0f, 60), true, {0, 0, 40.0f});  // shares the first one's
  });
  h.Load(1);  // no step: the colliders are not even in the world yet
  MeshCollider::WaitForTrees();
  EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 6u);
  h.Step(3);  // in the world now: nothing left to build
  EXPECT_EQ(MeshCollider::boundingTreesBuilt() - built, 6u);
}

TEST_F(LazyTreeTest, ASceneGoneWhileItsTreesAreBeingBuiltFreesThem) {
  const size_t made = MeshCollider::treesBuilt(), built = MeshCollider::boundingTreesBuilt();
  constexpr int kPieces = 12;
  h.Register(1, [&](Scene& s) {
    for (int i = 0; i < kPieces; ++i) {
      AddSheet(s, "piece", Sheet(float(i), 20.0f, 120), true, {50.0f * i, 0, 0});
    }
  });
  h.Load(1);          // each tree queued as its piece is built
  LoadEmptyScene(h);  // gone at once, before its first step: nothing keeps its trees
  EXPECT_EQ(MeshCollider::treesBuilt() - made, size_t(kPieces));
  EXPECT_LE(MeshCollider::liveTreeCount(), 1u);  // the one being built, if any
  MeshCollider::WaitForTrees();
  EXPECT_EQ(MeshCollider::liveTreeCount(), 0u);
  EXPECT_LE(MeshCollider::boundingTreesBuilt() - built, size_t(kPieces));
}

}  // namespace
}  // namespace pp
