/*
 * Answers the menu's button presses: each handler finds the component it needs by object name,
 * passes the work on and switches the dialog parts on or off. The map screens form a stack over
 * the drone choice, and the saved screen number tells which one is on top; the handlers for right,
 * left, next and back move through it and keep that number in step. Many dialogs also set a flag
 * in MenuManager while they are open, so opening and closing must go through the paired methods.
 * The age and consent buttons go to Age, which calls back here to show its dialogs.
 */
#include "menu/ControlButtons.h"

#include "ads/AdMobReward.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "engine/render/Color.h"
#include "engine/store/Store.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "hangar/MenuOwnTexts.h"
#include "hangar/MenuTranslate.h"
#include "hangar/PrizeWheel.h"
#include "landing/Tutorial.h"
#include "menu/Age.h"
#include "menu/MenuDialog.h"
#include "menu/MenuManager.h"
#include "menu/PrivacyScreen.h"
#include "services/Leaderboard.h"
#include "state/GameSettings.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

constexpr Color kHighlight = Color::FromBytes(255, 237, 0);  // the chosen difficulty
constexpr Color kPlain = Color::FromBytes(255, 255, 255);

// These tables pair an object's name with the letters of the components to switch. Showing and
// hiding mostly share one table, so a part added to it is covered both ways.
constexpr DialogPart kExitDialog[] = {
    {"ExitDialog", "i"}, {"ExitYesButton", "bi"}, {"ExitText", "t"}, {"ExitNoButton", "bi"}};

// The more menu before and after the sound icon is set.
constexpr DialogPart kMoreMenuHead[] = {{"MoreMenu", "i"},      {"BackMoreMenuButton", "bi"},
                                        {"FbButton", "bi"},     {"SoundButton", "bi"},
                                        {"MoreGameTitle", "t"}, {"PrivacyButton", "bi"},
                                        {"PrivacyText", "t"}};
constexpr DialogPart kMoreMenuTail[] = {{"LanguageButton", "bi"}, {"DifficultyButton", "bi"}};
// Ours, after the menu's own parts: the steady-height switch (its labels show with its image).
constexpr DialogPart kMoreMenuOwn[] = {{MenuOwnTexts::kSteadyHeightButton, "bi"}};
constexpr Color kSwitchOn = Color::FromBytes(92, 200, 110);
constexpr Color kSwitchOff = Color::FromBytes(150, 156, 166);

constexpr DialogPart kRateDialog[] = {
    {"RateDialog", "i"},  {"RateBackground", "i"}, {"RateHeader", "t"}, {"BackRateButton", "ib"},
    {"RateButton", "bi"}, {"RateText", "t"},       {"RateImage", "i"}};
// The list for hiding has one entry more than the one for showing: RateButtonText, which ShowStar
// leaves as it is.
constexpr DialogPart kRateDialogHidden[] = {
    {"RateDialog", "i"},  {"RateBackground", "i"}, {"RateHeader", "t"}, {"BackRateButton", "ib"},
    {"RateButton", "bi"}, {"RateButtonText", "t"}, {"RateText", "t"},   {"RateImage", "i"}};

constexpr DialogPart kDifficultyDialog[] = {{"DifficultyDialog", "i"}, {"BeginnerButton", "bi"},
                                            {"BeginnerText", "t"},     {"AdvancedButton", "bi"},
                                            {"AdvancedText", "t"},     {"ExpertButton", "bi"},
                                            {"ExpertText", "t"}};

constexpr DialogPart kLanguageMenu[] = {
    {"LanguageMenu", "i"},           {"LanguageEnglishButton", "bi"},
    {"LanguageEnglishText", "t"},    {"LanguageRussianButton", "bi"},
    {"LanguageRussianText", "t"},    {"LanguageLithuanianButton", "bi"},
    {"LanguageLithuanianText", "t"}, {"LanguageSpainButton", "bi"},
    {"LanguageSpainText", "t"},      {"LanguagePortugueseButton", "bi"},
    {"LanguagePortugueseText", "t"}, {"LanguageGermanButton", "bi"},
    {"LanguageGermanText", "t"},     {"LanguageFranceButton", "bi"},
    {"LanguageFranceText", "t"}};

constexpr DialogPart kTipDialog[] = {{"TipDialog", "i"}, {"TipText", "t"}, {"BackTipButton", "bi"}};

