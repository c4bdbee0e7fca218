// The canvases a frame draws follow those added, switched off, switched on and destroyed while
// the game runs, in sorting order, with an overlay scene's over the rest; a canvas class of its
// own that wakes through its base is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using Log = std::vector<std::string>;

class NamedCanvas : public CanvasBase {
 public:
  NamedCanvas(Log& log, std::string id, int order) : log_(log), id_(std::move(id)), order_(order) {}
  void Emit(DrawList2D&, int, int) override { log_.push_back(id_); }
  int sortingOrder() const override { return order_; }

 private:
  Log& log_;
  std::string id_;
  int order_;
};

// A canvas with its own waking and leaving, passing both on to the base.
class OwnCanvas final : public NamedCanvas {
 public:
  using NamedCanvas::NamedCanvas;
  void Awake() override {
    NamedCanvas::Awake();
    woke = true;
  }
  void OnDestroy() override {
    left = true;
    NamedCanvas::OnDestroy();
  }
  bool woke = false, left = false;
};

// Runs the frame's step of a script from its Update, so changes happen in the middle of a frame.
class Script final : public Component {
 public:
  explicit Script(std::function<void(int)> step) : step_(std::move(step)) {}
  void Update() override { step_(frame_++); }

 private:
  std::function<void(int)> step_;
  int frame_ = 0;
};

class CanvasListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    h.engine().AddSystem(&renderer);
  }
  Log Frame() {
    log.clear();
    h.Step();
    return log;
  }
  NamedCanvas* Add(Scene& s, const std::string& id, int order) {
    GameObject* o = s.CreateObject(id);
    NamedCanvas* c = o->AddComponent<NamedCanvas>(log, id, order);
    canvases[id] = c;
    return c;
  }

  Log log;  // outlives the harness
  NullBackend backend;
  RenderSystem renderer{backend};
  std::map<std::string, NamedCanvas*> canvases;
  Harness h;
};

TEST_F(CanvasListTest, FollowsCanvasesAddedSwitchedAndDestroyedDuringFrames) {
  Scene& s = h.scene();
  Add(s, "mid", 5);
  Add(s, "low", -1);
  GameObject* later = s.CreateObject("later");
  later->SetActive(false);  // its canvas wakes when the object is switched on
  later->AddComponent<NamedCanvas>(log, "later", 3);

  struct Step {
    std::function<void()> change;  // made during the frame's updates
    Log drawn;
  };
  const std::vector<Step> steps = {
      {[] {}, {"low", "mid"}},
      {[&] { Add(s, "top", 9); }, {"low", "mid", "top"}},
      {[&] { Add(s, "tie", 5); }, {"low", "mid", "tie", "top"}},  // a tie keeps scene order
      {[&] { canvases["mid"]->SetEnabled(false); }, {"low", "tie", "top"}},
      {[&] { later->SetActive(true); }, {"low", "later", "tie", "top"}},
      {[&] { canvases["mid"]->SetEnabled(true); }, {"low", "later", "mid", "tie", "top"}},
      {[&] { s.Destroy(canvases["tie"]); }, {"low", "later", "mid", "top"}},
      {[&] { s.Destroy(&canvases["low"]->gameObject()); }, {"later", "mid", "top"}},
      {[&] { canvases["top"]->gameObject().SetActive(false); }, {"later", "mid"}},
      {[&] { canvases["top"]->gameObject().SetActive(true); }, {"later", "mid", "top"}},
      {[&] {
         s.Destroy(canvases["top"]);
         Add(s, "again", 9);  // added the same frame another goes
       },
       {"later", "mid", "again"}},
  };
  size_t next = 0;
  s.CreateObject("script")->AddComponent<Script>([&](int) {
    if (next < steps.size()) steps[next].change();
  });
  for (; next < steps.size(); ++next) {
    SCOPED_TRACE(next);
    EXPECT_EQ(Frame(), steps[next].drawn);
  }
  EXPECT_EQ(Frame(), (Log{"later", "mid", "again"}));  // and stays so
}

TEST_F(CanvasListTest, AnOverlaySceneDrawsItsCanvasesOverTheGameAndFollowsThemToo) {
  Scene overlay(h.scene().services(), -1);
  renderer.AddOverlay(&overlay);
  Add(h.scene(), "game-top", 100);
  Add(overlay, "overlay-low", -5);
  EXPECT_EQ(Frame(), (Log{"game-top", "overlay-low"}));

  Add(overlay, "overlay-lower", -9);
  Add(h.scene(), "game-low", 0);
  EXPECT_EQ(Frame(), (Log{"game-low", "game-top", "overlay-lower", "overlay-low"}));

  canvases["overlay-lower"]->SetEnabled(false);
  EXPECT_EQ(Frame(), (Log{"game-low", "game-top", "overlay-low"}));
  canvases["overlay-lower"]->SetEnabled(true);
  overlay.Destroy(canvases["overlay-low"]);
  overlay.FlushDestroys();
  EXPECT_EQ(Frame(), (Log{"game-low", "game-top", "overlay-lower"}));
}

TEST_F(CanvasListTest, ACanvasClassThatWakesThroughItsBaseIsDrawnAndLeaves) {
  GameObject* o = h.scene().CreateObject("own");
  auto* own = o->AddComponent<OwnCanvas>(log, "own", 0);
  EXPECT_TRUE(own->woke);
  EXPECT_EQ(Frame(), (Log{"own"}));
  h.scene().Destroy(own);
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(CanvasListTest, ASceneThatGoesTakesItsCanvasesAlong) {
  Add(h.scene(), "first", 0);
  EXPECT_EQ(Frame(), (Log{"first"}));
  h.Register(1, [&](Scene& s) { Add(s, "second", 0); });
  h.Load(1);
  EXPECT_EQ(Frame(), (Log{"second"}));
}

}  // namespace
}  // namespace pp
