/*
 * Runs the guided flight as a chain of missions, each ended by freezing the drone and showing the
 * next dialog. Start decides from the store whether the guide runs at all; Update then watches the
 * drone's heading and position for the first two missions, and Step3Completed closes the third
 * from outside. The flags checkState, tutCompleted1 and tutCompleted2 carry the progress, so
 * Update does nothing once both missions are done. The overlay is reached by object name, and the
 * texts have to be chosen before they are written to it.
 */
#include "landing/Tutorial.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

constexpr float kMission1Yaw = 140.0f;    // the pad lies ahead after about this turn
constexpr float kMission2Square = 40.0f;  // the square just past the pad's centre

// Switches one component of a named object. A missing object or component is skipped silently, so
// a misspelt name shows up only as a part that does not change.
template <class T>
void SetEnabledOn(const Scene& scene, std::string_view name, bool on) {
  if (GameObject* o = scene.Find(name)) {
    if (T* c = o->GetComponent<T>()) c->SetEnabled(on);
  }
}

void SetTextOn(const Scene& scene, std::string_view name, const std::string& text) {
  if (GameObject* o = scene.Find(name)) {
    if (auto* t = o->GetComponent<Text>()) t->SetText(text);
  }
}

ControlInput* FindControlInput(const Scene& scene) {
  GameObject* internal = scene.Find("InternalServices");
  return internal ? internal->GetComponent<ControlInput>() : nullptr;
}

}  // namespace

// The guide runs only on the first Industrial level and only until its completion is saved. The
// texts are set on that level even when the guide is already completed; in that case, as on the
// other levels, the code below marks both missions done and hides the overlay.
void Tutorial::Start() {
  const Store& store = *services().store;
  if (store.GetInt(keys::kCurrentScreen) == ScreenOf(Map::Industrial) &&
      store.GetInt(keys::CurrentLevel(Map::Industrial)) == 1) {
    SetLanguage(store.GetString(keys::kLanguage));
    if (store.GetInt(keys::kKvTutorialCompleted) != 1) {
      tutCompleted2 = false;
      checkState = true;
      tutCompleted1 = false;
      ShowControls();
      // The countdown sits on the flight camera; this game's scenes keep it on the service object.
      BatteryManager* battery = nullptr;
      if (GameObject* camera = scene().FindWithTag("MainCamera"))
        battery = camera->GetComponent<BatteryManager>();
      if (!battery) battery = gameObject().GetComponent<BatteryManager>();
      if (battery) battery->StopBatteryCounter();
      StopTheDrone();
      ShowDialog1();
      for (int mission = 1; mission <= 3; ++mission) SetIndicator(mission, tuscias);
      return;
    }
  }
  tutCompleted2 = true;
  checkState = false;
  tutCompleted1 = true;
  HideControls();
}

// The missions are checked in order: the pad test is not reached before the turn is done. The
// frame that completes the turn goes on to the pad test as well.
void Tutorial::Update() {
  if (!checkState || !drone) return;
  if (!tutCompleted1) {
    if (drone->transform().eulerAngles().y <= kMission1Yaw) return;
    SetIndicator(1, zalias);
    StopTheDrone();
    ShowDialog2();
    if (ControlInput* input = FindControlInput(scene())) input->UnsetRightRotationActive();
    tutCompleted1 = true;
  }
  if (!tutCompleted2) {
    // Looked up on each check until the mission is done; without a tagged pad the mission simply
    // stays open.
    GameObject* point = scene().FindWithTag("landing_point");
    if (!point) return;
    const Vec3 d = drone->transform().position();
    const Vec3 p = point->transform().position();
    // Comparing absolute values makes the test work on either side of the origin. With the pad at
    // x 100, z -200 and the drone at x 110, z -230, a is 10 and c is 30, so the mission is done;
    // at x 95, a is -5 and the drone is still short of the pad.
    const float a = std::fabs(d.x) - std::fabs(p.x);  // distances from the origin, axis by axis
    const float c = std::fabs(d.z) - std::fabs(p.z);
    if (c > 0 && c < kMission2Square && a > 0 && a < kMission2Square) {
      SetIndicator(2, zalias);
      StopTheDrone();
      ShowDialog3();
      if (ControlInput* input = FindControlInput(scene())) input->UnsetLeftAllActive();
      tutCompleted2 = true;
    }
  }
}

// Called when the landing is done; nothing in Update leads here. The saved 1 is what Start tests,
// so the guide does not run again at the next start of the level.
void Tutorial::Step3Completed() {
  SetIndicator(3, zalias);
  StopTheDrone();
  ShowDialog4();
  if (ControlInput* input = FindControlInput(scene())) {
    input->UnsetLeftAllActive();
    input->UnsetRightAllActive();
  }
  services().store->SetInt(keys::kKvTutorialCompleted, 1);
}

