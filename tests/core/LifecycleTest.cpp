// The component lifecycle, deferred destroys, scene loads and lookups, as game code relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using Log = std::vector<std::string>;

// Appends "id.Event" to a shared log for each lifecycle call. The tests compare the whole log, so
// a call that is missing, extra or out of order fails them alike.
class Recorder : public Component {
 public:
  Recorder(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
  void Awake() override { log_.push_back(id_ + ".Awake"); }
  void Start() override { log_.push_back(id_ + ".Start"); }
  void Update() override {
    log_.push_back(id_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { log_.push_back(id_ + ".LateUpdate"); }
  void OnDestroy() override { log_.push_back(id_ + ".OnDestroy"); }
  void OnActiveChanged(bool active) override { log_.push_back(id_ + (active ? ".On" : ".Off")); }
  // Runs inside Update, after the ".Update" entry is logged, so a test can change the scene in the
  // middle of a frame. Empty means nothing extra happens.
  std::function<void(Recorder&)> onUpdate;

 private:
  Log& log_;
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Log log;  // outlives the harness: OnDestroy records into it when the scene goes
  Harness h;
  // Asks the harness on each call instead of keeping a reference, because a scene load replaces
  // the scene.
  Scene& scene() { return h.scene(); }
  // Both scenes are empty, so each object a test counts or finds is one it made itself. Scene 1 is
  // there as the target for the load test.
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Register(1, [](Scene&) {});
    h.Load(0);
  }
};

TEST_F(LifecycleTest, OrderIsObjectByObjectWithStartsBeforeUpdates) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b");
  a->AddComponent<Recorder>(log, "a1");
  b->AddComponent<Recorder>(log, "b1");
  // Added after b1 on purpose: Awake follows the order of adding, while the later stages finish
  // all of a's components before they go on to b.
  a->AddComponent<Recorder>(log, "a2");
  // No frame has run yet: on an active object Awake is called within AddComponent.
  EXPECT_EQ(log, (Log{"a1.Awake", "b1.Awake", "a2.Awake"}));
  log.clear();
  h.Step();
  EXPECT_EQ(log, (Log{"a1.Start", "a2.Start", "b1.Start", "a1.Update", "a2.Update", "b1.Update",
                      "a1.LateUpdate", "a2.LateUpdate", "b1.LateUpdate"}));
  log.clear();
  h.Step();
  // The second frame has no Start entries, since Start runs once per component.
  EXPECT_EQ(log, (Log{"a1.Update", "a2.Update", "b1.Update", "a1.LateUpdate", "a2.LateUpdate",
                      "b1.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
  GameObject* a = scene().CreateObject("a");
  auto* spawner = a->AddComponent<Recorder>(log, "a");
  h.Step();
  spawner->onUpdate = [this](Recorder& self) {
    self.onUpdate = nullptr;
    // Made in the middle of the Update stage, so both new components wake at once but get neither
    // Start, Update nor LateUpdate in this frame.
    scene().CreateObject("child")->AddComponent<Recorder>(log, "c");
    self.gameObject().AddComponent<Recorder>(log, "a2");
  };
  log.clear();
  h.Step();
  EXPECT_EQ(log, (Log{"a.Update", "c.Awake", "a2.Awake", "a.LateUpdate"}));
  log.clear();
  h.Step();
  // a2 was added after c but starts before it, because its object a is older than child. All
  // Starts still come before the first Update.
  EXPECT_EQ(log, (Log{"a2.Start", "c.Start", "a.Update", "a2.Update", "c.Update", "a.LateUpdate",
                      "a2.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndSkipUpdates) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", parent);
  parent->SetActive(false);
  // The child is active itself, but its parent is not, and that is enough to hold back Awake.
  child->AddComponent<Recorder>(log, "c");
  EXPECT_TRUE(log.empty());
  h.Step(2);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // Checked before the next Step: switching the parent on wakes the component inside SetActive,
  // and Start then waits for the frame.
  EXPECT_EQ(log, (Log{"c.Awake"}));
  h.Step();
  EXPECT_EQ(log, (Log{"c.Awake", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeComponentsHearWhenTheirObjectOrAParentIsSwitched) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", parent);
  child->AddComponent<Recorder>(log, "c");
  GameObject* late = scene().CreateObject("late", parent);
  late->SetActive(false);
  late->AddComponent<Recorder>(log, "l");  // asleep: not told of its parent's changes
  log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  child->SetActive(false);
  child->SetActive(false);  // no change, no call
  late->SetActive(true);
  // The parent's two switches give c.Off and c.On, and the child's own first one gives c.Off.
  // Waking for the first time logs l.Awake alone, with no l.On beside it.
  EXPECT_EQ(log, (Log{"c.Off", "c.On", "c.Off", "l.Awake"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndLeavesItsObjectFindable) {
  GameObject* a = scene().CreateObject("a");
  auto* r = a->AddComponent<Recorder>(log, "a");
  // Awake has already run in AddComponent, so disabling now holds back Start and the updates.
  // Start is put off, not lost: it comes in the first frame after enabling.
  r->SetEnabled(false);
  h.Step();
  EXPECT_EQ(log, (Log{"a.Awake"}));
  EXPECT_EQ(scene().Find("a"), a);
  r->SetEnabled(true);
  h.Step();
  EXPECT_EQ(log, (Log{"a.Awake", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", parent);
  GameObject* other = scene().CreateObject("other");
  parent->AddComponent<Recorder>(log, "p");
  child->AddComponent<Recorder>(log, "c");
  // The Refs show the destroy from outside: each must read null once its target is gone, where a
  // raw pointer would dangle.
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Recorder> childComp = child->GetComponent<Recorder>();
  h.Step();
  log.clear();
  // Added after the first frame, so it needs a Step of its own to start; the log is then cleared,
  // and the frame under test holds no Awake or Start entries.
  auto* killer = other->AddComponent<Recorder>(log, "k");
  h.Step();  // the killer starts
  killer->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    self.scene().Destroy(parent);
    EXPECT_EQ(self.scene().Find("child"), child);  // still there until the frame ends
  };
  log.clear();
  h.Step();
  // Destroy was called during k.Update, yet the parent and child still get their LateUpdate.
  // OnDestroy follows after the last LateUpdate, parent first.
  EXPECT_EQ(log, (Log{"p.Update", "c.Update", "k.Update", "p.LateUpdate", "c.LateUpdate",
                      "k.LateUpdate", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(parentRef.get(), nullptr);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(childComp.get(), nullptr);
  EXPECT_EQ(scene().Find("child"), nullptr);
  // Only "other" is left: the child went with its parent without a Destroy call of its own.
  EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  GameObject* a = scene().CreateObject("a");
  auto* first = a->AddComponent<Recorder>(log, "r1");
  a->AddComponent<Recorder>(log, "r2");
  Ref<Recorder> ref = first;
  h.Step();
  // Called between two frames, so the component lives through one more whole frame and is removed
  // when that one ends.
  scene().Destroy(first);
  EXPECT_EQ(a->GetComponent<Recorder>(), first);  // until the end of the frame
  log.clear();
  h.Step();
  EXPECT_EQ(log, (Log{"r1.Update", "r2.Update", "r1.LateUpdate", "r2.LateUpdate", "r1.OnDestroy"}));
  EXPECT_EQ(ref.get(), nullptr);
  // The lookup now finds r2, which shows that only the one component went and its object stayed.
  ASSERT_NE(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(a->componentCount(), 1u);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMore) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b");
  struct Chain : Component {
    GameObject* next = nullptr;
    void OnDestroy() override {
      // Asks for another destroy while destroys are being carried out. It must be handled in the
      // same pass, since the test allows only one Step before b has to be gone.
      if (next) scene().Destroy(next);
    }
  };
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> bRef = b;
  scene().Destroy(a);
  h.Step();
  EXPECT_EQ(bRef.get(), nullptr);
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, SceneLoadWaitsForTheFrameEndAndReplacesTheSceneWhole) {
  GameObject* a = scene().CreateObject("a");
  a->AddComponent<Recorder>(log, "a");
  Ref<GameObject> ref = a;
  h.Step();
  h.engine().scenes().LoadScene(1);
  // LoadScene only notes the request; the index changes when the frame ends.
  EXPECT_EQ(h.engine().scenes().currentIndex(), 0);
  log.clear();
  h.Step();
  // The old scene gets its full last frame before its objects are destroyed.
  EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDestroy"}));
  EXPECT_EQ(h.engine().scenes().currentIndex(), 1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
  // Only 0 and 1 are registered. The request must leave the running scene in place, not end it and
  // then find nothing to load.
  h.engine().scenes().LoadScene(42);
  h.Step();
  EXPECT_EQ(h.engine().scenes().currentIndex(), 0);
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjects) {
  GameObject* root = scene().CreateObject("root");
  GameObject* pad = scene().CreateObject("pad", root);
  GameObject* pad2 = scene().CreateObject("pad2");
  pad->SetTag("cylinder");
  pad2->SetTag("cylinder");
  EXPECT_EQ(scene().Find("pad"), pad);
  EXPECT_EQ(scene().FindWithTag("cylinder"), pad);
  EXPECT_EQ(scene().FindAllWithTag("cylinder"), (std::vector<GameObject*>{pad, pad2}));
  // Switches pad off through its parent only: its own flag stays true while its state in the
  // hierarchy turns false, and the searches go by the latter.
  root->SetActive(false);
  EXPECT_FALSE(pad->activeInHierarchy());
  EXPECT_TRUE(pad->activeSelf());
  EXPECT_EQ(scene().Find("pad"), nullptr);
  // The first match was pad; with it hidden, the search moves on to pad2 instead of giving up.
  EXPECT_EQ(scene().FindWithTag("cylinder"), pad2);
  EXPECT_EQ(scene().FindAllWithTag("cylinder"), (std::vector<GameObject*>{pad2}));
  EXPECT_EQ(root->transform().FindChild("pad"), &pad->transform());  // a child can still be reached
  root->SetActive(true);
  EXPECT_EQ(scene().Find("pad"), pad);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* hidden = scene().CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* a = scene().CreateObject("a");
  a->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(a->activeInHierarchy());
  // Leaving the inactive parent makes the object active again without a SetActive call, since its
  // own flag never changed.
  a->transform().SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  // Allowed, as a is a root at this point. Putting a under hidden next would close a loop, so that
  // call leaves a without a parent.
  hidden->transform().SetParent(&a->transform());
  a->transform().SetParent(&hidden->transform());  // a cycle is refused
  EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
}  // namespace pp
