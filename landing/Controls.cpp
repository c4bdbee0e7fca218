/*
 * Turns button clicks on a map scene into changes of the store, the scene and the screen's
 * widgets. Restarts work through the store: the handlers settle the saved screen and level first
 * and then load the map's scene. The tutorial handlers resume the drone, then hide a dialog and
 * enable controls on "InternalServices". The claim handlers go through the landing pad's
 * LandingPoint and switch the landing screen between two opposite button sets. Objects are looked
 * up by name or tag on each click, and a missing one is skipped.
 */
#include "landing/Controls.h"

#include <string>
#include <utility>

#include "ads/AdMobRewardGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "landing/Tutorial.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

// Button, Image and Text are switched separately, so a widget made of several needs one call for
// each type.
template <class T>
void SetEnabledOn(const Scene& scene, std::string_view name, bool on) {
  if (GameObject* o = scene.Find(name)) {
    if (T* c = o->GetComponent<T>()) c->SetEnabled(on);
  }
}

}  // namespace

void Controls::OnQuitYesClick() {
  Store& store = *services().store;
  // Read before the load and written back after it, so a change LoadScene makes to this key during
  // the call does not last.
  const int screen = store.GetInt(keys::kCurrentScreen);
  services().scenes->LoadScene(0);
  store.SetInt(keys::kCurrentScreen, screen);
}

void Controls::ResumeTheDrone() {
  const int drone = services().store->GetInt(keys::kCurrentDrone);
  // The object's name is built from the saved number: 3 finds "drone3".
  if (GameObject* o = scene().Find("drone" + std::to_string(drone))) {
    if (auto* properties = o->GetComponent<DroneProperties>()) properties->ResumeDrone();
  }
}

void Controls::OnQuitNoClick() { ResumeTheDrone(); }

void Controls::OnRestartClick() {
  Map map;
  // On a non-map screen there is no scene to reload, so the click ends here with nothing changed.
  if (!MapFromScreen(services().store->GetInt(keys::kCurrentScreen), &map)) return;
  services().scenes->LoadScene(SceneOf(map));
}

namespace {

// Null when no object has the tag or the tagged one has no LandingPoint; callers then act as if
// nothing had landed.
LandingPoint* FindLandingPoint(const Scene& scene) {
  GameObject* pad = scene.FindWithTag("cylinder");
  return pad ? pad->GetComponent<LandingPoint>() : nullptr;
}

}  // namespace

void Controls::OnRestartSuccessClick() {
  Store& store = *services().store;
  Map map;
  int level = 0;
  const LandingPoint* landing = FindLandingPoint(scene());
  if (landing && landing->LandedLevel(&map, &level)) {
    // The level just landed, even when its landing moved the saved screen on to the next map or
    // left the last level of the game as the current one.
    store.SetInt(keys::kCurrentScreen, ScreenOf(map));
    // Both keys are set before the load, so the reloaded scene finds the landed map and level in
    // the store.
    store.SetInt(keys::CurrentLevel(map), level);
    services().scenes->LoadScene(SceneOf(map));
    return;
  }
  if (!MapFromScreen(store.GetInt(keys::kCurrentScreen), &map)) return;
  const std::string key = keys::CurrentLevel(map);
  // Without a scored landing the level is worked out from the saved one: 5 becomes 4, while 1
  // would become 0 and is held at 1.
  level = store.GetInt(key) - 1;
  store.SetInt(key, level < 1 ? 1 : level);
  services().scenes->LoadScene(SceneOf(map));
}

namespace {

struct TutorialParts {
  Tutorial* tutorial = nullptr;
  ControlInput* input = nullptr;
};

// Either pointer can be null independently of the other, so callers test each before use.
TutorialParts FindTutorialParts(const Scene& scene) {
  TutorialParts parts;
  if (GameObject* internal = scene.Find("InternalServices")) {
    parts.tutorial = internal->GetComponent<Tutorial>();
    parts.input = internal->GetComponent<ControlInput>();
  }
  return parts;
}

}  // namespace

void Controls::OnClickTut1() {
  ResumeTheDrone();
  const TutorialParts parts = FindTutorialParts(scene());
  if (parts.tutorial) parts.tutorial->HideDialog1();
  if (parts.input) parts.input->SetRightRotationActive();
}

