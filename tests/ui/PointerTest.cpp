// Pointers: what a touch reaches (topmost target, blocking dialogs, canvases that take no
// pointers, turned and scaled rectangles), how buttons fire and tint, and the selection.
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

using PointerTest = UiFixture;

TEST_F(PointerTest, TouchReachesTheTopmostEnabledRaycastTarget) {
  Image* back = ImageAt("back", root, {200, 200});
  Image* front = ImageAt("front", root, {100, 100});                // a later sibling lies on top
  Image* child = ImageAt("child", &back->gameObject(), {300, 20});  // sticks out of its parent
  const Vec2 centre = Screen({0, 0});
  const Vec2 edge = Screen({80, 0});      // beside the front: the child's part
  const Vec2 outside = Screen({140, 0});  // only the child's overhang
  const Vec2 nothing = Screen({0, 150});

  EXPECT_EQ(events->RaycastTopmost(centre), &front->gameObject());
  EXPECT_EQ(events->RaycastTopmost(edge), &child->gameObject());  // children draw over parents
  EXPECT_EQ(events->RaycastTopmost(outside), &child->gameObject());
  EXPECT_EQ(events->RaycastTopmost(nothing), nullptr);

  front->SetEnabled(false);
  EXPECT_EQ(events->RaycastTopmost(centre), &child->gameObject());
  child->SetRaycastTarget(false);
  EXPECT_EQ(events->RaycastTopmost(centre), &back->gameObject());
  back->gameObject().SetActive(false);
  EXPECT_EQ(events->RaycastTopmost(centre), nullptr);
}

TEST_F(PointerTest, OnlyEnabledCanvasesWithAnEnabledRaycasterTakeTouches) {
  Image* under = ImageAt("under", root, {100, 100});
  GameObject* overlay = MakeCanvas("overlay");  // created later: on top at the same order
  Image* over = ImageAt("over", overlay, {100, 100});
  const Vec2 p = Screen({0, 0});
  EXPECT_EQ(events->RaycastTopmost(p), &over->gameObject());

  overlay->GetComponent<GraphicRaycaster>()->SetEnabled(false);  // drawn, but lets touches by
  EXPECT_EQ(events->RaycastTopmost(p), &under->gameObject());
  overlay->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  overlay->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(events->RaycastTopmost(p), &under->gameObject());
  overlay->GetComponent<Canvas>()->SetEnabled(true);

  canvas->SetSortingOrder(5);  // a higher sorting order wins over creation order
  EXPECT_EQ(events->RaycastTopmost(p), &under->gameObject());
  overlay->SetActive(false);
  canvas->SetSortingOrder(0);
  EXPECT_EQ(events->RaycastTopmost(p), &under->gameObject());
}