constexpr DialogPart kLoginDialog[] = {{"LoginDialog", "i"},
                                       {"LoginYesButton", "bi"},
                                       {"LoginNoButton", "bi"},
                                       {"LoginDialogText", "t"}};

constexpr DialogPart kPrizeDialog[] = {
    {"PrizeDialog", "i"}, {"PrizeCancelButton", "bi"}, {"PrizeText", "t"}, {"PrizeImage", "i"}};

// The wheel's eight sectors, label then picture, as the wheel shows and hides them.
constexpr DialogPart kWheelSectors[] = {
    {"Prize1Text", "t"}, {"Prize1Image", "i"}, {"Prize2Text", "t"}, {"Prize2Image", "i"},
    {"Prize3Text", "t"}, {"Prize3Image", "i"}, {"Prize4Text", "t"}, {"Prize4Image", "i"},
    {"Prize5Text", "t"}, {"Prize5Image", "i"}, {"Prize6Text", "t"}, {"Prize6Image", "i"},
    {"Prize7Text", "t"}, {"Prize7Image", "i"}, {"Prize8Text", "t"}, {"Prize8Image", "i"}};
// Kept apart from the sectors because the arrow is switched between the two groups.
constexpr DialogPart kWheelSpin[] = {{"WheelSpinButton", "bi"}, {"WheelSpinText", "t"}};

constexpr DialogPart kAgeDialog[] = {
    {"AgeDialog", "i"},   {"AgeQuestion", "t"},     {"BirthYearText", "t"}, {"ConfirmButton", "ib"},
    {"ConfirmText", "t"}, {"BirthYearInput", "if"}, {"Placeholder", "t"}};
constexpr DialogPart kInvalidYearDialog[] = {
    {"DialogInvalidYear", "i"}, {"TextInvalidYear", "t"}, {"ButtonInvalidYearCancel", "bi"}};
constexpr DialogPart kEuConsentDialog[] = {
    {"EuConsentDialog", "i"},     {"EuConsentImage", "i"},     {"EuConsentGameTitle", "t"},
    {"EuConsentQuestion1", "t"},  {"EuConsentQuestion2", "t"}, {"EuConsentQuestion3", "t"},
    {"EuConsentYesButton", "ib"}, {"EuConsentYesText", "t"},   {"EuConsentNoButton", "ib"},
    {"EuConsentNoText", "t"}};

// One map screen of the stack: its place (1 Industrial .. 4 Havana) and its current level.
struct MapScreen {
  Map map;
  // Pointers to the hangar's own methods, so that one call in ShowMapScreen serves all four maps.
  void (DroneChoose::*show)();
  void (DroneChoose::*hide)();
};
// The order is the place order and must stay so: ShowMapScreen reads entry place - 1. A map's
// screen number is its place plus 1, so City is place 3, entry 2 and screen 4.
constexpr MapScreen kMapScreens[] = {{Map::Industrial, &DroneChoose::ActivateCanvasMovementLeftInd,
                                      &DroneChoose::ActivateCanvasMovementRightInd},
                                     {Map::Mountains, &DroneChoose::ActivateCanvasMovementLeftMount,
                                      &DroneChoose::ActivateCanvasMovementRightMount},
                                     {Map::City, &DroneChoose::ActivateCanvasMovementLeft,
                                      &DroneChoose::ActivateCanvasMovementRight},
                                     {Map::Havana, &DroneChoose::ActivateCanvasMovementLeftHavana,
                                      &DroneChoose::ActivateCanvasMovementRightHavana}};

// Gives null when either the object or the component is missing. The callers test for that, so a
// button whose target is not in the scene does nothing instead of crashing.
template <class T>
T* Get(const Scene& scene, std::string_view object) {
  GameObject* o = scene.Find(object);
  return o ? o->GetComponent<T>() : nullptr;
}

DroneChoose* Hangar(const Scene& s) { return Get<DroneChoose>(s, "Main Camera"); }
MenuManager* Manager(const Scene& s) { return Get<MenuManager>(s, "InternalServices"); }
MenuTranslate* Texts(const Scene& s) { return Get<MenuTranslate>(s, "InternalServices"); }

void SetText(const Scene& s, std::string_view object, const std::string& text) {
  if (Text* t = Get<Text>(s, object)) t->SetText(text);
}

