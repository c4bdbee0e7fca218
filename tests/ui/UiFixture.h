// A scene with an event system and one scaled canvas that takes pointers, driven through the real
// harness; helpers to add rectangles, images and buttons and to read what the canvas draws.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "tests/harness/Harness.h"

namespace pp {

class UiFixture : public ::testing::Test {
 protected:
  Harness h;
  EventSystem* events = nullptr;
  GameObject* root = nullptr;  // the canvas object
  Canvas* canvas = nullptr;

  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    events = &h.scene().GetOrAddModule<EventSystem>();
    root = MakeCanvas("Canvas");
    canvas = root->GetComponent<Canvas>();
  }

  GameObject* MakeCanvas(const std::string& name) {
    GameObject* o = h.scene().CreateObject(name);
    o->AddComponent<Canvas>();
    o->AddComponent<CanvasScaler>();
    o->AddComponent<GraphicRaycaster>();
    return o;
  }

  void SetScreen(int w, int hgt) {
    h.engine().display().width = w;
    h.engine().display().height = hgt;
  }
  int screenW() { return h.engine().display().width; }
  int screenH() { return h.engine().display().height; }

  // A rectangle anchored at one point of its parent, its pivot at `pos` from there.
  GameObject* Rect(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos = {0, 0},
                   Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = h.scene().CreateObject(name, parent ? parent : root);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return o;
  }
  Image* ImageAt(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos = {0, 0},
                 Vec2 anchor = {0.5f, 0.5f}) {
    return Rect(name, parent, size, pos, anchor)->AddComponent<Image>();
  }
  Button* ButtonAt(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos, int& clicks) {
    GameObject* o = Rect(name, parent, size, pos);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick = [&clicks] { ++clicks; };
    return b;
  }

  // The screen pixel under a point given in canvas units from the canvas's centre.
  Vec2 Screen(Vec2 fromCenter) {
    const float s = canvas->ScaleFactor(screenW(), screenH());
    return Vec2(screenW(), screenH()) * 0.5f + fromCenter * s;
  }
  Vec2 CenterOf(const GameObject* o) {
    Vec2 p{-1, -1};
    EXPECT_TRUE(ScreenCenterOf(*o, screenW(), screenH(), p)) << o->name();
    return p;
  }

  void Tap(Vec2 p) { h.Tap(p.x, p.y); }
  void Down(int finger, Vec2 p) {
    h.FingerDown(finger, p.x, p.y);
    h.Step();
  }
  void Move(int finger, Vec2 p) {
    h.FingerMove(finger, p.x, p.y);
    h.Step();
  }
  void Up(int finger) {
    h.FingerUp(finger);
    h.Step();
  }

  DrawList2D Draw() {
    DrawList2D out;
    canvas->Emit(out, screenW(), screenH());
    return out;
  }
};

}  // namespace pp