TEST_F(PointerTest, AShownDialogBlocksWhatLiesUnderIt) {
  int clicks = 0;
  Button* button = ButtonAt("PlayButton", root, {160, 60}, {0, 0}, clicks);
  Image* dialog = ImageAt("ExitDialog", root, {600, 400});
  int yes = 0;
  ButtonAt("ExitYesButton", &dialog->gameObject(), {120, 50}, {0, -120}, yes);
  Text* label = Rect("ExitText", &dialog->gameObject(), {400, 60})->AddComponent<Text>();
  label->SetRaycastTarget(true);  // a label that takes touches still only blocks

  Tap(CenterOf(&button->gameObject()));
  EXPECT_EQ(clicks, 0) << "the dialog panel lies over the button";
  Tap(CenterOf(h.Find("ExitYesButton")));
  EXPECT_EQ(yes, 1);

  // Hiding the dialog is disabling its parts; the objects stay active.
  dialog->SetEnabled(false);
  h.Find("ExitYesButton")->GetComponent<Image>()->SetEnabled(false);
  h.Find("ExitYesButton")->GetComponent<Button>()->SetEnabled(false);
  label->SetEnabled(false);
  Tap(CenterOf(&button->gameObject()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(yes, 1);
}

TEST_F(PointerTest, TurnedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
  // 200x40 turned a quarter about z and scaled 1.5: it stands 60 wide and 300 tall.
  int clicks = 0;
  Button* b = ButtonAt("bar", root, {200, 40}, {0, 0}, clicks);
  b->transform().SetLocalEulerAngles({0, 0, 90});
  b->transform().SetLocalScale({1.5f, 1.5f, 1});
  struct Probe {
    Vec2 at;  // canvas units from the centre
    bool hits;
  };
  const Probe probes[] = {
      {{0, 0}, true},    {{0, 140}, true}, {{0, -140}, true}, {{25, 100}, true},
      {{0, 160}, false}, {{35, 0}, false}, {{90, 0}, false},  {{-90, 0}, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
    EXPECT_EQ(events->RaycastTopmost(Screen(p.at)) == &b->gameObject(), p.hits);
  }
  // The same on a bigger screen, through a turned parent.
  SetScreen(1920, 1080);
  GameObject* arm = Rect("arm", root, {10, 10}, {-300, 0});
  arm->transform().SetLocalEulerAngles({0, 0, -90});  // +x points down the screen
  Image* tip = ImageAt("tip", arm, {20, 80}, {100, 0});
  // Its 20x80 now lies 80 wide and 20 tall, 100 units below the arm.
  EXPECT_EQ(events->RaycastTopmost(Screen({-300 + 35, -100})), &tip->gameObject());
  EXPECT_EQ(events->RaycastTopmost(Screen({-300, -100 + 15})), nullptr);

  Tap(Screen({0, 130}));
  EXPECT_EQ(clicks, 1);
  b->transform().SetLocalScale({0, 0, 0});  // hidden by scaling to nothing
  EXPECT_EQ(events->RaycastTopmost(Screen({0, 0})), nullptr);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

// A finger's story against one button at the canvas's centre.
enum class Act { Down, MoveOver, MoveOut, Up, Wait };

TEST_F(PointerTest, AButtonFiresOnReleaseOverItself) {
  struct Case {
    const char* name;
    std::vector<Act> acts;
    int clicks;
  };
  const Case cases[] = {
      {"tap", {Act::Down, Act::Up}, 1},
      {"held, then released", {Act::Down, Act::Wait, Act::Wait, Act::Wait, Act::Up}, 1},
      {"released outside", {Act::Down, Act::MoveOut, Act::Up}, 0},
      {"dragged out and back in", {Act::Down, Act::MoveOut, Act::MoveOver, Act::Up}, 1},
      {"pressed outside, slid on", {Act::MoveOut, Act::MoveOver, Act::Up}, 0},
      {"two taps", {Act::Down, Act::Up, Act::Down, Act::Up}, 2},
  };
  int clicks = 0;
  Button* b = ButtonAt("b", root, {100, 100}, {0, 0}, clicks);
  const Vec2 over = Screen({10, 10}), out = Screen({300, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    bool down = false;
    for (Act a : c.acts) {
      switch (a) {
        case Act::Down:
          Down(1, over);
          down = true;
          break;
        case Act::MoveOver:
          if (!down) Down(1, out);  // the story starts with a finger down elsewhere
          down = true;
          Move(1, over);
          break;
        case Act::MoveOut:
          if (!down) {
            Down(1, out);
            down = true;
          } else {
            Move(1, out);
          }
          break;
        case Act::Up:
          Up(1);
          h.Step();
          down = false;
          break;
        case Act::Wait:
          h.Step();
          break;
      }
    }
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(b->pressed());
  }
}

TEST_F(PointerTest, PressedAndDisabledTintsMultiplyTheImageColour) {
  int clicks = 0;
  Button* b = ButtonAt("b", root, {100, 100}, {0, 0}, clicks);
  Image* image = b->gameObject().GetComponent<Image>();
  image->SetColor(Color::FromBytes(255, 237, 0));  // the game colours its buttons itself
  auto drawn = [&] { return Draw().vertices.at(0).rgba; };
  const uint32_t normal = Color::FromBytes(255, 237, 0).ToRgba8();
  EXPECT_EQ(drawn(), normal);

  Down(1, Screen({0, 0}));
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(drawn(), (Color::FromBytes(255, 237, 0) * b->colors().pressed).ToRgba8());
  Move(1, Screen({200, 0}));
  EXPECT_FALSE(b->pressed()) << "not pressed while the finger is off it";
  EXPECT_EQ(drawn(), normal);
  Move(1, Screen({0, 0}));
  EXPECT_TRUE(b->pressed());
  Up(1);
  EXPECT_EQ(drawn(), normal);
  EXPECT_EQ(clicks, 1);

  b->SetInteractable(false);
  EXPECT_EQ(drawn(), (Color::FromBytes(255, 237, 0) * b->colors().disabled).ToRgba8());
  EXPECT_EQ(Color::FromBytes(255, 237, 0).ToRgba8() >> 24, 255u);
  EXPECT_LT(drawn() >> 24, 255u) << "the disabled tint is see-through";
  b->SetInteractable(true);
  EXPECT_EQ(drawn(), normal);
}

TEST_F(PointerTest, DisabledAndNonInteractableButtonsDoNotFire) {
  struct Case {
    const char* name;
    std::function<void(Button&)> before;  // before the press
    std::function<void(Button&)> during;  // between press and release
  };
  const auto none = [](Button&) {};
  const Case cases[] = {
      {"disabled component", [](Button& b) { b.SetEnabled(false); }, none},
      {"not interactable", [](Button& b) { b.SetInteractable(false); }, none},
      {"disabled while held", none, [](Button& b) { b.SetEnabled(false); }},
      {"made non-interactable while held", none, [](Button& b) { b.SetInteractable(false); }},
      {"deactivated while held", none, [](Button& b) { b.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0, behind = 0;
    Button* under = ButtonAt("under", root, {300, 300}, {0, 0}, behind);
    Button* b = ButtonAt("b", root, {100, 100}, {0, 0}, clicks);
    c.before(*b);
    Down(1, Screen({0, 0}));
    c.during(*b);
    Up(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    // Its image is still shown and still takes the touch: what lies under it gets nothing,
    // unless the whole object went.
    EXPECT_EQ(behind, 0);
    h.scene().Destroy(&under->gameObject());
    h.scene().Destroy(&b->gameObject());
    h.Step();
  }
}

TEST_F(PointerTest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0, right = 0;
  ButtonAt("left", root, {100, 100}, {-300, 0}, left);
  ButtonAt("right", root, {100, 100}, {300, 0}, right);
  h.FingerDown(1, Screen({-300, 0}).x, Screen({-300, 0}).y);
  Down(2, Screen({300, 0}));
  Up(1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);
  Up(2);
  EXPECT_EQ(right, 1);
}

TEST_F(PointerTest, AClickSelectsTheButtonUnlessItsHandlerChangesTheSelection) {
  int clicks = 0, other = 0;
  Button* b = ButtonAt("b", root, {100, 100}, {0, 0}, clicks);
  Button* c = ButtonAt("c", root, {100, 100}, {300, 0}, other);
  Tap(Screen({0, 0}));
  EXPECT_EQ(events->selected(), &b->gameObject());
  Tap(Screen({0, 300}));  // a press on nothing clears it
  EXPECT_EQ(events->selected(), nullptr);

  b->onClick = [&] { events->SetSelected(nullptr); };  // so the button does not stay highlighted
  Tap(Screen({0, 0}));
  EXPECT_EQ(events->selected(), nullptr);
  b->onClick = [&] { events->SetSelected(&c->gameObject()); };
  Tap(Screen({0, 0}));
  EXPECT_EQ(events->selected(), &c->gameObject());

  b->onClick = nullptr;
  Tap(Screen({0, 0}));
  ASSERT_EQ(events->selected(), &b->gameObject());
  c->SetInteractable(false);
  Tap(Screen({300, 0}));
  EXPECT_EQ(other, 0);
  EXPECT_EQ(events->selected(), nullptr) << "a press on a control that takes none still clears";
}

}  // namespace
}  // namespace pp