void SetScale(const Scene& s, std::string_view object, float scale) {
  if (GameObject* o = s.Find(object)) o->transform().SetLocalScale(Vec3(scale));
}

void SetImageColour(const Scene& s, std::string_view object, Color c) {
  if (Image* image = Get<Image>(s, object)) image->SetColor(c);
}

}  // namespace

void ControlButtons::Awake() {
  facebookURL = settings::Get(services().settings, settings::kSocialPage);
}

// Drops the event system's selected object, so the button just pressed does not stay selected.
void ControlButtons::ClearSelection() {
  if (auto* events = scene().module<EventSystem>()) events->SetSelected(nullptr);
}

// --- Screens -------------------------------------------------------------------------------

void ControlButtons::EnterMapScreen(int screen) {
  // Filled only when MapFromScreen returns true, so it must not be read before that test. The
  // screen number is saved ahead of the test and therefore changes even when no map belongs to it.
  Map map;
  Store& store = *services().store;
  store.SetInt(keys::kCurrentScreen, screen);
  if (!MapFromScreen(screen, &map)) return;
  DroneChoose* hangar = Hangar(scene());
  if (!hangar) return;
  const std::string levelKey = keys::CurrentLevel(map);
  hangar->ShowCheckPointOnMap(store.GetInt(levelKey));
  hangar->checkPointCurrent = store.GetInt(levelKey);  // read again: the hangar may have saved it
}

// Slides one map in or out without touching the saved screen; callers that change the map on top
// also call EnterMapScreen. A place outside 1 to 4 is ignored, which keeps the table index in
// range.
void ControlButtons::ShowMapScreen(int place, bool on) {
  DroneChoose* hangar = Hangar(scene());
  if (!hangar || place < 1 || place > 4) return;
  const MapScreen& m = kMapScreens[place - 1];
  (hangar->*(on ? m.show : m.hide))();
}

// On the drone choice this moves between drones, on a map it goes one map further. From screen 2
// (Industrial) it slides in place 2, Mountains, and enters screen 3. Screen 5 is the last map, so
// nothing slides there.
void ControlButtons::OnRightClick() {
  const int screen = services().store->GetInt(keys::kCurrentScreen);
  if (screen == kDroneChoiceScreen) {
    if (DroneChoose* hangar = Hangar(scene())) hangar->OnRightButtonClick();
  } else if (screen >= 2 && screen <= 4) {
    ShowMapScreen(screen, true);  // the map after the one on show: place screen - 1 + 1
    EnterMapScreen(screen + 1);
  }
  ClearSelection();
  // Comes last, when the new screen number and level are already in place.
  if (DroneChoose* hangar = Hangar(scene())) hangar->CheckMapLocked();
}

// The reverse of OnRightClick: from screen 4 it slides out place 3, City, and enters screen 3,
// which uncovers Mountains below. Screen 2 is left out because going from the first map to the
// drones is OnBackToDroneClick's work, which has to swap the buttons as well.
void ControlButtons::OnLeftClick() {
  const int screen = services().store->GetInt(keys::kCurrentScreen);
  if (screen == kDroneChoiceScreen) {
    if (DroneChoose* hangar = Hangar(scene())) hangar->OnLeftButtonClick();
  } else if (screen >= 3 && screen <= 5) {
    ShowMapScreen(screen - 1, false);  // the map on show: place screen - 1
    EnterMapScreen(screen - 1);
  }
  ClearSelection();
  if (DroneChoose* hangar = Hangar(scene())) hangar->CheckMapLocked();
}

// The drone choice has Next, the maps have Fly and Back, and exactly one of the two sets is on.
// Scale 0 collapses the whole object with its children, so the pictures and labels go along with
// the button.
void ControlButtons::ShowNavigation(bool onMaps) {
  const Scene& s = scene();
  ShowComponents(s, "NextButton", "b", !onMaps);
  SetScale(s, "NextButton", onMaps ? 0.0f : 1.0f);
  ShowComponents(s, "FlyButton", "b", onMaps);
  ShowComponents(s, "BackToDroneButton", "b", onMaps);
  SetScale(s, "FlyButton", onMaps ? 1.0f : 0.0f);
  SetScale(s, "BackToDroneButton", onMaps ? 1.0f : 0.0f);
}