void Controls::OnClickTut2() {
  ResumeTheDrone();
  const TutorialParts parts = FindTutorialParts(scene());
  if (parts.tutorial) parts.tutorial->HideDialog2();
  // Names the yaw group again rather than counting on the first dialog's click, so the result is
  // the same whichever handlers ran before.
  if (parts.input) {
    parts.input->SetLeftAllActive();
    parts.input->SetRightRotationActive();
  }
}

void Controls::OnClickTut3() {
  ResumeTheDrone();
  const TutorialParts parts = FindTutorialParts(scene());
  if (parts.tutorial) parts.tutorial->HideDialog3();
  if (parts.input) {
    parts.input->SetLeftAllActive();
    parts.input->SetRightRotationActive();
    parts.input->SetRightAllActive();
  }
}

void Controls::OnClickTut4() {
  // Saved before the reload, so the map starts with the first flight already marked as done. The
  // level key is left as it is.
  services().store->SetInt(keys::kKvTutorialCompleted, 1);
  OnRestartClick();
}

void Controls::OnClickSkip() {
  services().store->SetInt(keys::kKvTutorialCompleted, 1);
  // With nothing landed this takes the path that lowers the level, which is why a first flight on
  // level 1 stays there.
  OnRestartSuccessClick();
}

void Controls::SetTipDialog(bool shown) {
  const Scene& s = scene();
  SetEnabledOn<Image>(s, "TipDialog", shown);
  SetEnabledOn<Text>(s, "TipText", shown);
  SetEnabledOn<Button>(s, "BackTipButton", shown);
  SetEnabledOn<Image>(s, "BackTipButton", shown);
}

void Controls::OnTipClick() { SetTipDialog(true); }

void Controls::OnTipBackClick() { SetTipDialog(false); }

void Controls::SetSuccessButtons(bool leaveState) {
  const Scene& s = scene();
  const LandingPoint* landing = FindLandingPoint(s);
  // Asked afresh on each call, so the end screen must already be up when the leave state is set.
  // Then only "RetryButtonLanding" comes on; before the end all three do.
  const bool theEnd = landing && landing->endOfGameShown();
  const std::pair<const char*, bool> leave[] = {
      {"RestartlButtonLanding", leaveState && !theEnd},  // no next level after the last
      {"MenuButtonLanding", leaveState && !theEnd},      // the end screen has its own home button
      {"RetryButtonLanding", leaveState}};
  for (const auto& [name, on] : leave) {
    SetEnabledOn<Button>(s, name, on);
    SetEnabledOn<Image>(s, name, on);
  }
  // The claim widgets take the opposite value whether or not the game has ended, so claiming and
  // leaving are not offered together.
  for (const char* name : {"ButtonClaimDefault", "ButtonClaimDouble"}) {
    SetEnabledOn<Button>(s, name, !leaveState);
    SetEnabledOn<Image>(s, name, !leaveState);
  }
  for (const char* name : {"TextClaimDefault", "TextClaimDouble", "TextClaimDoubleAd"}) {
    SetEnabledOn<Text>(s, name, !leaveState);
  }
  for (const char* name : {"ImageCoinsClaimDefault", "ImageCoinsClaimDouble"}) {
    SetEnabledOn<Image>(s, name, !leaveState);
  }
}

void Controls::HideSuccessButtons() { SetSuccessButtons(false); }

void Controls::ShowSuccessButtons() { SetSuccessButtons(true); }

void Controls::OnClickClaim() {
  // The gold is saved before the leave buttons appear, so a player cannot leave through them with
  // the points unclaimed. Without a landing pad nothing is saved, but the buttons still change.
  if (LandingPoint* landing = FindLandingPoint(scene())) landing->SaveGold();
  ShowSuccessButtons();
}

void Controls::OnClickClaimDouble() {
  if (GameObject* internal = scene().Find("InternalServices")) {
    // Only starts the video: the claim buttons stay as they are here, and without the component
    // the click does nothing.
    if (auto* video = internal->GetComponent<AdMobRewardGameplay>()) video->ShowRewardedAd();
  }
}

}  // namespace pp
