/*
 * Drives the hangar and the map screens of the menu scene by finding scene objects by name and
 * switching their components. Awake loads the texts, then Start reads the store step by step and
 * brings the screen to the player's last state. After that the click handlers change
 * currentDronePos or checkPointCurrent and call CheckDroneLock or ShowCheckPointOnMap to redraw.
 * The store holds gold, unlock flags, the current screen and the level of a map, and the map
 * methods read the current screen from it each time, so it has to be saved before they are called.
 */
#include "hangar/DroneChoose.h"

#include "ads/AdMobVandrel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hangar/MenuTranslate.h"
#include "landing/QuickTip.h"
#include "services/Leaderboard.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "state/Progress.h"

namespace pp {
namespace {

// The camera offset of drone n is (n - 1) * 35, so drone 3 is seen at 70. The arrows move by the
// same step, which keeps the view and currentDronePos in agreement.
constexpr float kDroneSpacing = 35.0f;  // the drones stand this far apart along the camera's x
constexpr Color kHighlight = Color::FromBytes(255, 237, 0);
constexpr Color kPlain = Color::FromBytes(255, 255, 255);

// Returns null both when the object is absent and when it lacks the component. The helpers below
// test for that, so a name the scene does not have is skipped without an error.
template <class T>
T* Get(const Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// Switches only the Image component. The object, its Button and its scale stay as they were, which
// is why many callers set several of these together.
void ShowImage(const Scene& s, const char* name, bool on) {
  if (auto* c = Get<Image>(s, name)) c->SetEnabled(on);
}
void ShowButton(const Scene& s, const char* name, bool on) {
  if (auto* c = Get<Button>(s, name)) c->SetEnabled(on);
}
void ShowText(const Scene& s, const char* name, bool on) {
  if (auto* c = Get<Text>(s, name)) c->SetEnabled(on);
}
void ShowButtonAndImage(const Scene& s, const char* name, bool on) {
  ShowButton(s, name, on);
  ShowImage(s, name, on);
}
void SetScale(const Scene& s, const char* name, float scale) {
  if (GameObject* o = s.Find(name)) o->transform().SetLocalScale(Vec3(scale));
}
void SetText(const Scene& s, const char* name, const std::string& text) {
  if (auto* c = Get<Text>(s, name)) c->SetText(text);
}
// Takes a std::string because the checkpoint names are put together at run time from a number and
// a suffix.
void SetSpriteOf(const Scene& s, const std::string& name, const Sprite& sprite) {
  GameObject* o = s.Find(name);
  if (auto* image = o ? o->GetComponent<Image>() : nullptr) image->SetSprite(sprite);
}
void SetColour(const Scene& s, const char* name, Color c) {
  if (auto* image = Get<Image>(s, name)) image->SetColor(c);
}

// What each map screen uses: its marker suffix and the two counts (crosswise, as the screens
// were always named), and its level-flag prefix.
struct ScreenInfo {
  Map map;
  const char* suffix;
  // Pointers to members, so the count is read from the DroneChoose at the moment of use and not
  // copied here. markerCount bounds the markers redrawn, maxCount bounds the search for open
  // levels. The fields have to stay public for InfoFor to name them.
  int DroneChoose::*markerCount;
  int DroneChoose::*maxCount;
};

// Returns false for a screen that is no map and leaves out unset, so callers must test the result
// before reading it. The switch has no default: a new Map value needs its own case, or out would
// be unset although the result is true.
bool InfoFor(int screen, ScreenInfo& out) {
  Map map;
  if (!MapFromScreen(screen, &map)) return false;
  switch (map) {
    case Map::Industrial:
      out = {map, "Havana", &DroneChoose::checkPointCountHavana, &DroneChoose::checkPointCountIndustrial};
      break;
    case Map::Mountains:
      out = {map, "Village", &DroneChoose::checkPointCountMountains, &DroneChoose::checkPointCountMountains};
      break;
    case Map::City:
      out = {map, "", &DroneChoose::checkPointCountCity, &DroneChoose::checkPointCountCity};
      break;
    case Map::Havana:
      out = {map, "Industrial", &DroneChoose::checkPointCountIndustrial, &DroneChoose::checkPointCountHavana};
      break;
  }
  return true;
}

}  // namespace

// The texts are chosen here so that they are ready when Start shows a tip. The display may be
// absent and is tested, while the store is required.
void DroneChoose::Awake() {
  SetLanguage(services().store->GetString(keys::kLanguage));
  if (services().display) services().display->orientation = Orientation::LandscapeLeft;
}

void DroneChoose::Start() {
  Store& store = *services().store;
  const Scene& s = scene();

  // 1. Sound: 0 plays, 1 silences, anything else leaves the volume alone.
  const int mute = store.GetInt(keys::kMute);
  if (services().audio) {
    if (mute == 0) services().audio->SetMasterVolume(1.0f);
    else if (mute == 1) services().audio->SetMasterVolume(0.0f);
  }

  // 2. The rate prompt, once Industrial's level 15 is open and it was never answered.
  if (store.GetInt(keys::LevelUnlocked(Map::Industrial, 15)) == 1 && store.GetInt(keys::kRated) == 0) {
    ShowImage(s, "RateDialog", true);
    ShowImage(s, "RateBackground", true);
    ShowText(s, "RateHeader", true);
    ShowImage(s, "BackRateButton", true);
    ShowButton(s, "BackRateButton", true);
    ShowButtonAndImage(s, "RateButton", true);
    ShowText(s, "RateText", true);
    ShowImage(s, "RateImage", true);
  }

  // The first-run values go in before the steps below read the map, drone and gold values.
  SetBatteriesCountOnce();  // 3.
  CheckMapLocked();         // 4.

  // 5. The saved drone in front of the camera; a damaged save shows drone 1, the one a flight
  // would fly, rather than an empty bay with an offer for a drone that does not exist.
  currentDronePos = SavedDrone(store);
  CheckDroneLock();
  // The move is relative, so this counts on the camera standing at drone 1 when the scene starts.
  // A saved drone 4 moves it by 3 * 35 = 105.
  MoveCamera(static_cast<float>(currentDronePos - 1) * kDroneSpacing);

  // 6. Back on the map screen the player left.
  const int screen = store.GetInt(keys::kCurrentScreen);
  // Needs currentDronePos from step 5, because restoring screen 4 or higher saves the drone in
  // view.
  if (store.GetInt(keys::kNotTheFirstTime) == 1 && screen >= 2) RestoreMapScreen(screen);

  SetGoldLabel();                                          // 7.
  ShowDifficulty(store.GetInt(keys::kCurrentDifficulty));  // 8.
  ShowDailyTips();                                         // 9. and 10.

  // 11. The daily landing's button.
  const bool daily = store.GetInt(keys::kDailyLandingIsNowAvailable) == 1;
  // Set in both directions, so the button also disappears when the landing is not available.
  ShowButtonAndImage(s, "DailyButton", daily);

  ApplyForcedUnlocks(store);  // 12. Industrial and Havana's first level are always open.

  ReportAchievements();  // 13. before the sign-in below, so only an earlier sign-in counts

  // 14. Sign in again when the player once chose to.
  if (store.GetInt(keys::kKvLogedIn) == 1) {
    if (auto* board = Get<Leaderboard>(s, "InternalServices")) board->LogIn();
  }

  // 15. The banner only once both consent answers are saved.
  if (auto* ads = Get<AdMobVandrel>(s, "InternalServices")) {
    // Only the presence of the two keys counts here, not which answer they hold.
    if (store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa)) ads->showBanner();
    else ads->hiddeBanner();
  }