// Leaves the drone choice for the maps. A locked drone stops it before anything is saved or shown,
// so the tip appears over an unchanged drone choice.
void ControlButtons::OnNextClick() {
  DroneChoose* hangar = Hangar(scene());
  if (!hangar) return;
  Store& store = *services().store;
  const int drone = hangar->currentDronePos;
  if (store.GetInt(keys::DroneUnlocked(drone)) != 1) {
    if (MenuTranslate* texts = Texts(scene())) ShowTip(texts->droneLockedText);
    return;
  }
  if (MenuManager* manager = Manager(scene())) manager->levelsDialogActive = true;
  store.SetInt(keys::kCurrentDrone, drone);
  ShowNavigation(true);
  // The remembered value is a place, not a screen number; 0 becomes 1 so that the loop below opens
  // at least Industrial.
  if (store.GetInt(keys::kCurrentScreenDefault) == 0) store.SetInt(keys::kCurrentScreenDefault, 1);
  const int remembered = store.GetInt(keys::kCurrentScreenDefault);
  // Rebuilds the stack from the bottom, because OnLeftClick later takes the maps off one at a
  // time. With 3 remembered it slides in places 1, 2 and 3 and enters screens 2, 3 and 4, ending
  // on City.
  for (int place = 1; place <= remembered && place <= 4; ++place) {
    ShowMapScreen(place, true);
    EnterMapScreen(place + 1);
  }
  hangar->CheckMapLocked();
}

// Takes the whole map stack down and returns to the drone choice, keeping the place for the next
// visit.
void ControlButtons::OnBackToDroneClick() {
  if (MenuManager* manager = Manager(scene())) manager->levelsDialogActive = false;
  Store& store = *services().store;
  // Read once before the number is overwritten below; both the loop and the remembered place
  // depend on the old value.
  const int screen = store.GetInt(keys::kCurrentScreen);
  for (int place = 1; place <= 4; ++place) {
    // On screen 4 this slides out places 1, 2 and 3 and leaves Havana alone, as it was not on the
    // stack.
    if (screen >= place + 1) ShowMapScreen(place, false);
  }
  ShowNavigation(false);
  // Saved as a place: screen 4 gives 3, from which OnNextClick rebuilds the same stack.
  store.SetInt(keys::kCurrentScreenDefault, screen - 1);
  store.SetInt(keys::kCurrentScreen, kDroneChoiceScreen);
  if (DroneChoose* hangar = Hangar(scene())) {
    hangar->ShowCheckPointOnMap(hangar->GetMaxCheckPointUnlocked());
    hangar->CheckMapLocked();
  }
}

void ControlButtons::OnCheckPointNextClick() {
  ClearSelection();
  if (DroneChoose* hangar = Hangar(scene())) hangar->OnNextCheckPointClick();
}

void ControlButtons::OnCheckPointPreviousClick() {
  ClearSelection();
  if (DroneChoose* hangar = Hangar(scene())) hangar->OnPreviousCheckPointClick();
}

// Starts the flight on the map on show. The screen and level saved in the store outlive the scene
// change, and Tutorial's Start reads both to decide whether to run the guide.
void ControlButtons::OnFlyClick() {
  Store& store = *services().store;
  store.AddInt(keys::kKvPlayClicked, 1);  // every press counts, a second copy's too
  const int screen = store.GetInt(keys::kCurrentScreen);
  Map map;
  if (!MapFromScreen(screen, &map)) return;
  DroneChoose* hangar = Hangar(scene());
  if (!hangar) return;
  // Saved ahead of the lock test, so the chosen level is kept even when the map turns out to be
  // locked.
  store.SetInt(keys::CurrentLevel(map), hangar->checkPointCurrent);
  // Industrial is open from the start and needs no unlock entry; the other maps need a saved 1.
  if (map != Map::Industrial && store.GetInt(keys::MapUnlocked(map)) != 1) {
    if (MenuTranslate* texts = Texts(scene())) ShowTip(texts->mapLockedText);
    return;
  }
  if (services().scenes) services().scenes->LoadScene(SceneOf(map));
}

// --- Hangar actions ------------------------------------------------------------------------

void ControlButtons::OnUnlockClick() {
  if (DroneChoose* hangar = Hangar(scene())) hangar->OnUnlockClick();
}

void ControlButtons::OnUnlockYesClick() {
  if (DroneChoose* hangar = Hangar(scene())) hangar->OnYesClick();
}

