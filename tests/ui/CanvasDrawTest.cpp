// UI canvases as the renderer finds them: one made while the game runs is drawn from that frame,
// a switched-off or destroyed one is not, and a canvas class of the game's own that wakes and
// leaves through Canvas is drawn and takes taps like any other.
#include <memory>

#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

// A canvas with its own waking and leaving, passing both on.
class CountingCanvas final : public Canvas {
 public:
  void Awake() override {
    Canvas::Awake();
    ++wakes;
  }
  void OnDestroy() override {
    ++leaves;
    Canvas::OnDestroy();
  }
  int wakes = 0, leaves = 0;
};

class CanvasDrawTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ImageAt("backdrop", root, {100, 100});
    h.engine().AddSystem(&renderer);
  }
  int Drawn() {
    h.Step();
    return renderer.stats().canvases;
  }

  NullBackend backend;
  RenderSystem renderer{backend};
};

TEST_F(CanvasDrawTest, CanvasesMadeSwitchedAndDestroyedWhileRunningAreFollowed) {
  EXPECT_EQ(Drawn(), 1);
  GameObject* second = MakeCanvas("Second");
  ImageAt("panel", second, {50, 50});
  EXPECT_EQ(Drawn(), 2);
  second->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Drawn(), 1);
  second->GetComponent<Canvas>()->SetEnabled(true);
  EXPECT_EQ(Drawn(), 2);
  h.scene().Destroy(second);
  EXPECT_EQ(Drawn(), 1);
  h.scene().Destroy(canvas);  // the component alone: its object stays
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(CanvasDrawTest, AGameCanvasClassWakingThroughCanvasIsDrawnAndTakesTaps) {
  GameObject* o = h.scene().CreateObject("Own");
  auto* own = o->AddComponent<CountingCanvas>();
  o->AddComponent<CanvasScaler>();
  o->AddComponent<GraphicRaycaster>();
  own->SetSortingOrder(5);  // over the fixture's canvas
  int clicks = 0;
  ButtonAt("press", o, {200, 200}, {0, 0}, clicks);
  EXPECT_EQ(own->wakes, 1);
  EXPECT_EQ(Drawn(), 2);
  h.Tap(screenW() * 0.5f, screenH() * 0.5f);
  h.Step(2);
  EXPECT_EQ(clicks, 1);

  h.scene().Destroy(own);
  EXPECT_EQ(Drawn(), 1);
}

}  // namespace
}  // namespace pp