void Tutorial::SetLanguage(const std::string& lang) {
  // One row per language code. The pointers refer to this object's own members, so only the texts
  // of the matching row are copied.
  struct Block {
    const char* code;
    const std::string* m1;
    const std::string* m2;
    const std::string* m3;
    const std::string* skip;
  };
  const Block blocks[] = {
      {"", &mission1Text_EN, &mission2Text_EN, &mission3Text_EN, &skipText_EN},
      {"en", &mission1Text_EN, &mission2Text_EN, &mission3Text_EN, &skipText_EN},
      {"lt", &mission1Text_EN, &mission2Text_EN, &mission3Text_EN, &skipText_EN},  // no own block
      {"ru", &mission1Text_RU, &mission2Text_RU, &mission3Text_RU, &skipText_RU},
      {"es", &mission1Text_ES, &mission2Text_ES, &mission3Text_ES, &skipText_ES},
      {"pr", &mission1Text_PR, &mission2Text_PR, &mission3Text_PR, &skipText_PR},
      {"de", &mission1Text_DE, &mission2Text_DE, &mission3Text_DE, &skipText_DE},
      {"fr", &mission1Text_FR, &mission2Text_FR, &mission3Text_FR, &skipText_FR},
  };
  for (const Block& b : blocks) {
    if (lang != b.code) continue;
    mission1Text = *b.m1;
    mission2Text = *b.m2;
    mission3Text = *b.m3;
    skipText = *b.skip;
    tut1Text = tut1Text_EN;  // the dialogs exist in English only
    tut2Text = tut2Text_EN;
    tut3Text = tut3Text_EN;
    tut4Text = tut4Text_EN;
    break;
  }  // an unknown code keeps the current texts
  // Runs for an unknown code too, which writes the current texts again.
  UpdateControlsLanguage();
}

void Tutorial::UpdateControlsLanguage() {
  const Scene& s = scene();
  SetTextOn(s, "TextTut1", tut1Text);
  SetTextOn(s, "TextTut2", tut2Text);
  SetTextOn(s, "TextTut3", tut3Text);
  SetTextOn(s, "TextTut4", tut4Text);
  SetTextOn(s, "SkipText", skipText);
  SetTextOn(s, "Mission1Text", mission1Text);
  SetTextOn(s, "Mission2Text", mission2Text);
  SetTextOn(s, "Mission3Text", mission3Text);
}

void Tutorial::SetControls(bool shown) {
  const Scene& s = scene();
  // A canvas draws its children only while enabled, so this order keeps a half-switched overlay
  // off the screen.
  auto canvas = [&] {
    SetEnabledOn<Canvas>(s, "CanvasTut", shown);
    SetEnabledOn<CanvasScaler>(s, "CanvasTut", shown);
    SetEnabledOn<GraphicRaycaster>(s, "CanvasTut", shown);
  };
  if (shown) canvas();  // the canvas first when showing, last when hiding
  SetEnabledOn<Image>(s, "SkipButton", shown);
  SetEnabledOn<Button>(s, "SkipButton", shown);
  SetEnabledOn<Text>(s, "SkipText", shown);
  for (const char* m : {"1", "2", "3"}) {
    const std::string mission = std::string("Mission") + m;
    SetEnabledOn<Image>(s, mission, shown);
    SetEnabledOn<Text>(s, mission + "Text", shown);
    SetEnabledOn<Image>(s, mission + "Indicator", shown);
  }
  if (!shown) canvas();
}

void Tutorial::ShowControls() { SetControls(true); }
void Tutorial::HideControls() { SetControls(false); }

// The number picks the objects by name: 2 switches DialogTut2, TextTut2 and both components of
// NoButtonTut2.
void Tutorial::SetDialog(int number, bool shown) {
  const Scene& s = scene();
  const std::string n = std::to_string(number);
  SetEnabledOn<Image>(s, "DialogTut" + n, shown);
  SetEnabledOn<Text>(s, "TextTut" + n, shown);
  SetEnabledOn<Image>(s, "NoButtonTut" + n, shown);
  SetEnabledOn<Button>(s, "NoButtonTut" + n, shown);
}

void Tutorial::ShowDialog1() { SetDialog(1, true); }
void Tutorial::ShowDialog2() { SetDialog(2, true); }
void Tutorial::ShowDialog3() { SetDialog(3, true); }
void Tutorial::ShowDialog4() { SetDialog(4, true); }
void Tutorial::HideDialog1() { SetDialog(1, false); }
void Tutorial::HideDialog2() { SetDialog(2, false); }
void Tutorial::HideDialog3() { SetDialog(3, false); }
void Tutorial::HideDialog4() { SetDialog(4, false); }

void Tutorial::SetIndicator(int mission, const Sprite& sprite) {
  if (GameObject* o = scene().Find("Mission" + std::to_string(mission) + "Indicator")) {
    if (auto* image = o->GetComponent<Image>()) image->SetSprite(sprite);
  }
}

void Tutorial::SetPadPicture(const char* pad, const Sprite& sprite) {
  if (GameObject* o = scene().Find(pad)) {
    if (auto* image = o->GetComponent<Image>()) image->SetSprite(sprite);
  }
}

void Tutorial::SetRightRotationActive() {
  SetPadPicture("ControlRight", controlRightRotationActive);
}
void Tutorial::SetLeftAllActive() { SetPadPicture("Control", controlLeftAllActive); }
void Tutorial::SetRightAllActive() { SetPadPicture("ControlRight", controlRightAllActive); }

// Does nothing while no drone is set, so Start may call it before the drone has been handed over.
void Tutorial::StopTheDrone() {
  if (!drone) return;
  if (auto* properties = drone->GetComponent<DroneProperties>()) properties->StopDrone();
}

}  // namespace pp