void ControlButtons::OnUnlockNoClick() {
  if (DroneChoose* hangar = Hangar(scene())) hangar->OnNoClick();
}

void ControlButtons::OnDailyClick() {
  if (DroneChoose* hangar = Hangar(scene())) hangar->GetRandomLevel();
}

// --- Quit, more menu, sound, rate ----------------------------------------------------------

void ControlButtons::ShowExitDialog() {
  if (MenuManager* manager = Manager(scene())) manager->quitDialogActive = true;
  ShowDialogParts(scene(), kExitDialog, true);
}

void ControlButtons::OnExitYesClick() {
  if (services().device) services().device->Quit();
}

void ControlButtons::OnExitNoClick() {
  if (MenuManager* manager = Manager(scene())) manager->quitDialogActive = false;
  ShowDialogParts(scene(), kExitDialog, false);
}

// The sound picture is chosen from the saved mute value between the two groups of parts, and the
// steady-height switch is redrawn last, so the menu opens with both saved settings on show.
void ControlButtons::OnMoreMenuClick() {
  if (MenuManager* manager = Manager(scene())) manager->settingsDialogActive = true;
  ShowDialogParts(scene(), kMoreMenuHead, true);
  if (DroneChoose* hangar = Hangar(scene())) {
    if (services().store->GetInt(keys::kMute) != 0) {
      hangar->ActivateSoundOffSprite();
    } else {
      hangar->ActivateSoundOnSprite();
    }
  }
  ShowDialogParts(scene(), kMoreMenuTail, true);
  ShowDialogParts(scene(), kMoreMenuOwn, true);
  ShowSteadyHeight();
}

void ControlButtons::OnMoreMenuBackClick() {
  if (MenuManager* manager = Manager(scene())) manager->settingsDialogActive = false;
  ShowDialogParts(scene(), kMoreMenuHead, false);
  ShowDialogParts(scene(), kMoreMenuTail, false);
  ShowDialogParts(scene(), kMoreMenuOwn, false);
}

// Flips the saved mute flag and brings the icon and the master volume in line with it. Sounds are
// silenced by volume and not stopped, so they can be heard again as soon as it is turned back. A
// value other than 0 or 1 changes nothing.
void ControlButtons::OnSoundClick() {
  Store& store = *services().store;
  DroneChoose* hangar = Hangar(scene());
  const int mute = store.GetInt(keys::kMute);
  if (mute == 1) {
    store.SetInt(keys::kMute, 0);
    if (hangar) hangar->ActivateSoundOnSprite();
    if (services().audio) services().audio->SetMasterVolume(1.0f);
  } else if (mute == 0) {
    store.SetInt(keys::kMute, 1);
    if (hangar) hangar->ActivateSoundOffSprite();
    if (services().audio) services().audio->SetMasterVolume(0.0f);
  }
}

void ControlButtons::OnSteadyHeightClick() {
  Store& store = *services().store;
  // Any value other than 0 counts as on, the same reading as in ShowSteadyHeight, and turns to 0.
  store.SetInt(keys::kKvSteadyHeight, store.GetInt(keys::kKvSteadyHeight) != 0 ? 0 : 1);
  ShowSteadyHeight();
  ClearSelection();
}

// Draws the switch from the store alone, so opening the menu and pressing the switch cannot show
// different states. A caller that changes the setting must save it first.
void ControlButtons::ShowSteadyHeight() {
  const Store& store = *services().store;
  const bool on = store.GetInt(keys::kKvSteadyHeight) != 0;
  MenuOwnTexts::WriteLabels(scene(), store.GetString(keys::kLanguage), on);
  SetImageColour(scene(), MenuOwnTexts::kSteadyHeightPill, on ? kSwitchOn : kSwitchOff);
}

void ControlButtons::ShowStar() {
  if (MenuManager* manager = Manager(scene())) manager->rateDialogActive = true;
  ShowDialogParts(scene(), kRateDialog, true);
}

// Closes the dialog and marks the rating question as settled. OnRateLaterClick closes it the same
// way but leaves that mark alone.
void ControlButtons::OnRateNoClick() {
  if (MenuManager* manager = Manager(scene())) manager->rateDialogActive = false;
  ShowDialogParts(scene(), kRateDialogHidden, false);
  services().store->SetInt(keys::kRated, 1);
}