  // 16. The one-time move to twenty levels a map, after the restore above: it shows next time.
  ApplyLevelUpgradeOnce(store);
}

// Rebuilds the map view as if the player had moved there screen by screen: the canvases add up, so
// screen 4 enables the first, the Mount and the plain one, but not the Havana one. The Next button
// gives way to Fly and Back.
void DroneChoose::RestoreMapScreen(int screen) {
  const Scene& s = scene();
  ActivateCanvasMovementLeftInd();
  ShowButton(s, "NextButton", false);
  // ShowButton stops only the Button component. Scale 0 is what makes the picture vanish, so the
  // buttons shown below need scale 1 again.
  SetScale(s, "NextButton", 0);
  ShowButton(s, "FlyButton", true);
  ShowButton(s, "BackToDroneButton", true);
  SetScale(s, "FlyButton", 1);
  SetScale(s, "BackToDroneButton", 1);
  if (screen >= 3) ActivateCanvasMovementLeftMount();
  if (screen >= 4) ActivateCanvasMovementLeft();
  if (screen >= 5) ActivateCanvasMovementLeftHavana();
  Map map;
  if (MapFromScreen(screen, &map)) ShowCheckPoint(keys::CurrentLevel(map));
  // Above 5: the four canvases only.
}

// Draws the level saved under the key, then makes it the place the arrows step from.
// ShowCheckPointOnMap does not set checkPointCurrent, so leaving out the second step would let the
// arrows continue from the old checkpoint.
void DroneChoose::ShowCheckPoint(const std::string& levelKey) {
  ShowCheckPointOnMap(services().store->GetInt(levelKey));
  checkPointCurrent = services().store->GetInt(levelKey);
}

// Reads the gold back from the store, so it has to be called after each change to the gold for the
// label to follow.
void DroneChoose::SetGoldLabel() {
  SetText(scene(), "OverallScore", std::to_string(services().store->GetInt(keys::kOverallScore)));
}

// Colours all three buttons each time, so the earlier choice loses its highlight: 2 highlights
// Advanced and turns the other two plain. A value outside 1 to 3 leaves the colours alone.
void DroneChoose::ShowDifficulty(int difficulty) {
  if (difficulty < 1 || difficulty > 3) return;
  const Scene& s = scene();
  SetColour(s, "BeginnerButton", difficulty == 1 ? kHighlight : kPlain);
  SetColour(s, "AdvancedButton", difficulty == 2 ? kHighlight : kPlain);
  SetColour(s, "ExpertButton", difficulty == 3 ? kHighlight : kPlain);
}

// Each flag is cleared before its text is shown, so a message appears once. The flags are cleared
// even when the scene has no tip dialog.
void DroneChoose::ShowDailyTips() {
  Store& store = *services().store;
  auto* tip = Get<QuickTip>(scene(), "QuickTipDialog");
  auto announce = [&](const std::string& text) {
    if (!tip) return;
    tip->SetQuickTipText(text);
    tip->ActivateQuickTipAnimation();
  };
  if (store.GetInt(keys::kNewLevelUnlockedFromGamePlay) == 1) {
    store.SetInt(keys::kNewLevelUnlockedFromGamePlay, 0);
    announce(newMapText);
  }
  if (store.GetInt(keys::kNewDailyUnlockedFromGamePlay) == 1) {
    store.SetInt(keys::kNewDailyUnlockedFromGamePlay, 0);
    announce(newDailyText);  // replaces the map text on the same banner
  }
}

// Does nothing without a signed-in leaderboard. No record of what was sent is kept here, so the
// calls are repeated at each menu start while the conditions hold.
void DroneChoose::ReportAchievements() {
  auto* board = Get<Leaderboard>(scene(), "InternalServices");
  if (!board || !board->IsAuthenticated()) return;
  const Store& store = *services().store;
  const int score = store.GetInt(keys::kLeaderboardScore);
  // The limits are tested with >, so they begin at 4000, 10000 and 30000. A score of 12000 reports
  // Apprentice and Expert.
  if (score > 3999) board->OnAchievementUnlockedApprentice();
  if (score > 9999) board->OnAchievementUnlockedExpert();
  if (score > 29999) board->OnAchievementUnlockedMaster();
  // The first three map achievements hang on the flag of another map: Mountains being open reports
  // Industrial, City reports Mountains and Havana reports City. The Island one uses Havana's level
  // 15 instead.
  if (store.GetInt(keys::MapUnlocked(Map::Mountains)) == 1) board->OnAchievementUnlockedIndustrial();
  if (store.GetInt(keys::MapUnlocked(Map::City)) == 1) board->OnAchievementUnlockedMountains();
  if (store.GetInt(keys::MapUnlocked(Map::Havana)) == 1) board->OnAchievementUnlockedCity();
  if (store.GetInt(keys::LevelUnlocked(Map::Havana, 15)) == 1) board->OnAchievementUnlockedIsland();
}

// Awake has already picked the texts by now, so the language saved by the first run has to be
// applied again, both to the menu's texts and to the hangar's.
void DroneChoose::SetBatteriesCountOnce() {
  Store& store = *services().store;
  if (store.GetInt(keys::kNotTheFirstTime) != 0) return;
  ApplyFirstRun(store, services().device ? services().device->SystemLanguage() : "");
  const std::string code = store.GetString(keys::kLanguage);  // the device's, as the first run saved it
  if (auto* texts = Get<MenuTranslate>(scene(), "InternalServices")) texts->SetLanguage(code);
  if (auto* hangar = Get<DroneChoose>(scene(), "Main Camera")) hangar->SetLanguage(code);
}

// Collects pointers to the seven texts of one language and then copies them into the current
// texts. An unknown code returns before the copying, so the current set is never left half
// changed.
void DroneChoose::SetLanguage(const std::string& lang) {
  const std::string* block[7];
  auto pick = [&block](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e, const std::string& f, const std::string& g) {
    // The order of the arguments is the order of the block indexes read below. A new text needs
    // the same place in each pick call and in the copies.
    block[0] = &a, block[1] = &b, block[2] = &c, block[3] = &d, block[4] = &e, block[5] = &f, block[6] = &g;
  };
  if (lang.empty() || lang == "en")
    pick(notEnoughtGoldMessage_EN, levelText_EN, goldText_EN, unlockText_EN, forText_EN, newMapText_EN, newDailyText_EN);
  else if (lang == "lt")
    pick(notEnoughtGoldMessage_LT, levelText_LT, goldText_LT, unlockText_LT, forText_LT, newMapText_LT, newDailyText_LT);
  else if (lang == "ru")
    pick(notEnoughtGoldMessage_RU, levelText_RU, goldText_RU, unlockText_RU, forText_RU, newMapText_RU, newDailyText_RU);
  else if (lang == "es")
    pick(notEnoughtGoldMessage_ES, levelText_ES, goldText_ES, unlockText_ES, forText_ES, newMapText_ES, newDailyText_ES);
  else if (lang == "pr")
    pick(notEnoughtGoldMessage_PR, levelText_PR, goldText_PR, unlockText_PR, forText_PR, newMapText_PR, newDailyText_PR);
  else if (lang == "de")
    pick(notEnoughtGoldMessage_DE, levelText_DE, goldText_DE, unlockText_DE, forText_DE, newMapText_DE, newDailyText_DE);
  else if (lang == "fr")
    pick(notEnoughtGoldMessage_FR, levelText_FR, goldText_FR, unlockText_FR, forText_FR, newMapText_FR, newDailyText_FR);
  else
    return;  // an unknown code keeps the current texts
  notEnoughtGoldMessage = *block[0];
  levelText = *block[1];
  goldText = *block[2];
  unlockText = *block[3];
  forText = *block[4];
  newMapText = *block[5];
  newDailyText = *block[6];
  // The map screen's label follows at once, not only at the next checkpoint shown.
  SetText(scene(), "LevelText", levelText + " " + std::to_string(levelShown_));
}

// Moves along the camera's own x axis by a distance, not to a position. currentDronePos is left to
// the caller, which must change it by the same number of steps.
void DroneChoose::MoveCamera(float units) {
  if (GameObject* camera = scene().Find("Main Camera")) camera->transform().Translate({units, 0, 0}, Space::Self);
}

void DroneChoose::OnRightButtonClick() {
  // Clears the selection so the arrow does not stay selected after the press.
  if (auto* events = scene().module<EventSystem>()) events->SetSelected(nullptr);
  // The last step allowed is from 6 to 7. At 7 the camera and the number both stay put, and only
  // the bars and lock are refreshed.
  if (currentDronePos <= 6) {
    MoveCamera(kDroneSpacing);
    ++currentDronePos;
  }
  CheckDroneLock();
}

void DroneChoose::OnLeftButtonClick() {
  if (auto* events = scene().module<EventSystem>()) events->SetSelected(nullptr);
  if (currentDronePos > 1) {
    MoveCamera(-kDroneSpacing);
    --currentDronePos;
  }
  CheckDroneLock();
}

// The one place that matches the bars, price and lock to currentDronePos, called after each move
// and each purchase. A number outside the drone range leaves the previous display.
void DroneChoose::CheckDroneLock() {
  const int n = currentDronePos;
  if (n < 1 || n > kDroneCount) return;
  const Scene& s = scene();
  SetSpriteOf(s, "DronePropertiesImageStability", GetSprite(n, "Stability"));
  SetSpriteOf(s, "DronePropertiesImageSpeed", GetSprite(n, "Speed"));
  SetSpriteOf(s, "DronePropertiesImageAltitude", GetSprite(n, "Altitude"));
  SetSpriteOf(s, "DronePropertiesImageAcceleration", GetSprite(n, "Acceleration"));
  // Any value but 0 counts as owned. The price text is written only for a locked drone, just
  // before its button appears.
  if (services().store->GetInt(keys::DroneUnlocked(n)) != 0) {
    HideCostButton();
  } else {
    SetText(s, "TextLock", std::to_string(GetDroneCost(n)));
    UnHideCostButton();
  }
}

// Lines the separate fields up in arrays so that drone n is at index n - 1. The range is tested
// before the index is used, and a bad number or property name gives 0.
int DroneChoose::DroneValue(int droneNum, const std::string& characterics) const {
  const int stability[] = {drone1Stability, drone2Stability, drone3Stability, drone4Stability,
                           drone5Stability, drone6Stability, drone7Stability};
  const int speed[] = {drone1Speed, drone2Speed, drone3Speed, drone4Speed, drone5Speed, drone6Speed, drone7Speed};
  const int altitude[] = {drone1Altitude, drone2Altitude, drone3Altitude, drone4Altitude,
                          drone5Altitude, drone6Altitude, drone7Altitude};
  const int acceleration[] = {drone1Acceleration, drone2Acceleration, drone3Acceleration, drone4Acceleration,
                              drone5Acceleration, drone6Acceleration, drone7Acceleration};
  if (droneNum < 1 || droneNum > kDroneCount) return 0;
  const int i = droneNum - 1;
  if (characterics == "Stability") return stability[i];
  if (characterics == "Speed") return speed[i];
  if (characterics == "Altitude") return altitude[i];
  if (characterics == "Acceleration") return acceleration[i];
  return 0;
}

// The level picks the picture: drone 4 has Stability 3 and gets propertiesIII, while drone 1 has
// Acceleration 1 and falls to the default. The 0 that DroneValue gives for bad input ends there
// too.
Sprite DroneChoose::GetSprite(int droneNum, const std::string& characterics) const {
  switch (DroneValue(droneNum, characterics)) {
    case 2: return propertiesII;
    case 3: return propertiesIII;
    case 4: return propertiesIV;
    case 5: return propertiesV;
    case 6: return propertiesVI;
    default: return propertiesI;  // level 1 and anything unknown
  }
}

void DroneChoose::UnHideCostButton() {
  const Scene& s = scene();
  ShowButton(s, "ButtonLock", true);
  SetScale(s, "ButtonLock", 1);
  ShowImage(s, "LockImage", true);
}

void DroneChoose::HideCostButton() {
  const Scene& s = scene();
  ShowButton(s, "ButtonLock", false);
  // The Button component alone is disabled above, so scale 0 is needed to take the object itself
  // out of view. UnHideCostButton must undo both.
  SetScale(s, "ButtonLock", 0);
  ShowImage(s, "LockImage", false);
}

void DroneChoose::ActivateSoundOnSprite() { SetSpriteOf(scene(), "SoundButton", soundOn); }

void DroneChoose::ActivateSoundOffSprite() { SetSpriteOf(scene(), "SoundButton", soundOff); }

void DroneChoose::OnExitClick() {
  const Scene& s = scene();
  ShowImage(s, "ExitDialog", true);
  ShowButtonAndImage(s, "ExitYesButton", true);
  ShowText(s, "ExitText", true);
  ShowButtonAndImage(s, "ExitNoButton", true);
}

int DroneChoose::GetDroneCost(int droneNum) const {
  switch (droneNum) {
    case 1: return drone1Cost;
    case 2: return drone2Cost;
    case 3: return drone3Cost;
    case 4: return drone4Cost;
    case 5: return drone5Cost;
    case 6: return drone6Cost;
    case 7: return drone7Cost;
    default: return 0;
  }
}

// Only prepares the dialog, and nothing is paid until OnYesClick. UnlockDrone also calls it to
// show the refusal.
void DroneChoose::OnUnlockClick() {
  const Scene& s = scene();
  ShowImage(s, "YNDialog", true);
  const int cost = GetDroneCost(currentDronePos);
  const int gold = services().store->GetInt(keys::kOverallScore);
  // Gold equal to the price is enough: with 9000 gold drone 3 is offered, with 8999 the message
  // and the Cancel button appear.
  if (cost > gold) {
    SetText(s, "UnlockText", notEnoughtGoldMessage);
    ShowText(s, "UnlockText", true);
    ShowButtonAndImage(s, "YesButton", false);
    ShowButtonAndImage(s, "NoButton", false);
    ShowButtonAndImage(s, "CancelButton", true);
    SetScale(s, "CancelButton", 1);
    SetScale(s, "YesButton", 0);
    SetScale(s, "NoButton", 0);
  } else {
    // The spaces are added here, so the pieces need none of their own. Drone 2 in English reads
    // "Unlock for 4000 gold?".
    SetText(s, "UnlockText", unlockText + " " + forText + " " + std::to_string(cost) + " " + goldText + "?");
    ShowButtonAndImage(s, "YesButton", true);
    ShowText(s, "UnlockText", true);
    ShowButtonAndImage(s, "NoButton", true);
    ShowButtonAndImage(s, "CancelButton", false);
    // Both branches set the scale of all three buttons, because the scales from the last time the
    // dialog was open are still in place.
    SetScale(s, "CancelButton", 0);
    SetScale(s, "YesButton", 1);
    SetScale(s, "NoButton", 1);
  }
}

// Leaves the scales alone, since OnUnlockClick sets them at each opening.
void DroneChoose::CloseUnlockDialog() {
  const Scene& s = scene();
  ShowImage(s, "YNDialog", false);
  ShowButtonAndImage(s, "YesButton", false);
  ShowText(s, "UnlockText", false);
  ShowButtonAndImage(s, "NoButton", false);
  ShowButtonAndImage(s, "CancelButton", false);
}

void DroneChoose::OnYesClick() {
  // Closed first, because UnlockDrone may open the dialog again with the refusal, and closing it
  // afterwards would hide that message.
  CloseUnlockDialog();
  UnlockDrone(currentDronePos);
}

void DroneChoose::OnNoClick() { CloseUnlockDialog(); }

// Pays and unlocks in one go, after testing ownership and then gold. With 10000 gold, drone 3 at
// 9000 leaves 1000.
void DroneChoose::UnlockDrone(int droneNum) {
  Store& store = *services().store;
  const int gold = store.GetInt(keys::kOverallScore);
  const std::string key = keys::DroneUnlocked(droneNum);
  const int price = GetDroneCost(droneNum);
  // The gold is checked again at the moment of Yes: it may have changed while the dialog was open
  // (a prize, a second press), and a drone already owned is never paid for twice.
  if (store.GetInt(key) != 0) {
    CheckDroneLock();
    return;
  }
  if (price > gold) {
    OnUnlockClick();  // the refusal, so the player sees why nothing was bought
    return;
  }
  store.AddInt(keys::kOverallScore, -price);
  SetGoldLabel();
  store.SetInt(key, 1);
  // Has to follow the saved flag, which it reads to decide whether the price button goes away.
  CheckDroneLock();
}

// Switches the Canvas component of the named object. A name that is not in the scene is skipped.
void DroneChoose::SetCanvas(const char* name, bool on) {
  if (auto* canvas = Get<Canvas>(scene(), name)) canvas->SetEnabled(on);
}

void DroneChoose::ActivateCanvasMovementLeftInd() {
  SetCanvas("CanvasMapMenu", true);
  SetCanvas("CanvasMapHavana", true);
}
void DroneChoose::ActivateCanvasMovementRightInd() {
  SetCanvas("CanvasMapMenu", false);
  SetCanvas("CanvasMapHavana", false);
}
void DroneChoose::ActivateCanvasMovementLeftMount() { SetCanvas("CanvasMapMountains", true); }
void DroneChoose::ActivateCanvasMovementRightMount() { SetCanvas("CanvasMapMountains", false); }
void DroneChoose::ActivateCanvasMovementLeft() {
  SetCanvas("CanvasMap", true);
  // Saves the drone in view as the current one. Calling this before Start has set currentDronePos
  // would save the default drone 1 over the player's choice.
  services().store->SetInt(keys::kCurrentDrone, currentDronePos);
}
void DroneChoose::ActivateCanvasMovementRight() { SetCanvas("CanvasMap", false); }
void DroneChoose::ActivateCanvasMovementLeftHavana() { SetCanvas("CanvasMapIndustrial", true); }
void DroneChoose::ActivateCanvasMovementRightHavana() { SetCanvas("CanvasMapIndustrial", false); }

// The overlay is hidden first, so a saved screen that is no map shows no lock and leaves the level
// controls as they are. On a map, the overlay and the controls are opposites: one shows when the
// other does not.
void DroneChoose::CheckMapLocked() {
  const Scene& s = scene();
  ShowButtonAndImage(s, "ButtonLockMap", false);
  ScreenInfo info;
  if (!InfoFor(services().store->GetInt(keys::kCurrentScreen), info)) return;
  const bool open = services().store->GetInt(keys::MapUnlocked(info.map)) != 0;
  ShowButtonAndImage(s, "ButtonLockMap", !open);
  ShowText(s, "LevelText", open);
  ShowButtonAndImage(s, "ButtonRightLevel", open);
  ShowButtonAndImage(s, "ButtonLeftLevel", open);
}

// Redraws the markers of the saved screen's map, with names such as "CheckPoint7Village" for
// checkpoint 7 in the mountains. It tests no unlock flags, so callers limit the number, and it
// does not change checkPointCurrent.
void DroneChoose::ShowCheckPointOnMap(int checkPointNum) {
  const Scene& s = scene();
  std::string name = "CheckPoint" + std::to_string(checkPointNum);
  if (name == "CheckPoint0") name = "CheckPoint1";
  ScreenInfo info;
  const bool known = InfoFor(services().store->GetInt(keys::kCurrentScreen), info);
  const std::string suffix = known ? info.suffix : "";
  const int count = known ? this->*info.markerCount : 0;
  SetSpriteOf(s, name + suffix, checkPointEnabled);
  if (GameObject* chosen = s.Find(name + suffix)) {
    // Last among its picture's markers, so it is drawn (and tapped) over close neighbours.
    Transform& t = chosen->transform();
    // A marker that is already last is left alone. Otherwise it is taken off its parent and put
    // back, which places it at the end of the children.
    if (Transform* picture = t.parent(); picture && picture->GetChild(picture->childCount() - 1) != &t) {
      t.SetParent(nullptr, false);
      t.SetParent(picture, false);
    }
  }
  SetText(s, "LevelText", levelText + " " + std::to_string(checkPointNum));
  // Kept so that SetLanguage can rewrite the label in another language with the same number.
  levelShown_ = checkPointNum;
  for (int i = 1; i <= count; ++i) {
    if (i != checkPointNum) SetSpriteOf(s, "CheckPoint" + std::to_string(i) + suffix, checkPointDisabled);
  }
}

// The limit is worked out from the store at each press, so a level opened in the meantime counts
// at once.
void DroneChoose::OnNextCheckPointClick() {
  const int max = GetMaxCheckPointUnlocked();
  if (checkPointCurrent < max) {
    ++checkPointCurrent;
    ShowCheckPointOnMap(checkPointCurrent);
  }
}

void DroneChoose::OnPreviousCheckPointClick() {
  if (checkPointCurrent > 1) {
    --checkPointCurrent;
    ShowCheckPointOnMap(checkPointCurrent);
  }
}

void DroneChoose::OnCheckPointMarkerClick(int n) {
  if (auto* events = scene().module<EventSystem>()) events->SetSelected(nullptr);
  // The same limits as the arrows have, so a tap on a closed level changes nothing.
  if (n < 1 || n > GetMaxCheckPointUnlocked()) return;
  checkPointCurrent = n;
  ShowCheckPointOnMap(checkPointCurrent);
}

// Stops at the first closed level: with 1 to 7 open and 8 closed it gives 7, even if 9 is open. It
// gives 0 when level 1 is closed, and 1 when the saved screen is no map.
int DroneChoose::GetMaxCheckPointUnlocked() const {
  ScreenInfo info;
  if (!InfoFor(services().store->GetInt(keys::kCurrentScreen), info)) return 1;
  const Store& store = *services().store;
  const int count = this->*info.maxCount;
  for (int i = 1; i <= count; ++i) {
    if (store.GetInt(keys::LevelUnlocked(info.map, i)) == 0) return i - 1;
  }
  // Reached only when the loop found no closed level.
  return store.GetInt(keys::LevelUnlocked(info.map, count)) == 1 ? count : 1;
}

void DroneChoose::GetRandomLevel() {
  Store& store = *services().store;
  // The cast drops the fraction, so the range gives screens 2 to 5. The upper end of 5.9 is what
  // makes 5 possible without ever reaching 6.
  const int screen = static_cast<int>(services().random->Range(2.0f, 5.9f));
  // Saved before anything is drawn, because ShowCheckPointOnMap takes the map from the store.
  store.SetInt(keys::kCurrentScreen, screen);
  // Hides the canvases of the later screens first, so none stays open above a lower screen picked
  // now. The first pair is not hidden, as each of the four screens needs it.
  ActivateCanvasMovementRightMount();
  ActivateCanvasMovementRight();
  ActivateCanvasMovementRightHavana();
  ActivateCanvasMovementLeftInd();
  if (screen >= 3) ActivateCanvasMovementLeftMount();
  if (screen >= 4) ActivateCanvasMovementLeft();
  if (screen == 5) ActivateCanvasMovementLeftHavana();
  Map map;
  if (!MapFromScreen(screen, &map)) return;
  const float top = map == Map::City ? 19.0f : 15.0f;
  // Cut down to a whole number from 1 upwards, with City drawing from a wider range. The unlock
  // flags are not consulted, so the level can lie above what the arrows reach.
  const int level = static_cast<int>(services().random->Range(1.0f, top));
  store.SetInt(keys::CurrentLevel(map), level);
  ShowCheckPoint(keys::CurrentLevel(map));
}

}  // namespace pp