void ControlButtons::OnRateLaterClick() {
  if (MenuManager* manager = Manager(scene())) manager->rateDialogActive = false;
  ShowDialogParts(scene(), kRateDialogHidden, false);
}

// Goes through the No handler for its closing and its saved mark, so both are done before the link
// takes the player out of the game. The market scheme opens the store's own app on Android.
void ControlButtons::OnRateYesClick() {
  OnRateNoClick();
  const std::string id = settings::Get(services().settings, settings::kStoreAppId);
  if (services().device) services().device->OpenLink("market://details?id=" + id);
}

void ControlButtons::OnLikeUsClick() {
  // Closed first, so the player comes back to the plain menu and not to the open more menu.
  OnMoreMenuBackClick();
  if (services().device) services().device->OpenLink(facebookURL);
}

// --- Difficulty and language ---------------------------------------------------------------

void ControlButtons::OnDifficultyClick() {
  if (MenuManager* manager = Manager(scene())) manager->difficultyDialogActive = true;
  ShowDialogParts(scene(), kDifficultyDialog, true);
}

void ControlButtons::OnDifficultyBackClick() {
  if (MenuManager* manager = Manager(scene())) manager->difficultyDialogActive = false;
  ShowDialogParts(scene(), kDifficultyDialog, false);
}

// Saves the choice and recolours all three buttons, so the earlier highlight is cleared: 2 makes
// AdvancedButton yellow and the other two white. The colours are set here and not when the dialog
// opens.
void ControlButtons::ChooseDifficulty(int difficulty) {
  services().store->SetInt(keys::kCurrentDifficulty, difficulty);
  const Scene& s = scene();
  SetImageColour(s, "BeginnerButton", difficulty == 1 ? kHighlight : kPlain);
  SetImageColour(s, "AdvancedButton", difficulty == 2 ? kHighlight : kPlain);
  SetImageColour(s, "ExpertButton", difficulty == 3 ? kHighlight : kPlain);
  OnDifficultyBackClick();
}

void ControlButtons::OnBeginnerClick() { ChooseDifficulty(1); }
void ControlButtons::OnAdvancedClick() { ChooseDifficulty(2); }
void ControlButtons::OnExpertClick() { ChooseDifficulty(3); }

void ControlButtons::OnLanguageClick() {
  if (MenuManager* manager = Manager(scene())) manager->languageDialogActive = true;
  ShowDialogParts(scene(), kLanguageMenu, true);
}

void ControlButtons::OnLanguageBackClick() {
  if (MenuManager* manager = Manager(scene())) manager->languageDialogActive = false;
  ShowDialogParts(scene(), kLanguageMenu, false);
}

// The menu, the tutorial and the hangar each hold texts of their own, so all three are told before
// the code is saved. One that is absent is skipped, and the choice is still saved and the dialog
// closed.
void ControlButtons::ChooseLanguage(const std::string& code) {
  if (MenuTranslate* texts = Texts(scene())) texts->SetLanguage(code);
  if (Tutorial* tutorial = Get<Tutorial>(scene(), "InternalServices")) tutorial->SetLanguage(code);
  if (DroneChoose* hangar = Hangar(scene())) hangar->SetLanguage(code);
  services().store->SetString(keys::kLanguage, code);
  OnLanguageBackClick();
}

void ControlButtons::OnLanguageClickEn() { ChooseLanguage("en"); }
void ControlButtons::OnLanguageClickRu() { ChooseLanguage("ru"); }
void ControlButtons::OnLanguageClickLt() { ChooseLanguage("lt"); }
void ControlButtons::OnLanguageClickEs() { ChooseLanguage("es"); }
void ControlButtons::OnLanguageClickPr() { ChooseLanguage("pr"); }
void ControlButtons::OnLanguageClickDe() { ChooseLanguage("de"); }
void ControlButtons::OnLanguageClickFr() { ChooseLanguage("fr"); }

// --- Tip, service notice ---------------------------------------------------------------

void ControlButtons::ShowTip(const std::string& text) {
  SetText(scene(), "TipText", text);
  OnTipClick();
}

void ControlButtons::OnTipClick() { ShowDialogParts(scene(), kTipDialog, true); }
void ControlButtons::OnTipBackClick() { ShowDialogParts(scene(), kTipDialog, false); }

// Borrows the unlock question's dialog for a plain notice. Only the No button is switched on here,
// as the way to close it.
void ControlButtons::ShowServiceIsNotAvailable() {
  const Scene& s = scene();
  ShowComponents(s, "YNDialog", "i", true);
  if (MenuTranslate* texts = Texts(s)) SetText(s, "UnlockText", texts->serviceNotAvailableText);
  ShowComponents(s, "NoButton", "bi", true);
  // A refused unlock leaves the No button scaled away; the notice could then never be closed.
  SetScale(s, "NoButton", 1.0f);
  ShowComponents(s, "UnlockText", "t", true);
}

// --- Privacy & ads -------------------------------------------------------------------------

void ControlButtons::OnAdWarningClick() { ShowPrivacyScreen(); }
void ControlButtons::OnAdWarningBackClick() { PrivacyScreen::Hide(scene()); }

// Two things depend on the moment of the call: whether the consent can still be changed and
// whether the player is signed in. Call it again after either changes, as OnSignOutClick does.
void ControlButtons::ShowPrivacyScreen() {
  const Leaderboard* board = Get<Leaderboard>(scene(), "InternalServices");
  PrivacyScreen::Show(scene(), PrivacyScreen::ConsentCanChange(*services().store),
                      board && board->IsAuthenticated());
}

void ControlButtons::OnPrivacyConsentClick() {
  // Tested before any menu is closed, so a press that may not lead to the question leaves the
  // screen as it was.
  if (!PrivacyScreen::ConsentCanChange(*services().store)) return;  // a child's ads are never personalised
  // The age gate's dialogs lie under the more menu: the question is asked over the hangar.
  OnAdWarningBackClick();
  OnMoreMenuBackClick();
  AskEuConsent();  // the answer is saved and requested with the next ads
  ClearSelection();
}

void ControlButtons::OnSignOutClick() {
  if (Leaderboard* board = Get<Leaderboard>(scene(), "InternalServices")) board->OnLogOut();
  services().store->SetInt(keys::kKvLogedIn, 0);  // or the next start signs in again
  ShowPrivacyScreen();                            // the entry goes with the sign-in
  ClearSelection();
}

// --- Leaderboard and sign-in ---------------------------------------------------------------

void ControlButtons::OnLeaderboardClick() {
  Leaderboard* board = Get<Leaderboard>(scene(), "InternalServices");
  if (board && board->IsAuthenticated()) {
    board->ReportTotalAndShow();
  } else {
    OnLoginShow();
  }
  ClearSelection();
}

void ControlButtons::OnLoginShow() {
  if (MenuManager* manager = Manager(scene())) manager->loginDialogActive = true;
  ShowDialogParts(scene(), kLoginDialog, true);
}

void ControlButtons::OnLoginNoClick() {
  if (MenuManager* manager = Manager(scene())) manager->loginDialogActive = false;
  ShowDialogParts(scene(), kLoginDialog, false);
}

void ControlButtons::OnLoginClick() {
  // Saved before the sign-in is tried, so the wish is kept whatever comes of it; OnSignOutClick
  // sets it back to 0.
  services().store->SetInt(keys::kKvLogedIn, 1);
  if (Leaderboard* board = Get<Leaderboard>(scene(), "InternalServices")) board->LogIn();
  OnLoginNoClick();
  ClearSelection();
}

// --- Prize wheel ---------------------------------------------------------------------------

void ControlButtons::ShowWheelDialog() {
  const Scene& s = scene();
  if (MenuManager* manager = Manager(s)) manager->prizeDialogActive = true;
  // The spin is offered before the parts are switched on, and the spin button follows last, when
  // the wheel is already on screen.
  if (PrizeWheel* wheel = Get<PrizeWheel>(s, "PrizeWheelFonasImage")) wheel->OfferSpin();
  ShowComponents(s, "PrizeWheelFonasImage", "i", true);
  ShowComponents(s, "WheelImage", "i", true);
  ShowDialogParts(s, kWheelSectors, true);
  ShowComponents(s, "WheelArrowImage", "i", true);
  ShowDialogParts(s, kWheelSpin, true);
}

// Closes the wheel unless a prize is still due. A refused close returns before anything changes,
// so prizeDialogActive stays set and the menu goes on treating the wheel as open.
void ControlButtons::HideWheelDialog() {
  const Scene& s = scene();
  PrizeWheel* wheel = Get<PrizeWheel>(s, "PrizeWheelFonasImage");
  if (wheel && wheel->PrizeDue()) return;  // an earned spin stays on screen until it has paid
  ShowComponents(s, "PrizeWheelFonasImage", "i", false);
  ShowComponents(s, "WheelImage", "i", false);
  ShowDialogParts(s, kWheelSectors, false);
  ShowComponents(s, "WheelArrowImage", "i", false);
  ShowComponents(s, "WheelText", "t", false);
  // A prize still on show belongs to the wheel and goes with it; the wheel is reset only after
  // that.
  HidePrizeDialog();
  if (wheel) wheel->ResetWheel();
  ShowDialogParts(s, kWheelSpin, false);
  if (MenuManager* manager = Manager(s)) manager->prizeDialogActive = false;
}

void ControlButtons::HidePrizeDialog() { ShowDialogParts(scene(), kPrizeDialog, false); }

void ControlButtons::SpinWheel() {
  if (PrizeWheel* wheel = Get<PrizeWheel>(scene(), "PrizeWheelFonasImage")) wheel->ActivateWheel();
}

void ControlButtons::OnClickPrize() {
  // The press only asks for the rewarded ad; no prize is given here.
  if (AdMobReward* reward = Get<AdMobReward>(scene(), "InternalServices")) reward->ShowRewardedAd();
}

// --- Age gate and consent ------------------------------------------------------------------

void ControlButtons::ShowDialogAge() { ShowDialogParts(scene(), kAgeDialog, true); }
void ControlButtons::HideDialogAge() { ShowDialogParts(scene(), kAgeDialog, false); }
void ControlButtons::ShowInvalidYear() { ShowDialogParts(scene(), kInvalidYearDialog, true); }
void ControlButtons::HideInvalidYear() { ShowDialogParts(scene(), kInvalidYearDialog, false); }

void ControlButtons::ShowDialogEuConsent() {
  ShowDialogParts(scene(), kEuConsentDialog, true);
  SetText(scene(), "EuConsentGameTitle",
          settings::Get(services().settings, settings::kProductName));
}

void ControlButtons::HideDialogEuConsent() { ShowDialogParts(scene(), kEuConsentDialog, false); }

// Returns whether a question was put on screen, or false when the consent may not be changed. An
// age must be saved before the consent is asked, so without a rating the age question opens
// instead.
bool ControlButtons::AskEuConsent() {
  const Store& store = *services().store;
  if (!PrivacyScreen::ConsentCanChange(store)) return false;
  if (store.HasKey(keys::kKvMaxAdContentRating)) {
    ShowDialogEuConsent();
  } else {
    ShowDialogAge();  // its answer leads to the consent question, or settles it for a child
  }
  return true;
}

void ControlButtons::OnEuConsentBackClick() {
  const Store& store = *services().store;
  // Both entries are needed: a rating alone means the age was given but the consent question is
  // still open.
  if (store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa)) {
    HideDialogEuConsent();  // asked again to change a saved answer: the old one stands
  } else {
    ShowExitDialog();  // no ad may be requested before a first answer
  }
}

void ControlButtons::OnClickPlusYear() {
  if (Age* age = Get<Age>(scene(), "InternalServices")) age->PlusYear();
}

void ControlButtons::OnClickMinusYear() {
  if (Age* age = Get<Age>(scene(), "InternalServices")) age->MinusYear();
}

// Age reads the typed year itself and then calls back into this class: ShowInvalidYear for a bad
// entry, otherwise HideDialogAge and, where the age calls for it, ShowDialogEuConsent.
void ControlButtons::OnClickConfirmYear() {
  if (Age* age = Get<Age>(scene(), "InternalServices")) age->ConfirmYear();
}

// Ends as 0 under kKvNpa, and the No button as 1. Age may refuse to save either: without a rating
// it opens the age question instead, and an under-age answer already saved stands.
void ControlButtons::OnClickEuConsentYes() {
  if (Age* age = Get<Age>(scene(), "InternalServices")) age->ShowRelevantAds();
}

void ControlButtons::OnClickEuConsentNo() {
  if (Age* age = Get<Age>(scene(), "InternalServices")) age->ShowNotRelevantAds();
}

}  // namespace pp
