#include "scenes/menu/MenuDialogsBuilder.h"

#include <initializer_list>

#include "ads/AdMobReward.h"
#include "ads/AdMobVandrel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/MenuOwnTexts.h"
#include "menu/ControlButtons.h"
#include "menu/MenuManager.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/menu/DialogBackdrop.h"
#include "engine/ui/ShownWith.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/PrivacyScreenBuilder.h"
#include "services/Leaderboard.h"
#include "state/GameSettings.h"

namespace pp {
namespace {

constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

using Handler = void (ControlButtons::*)();
struct Binding {
  const char* button;
  Handler handler;
  bool own;  // the button's own ControlButtons instead of the service object's
};

// Every button of the menu and its handler, part by part.
constexpr Binding kBindings[] = {
    // The drone screen and the navigation.
    {"ButtonLock", &ControlButtons::OnUnlockClick, false},
    {"MoreMenuButton", &ControlButtons::OnMoreMenuClick, false},
    {"LeaderboardButton", &ControlButtons::OnLeaderboardClick, false},
    {"PrizeWheelButton", &ControlButtons::OnClickPrize, true},
    {"QuitButton", &ControlButtons::ShowExitDialog, true},
    {"LeftButton", &ControlButtons::OnLeftClick, false},
    {"RightButton", &ControlButtons::OnRightClick, false},
    {"NextButton", &ControlButtons::OnNextClick, false},
    {"FlyButton", &ControlButtons::OnFlyClick, false},
    {"BackToDroneButton", &ControlButtons::OnBackToDroneClick, false},
    // The map screens.
    {"ButtonLeftLevel", &ControlButtons::OnCheckPointPreviousClick, false},
    {"ButtonRightLevel", &ControlButtons::OnCheckPointNextClick, false},
    {"DailyButton", &ControlButtons::OnDailyClick, false},
    // The unlock dialog (its No also closes the service notice).
    {"YesButton", &ControlButtons::OnUnlockYesClick, false},
    {"NoButton", &ControlButtons::OnUnlockNoClick, false},
    {"CancelButton", &ControlButtons::OnUnlockNoClick, false},
    // The prize wheel.
    {"WheelSpinButton", &ControlButtons::SpinWheel, false},
    {"PrizeCancelButton", &ControlButtons::HideWheelDialog, false},
    // The age gate and the consent.
    {"ConfirmButton", &ControlButtons::OnClickConfirmYear, false},
    {"BirthYearMinusButton", &ControlButtons::OnClickMinusYear, false},
    {"BirthYearPlusButton", &ControlButtons::OnClickPlusYear, false},
    {"ButtonInvalidYearCancel", &ControlButtons::HideInvalidYear, false},
    {"EuConsentYesButton", &ControlButtons::OnClickEuConsentYes, false},
    {"EuConsentNoButton", &ControlButtons::OnClickEuConsentNo, false},
    // The dialogs built here.
    {"ExitYesButton", &ControlButtons::OnExitYesClick, false},
    {"ExitNoButton", &ControlButtons::OnExitNoClick, false},
    {"BackMoreMenuButton", &ControlButtons::OnMoreMenuBackClick, false},
    {"SoundButton", &ControlButtons::OnSoundClick, false},
    {"SteadyHeightButton", &ControlButtons::OnSteadyHeightClick, false},
    {"FbButton", &ControlButtons::OnLikeUsClick, false},
    {"LanguageButton", &ControlButtons::OnLanguageClick, false},
    {"DifficultyButton", &ControlButtons::OnDifficultyClick, false},
    {"PrivacyButton", &ControlButtons::OnAdWarningClick, false},
    {"BackRateButton", &ControlButtons::OnRateNoClick, false},
    {"RateButton", &ControlButtons::OnRateYesClick, false},
    {"BeginnerButton", &ControlButtons::OnBeginnerClick, false},
    {"AdvancedButton", &ControlButtons::OnAdvancedClick, false},
    {"ExpertButton", &ControlButtons::OnExpertClick, false},
    {"LanguageEnglishButton", &ControlButtons::OnLanguageClickEn, false},
    {"LanguageRussianButton", &ControlButtons::OnLanguageClickRu, false},
    {"LanguageLithuanianButton", &ControlButtons::OnLanguageClickLt, false},
    {"LanguageSpainButton", &ControlButtons::OnLanguageClickEs, false},
    {"LanguagePortugueseButton", &ControlButtons::OnLanguageClickPr, false},
    {"LanguageGermanButton", &ControlButtons::OnLanguageClickDe, false},
    {"LanguageFranceButton", &ControlButtons::OnLanguageClickFr, false},
    {"BackTipButton", &ControlButtons::OnTipBackClick, false},
    {"AdWarningBackButton", &ControlButtons::OnAdWarningBackClick, false},
    {MenuOwnTexts::kChangeConsentButton.data(), &ControlButtons::OnPrivacyConsentClick, false},
    {MenuOwnTexts::kSignOutButton.data(), &ControlButtons::OnSignOutClick, false},
    {"LoginYesButton", &ControlButtons::OnLoginClick, false},
    {"LoginNoButton", &ControlButtons::OnLoginNoClick, false},
};

// Builds the dialogs on the dialog canvas and remembers every part, to hide them all at the end.
class DialogKit {
 public:
  DialogKit(Scene& s, const MenuParts& parts)
      : s_(s), sp_(*parts.sprites), canvas_(parts.dialogCanvas) {}

  // A dialog's panel, centred in the canvas's part above the banner, over a dimmed layer that
  // blocks the screen below while the panel shows (unless the dialog has a layer of its own).
  // Panels are at most 510 high: they fit there on the shortest canvas (21:9, 623 units).
  GameObject* Panel(const char* name, Vec2 size, bool blocking = true) {
    ShownWith* shade = blocking ? AddDialogBackdrop(s_, std::string(name) + "Backdrop", canvas_) : nullptr;
    GameObject* o = UiKit::Box(s_, name, canvas_, UiKit::kCentre, {0, UiKit::kAboveBanner}, size);
    Image* panel = UiKit::AddImage(o, sp_.sprite(sprites::kPanel));
    if (shade) shade->leader = panel;
    return Part(o);
  }

  // A label part (or a button's caption when the button is its parent).
  GameObject* Label(const char* name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                    const std::string& text, int fontSize, Color colour, int bestFit = 0) {
    GameObject* o = UiKit::Box(s_, name, parent, anchor, offset, size);
    Text* t = UiKit::AddText(o, text, fontSize, colour, TextAlign::MiddleCenter, true);
    if (bestFit > 0) t->SetBestFit(bestFit);
    return Part(o);
  }

  // A button part with a face sprite and, optionally, an icon that hides with it.
  GameObject* Button(const char* name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                     std::string_view face, std::string_view icon = {}, float iconSize = 0) {
    GameObject* o =
        &UiKit::MakeButton(s_, name, parent, anchor, offset, size, sp_.sprite(face), nullptr)
             ->gameObject();
    if (!icon.empty()) Icon(o, sp_.sprite(icon), iconSize);
    return Part(o);
  }

  // A picture that hides with its parent's image and lets taps through.
  GameObject* Icon(GameObject* parent, const Sprite& sprite, float size) {
    UiKit::Glyph(s_, parent->name() + "Icon", parent, sprite, size);
    GameObject* icon =
        &parent->transform().GetChild(parent->transform().childCount() - 1)->gameObject();
    ShownWith::FollowParent(*icon);
    return icon;
  }

  // A picture part.
  GameObject* Picture(const char* name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                      std::string_view sprite) {
    GameObject* o = UiKit::Box(s_, name, parent, anchor, offset, size);
    UiKit::AddImage(o, sp_.sprite(sprite))->SetPreserveAspect(true);
    return Part(o);
  }

  // A caption on a button that is not a dialog part: it hides with the button's image.
  void Caption(GameObject* button, const std::string& name, const std::string& text, int fontSize,
               Color colour) {
    GameObject* o = UiKit::Box(s_, name, button, UiKit::kCentre, {0, 0}, {0, 0});
    auto* rect = o->GetComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});  // the button's whole face
    rect->SetOffsets({10, 4}, {-10, 0});
    UiKit::AddText(o, text, fontSize, colour, TextAlign::MiddleCenter, true)
        ->SetRaycastTarget(false);
    ShownWith::FollowParent(*o);
  }

  // A dimming layer over the whole screen that takes the taps meant for what lies under it.
  GameObject* Backdrop(const char* name) {
    GameObject* o = s_.CreateObject(name, canvas_);
    o->AddComponent<RectTransform>()->Stretch();  // the whole screen, whatever its shape
    o->AddComponent<Image>()->SetColor(kDim);
    return Part(o);
  }

  const Sprite& sprite(std::string_view name) const { return sp_.sprite(name); }
  Scene& scene() const { return s_; }

  // Every part starts hidden.
  void HideAll() {
    for (GameObject* o : parts_) {
      if (auto* c = o->GetComponent<Image>()) c->SetEnabled(false);
      if (auto* c = o->GetComponent<pp::Button>()) c->SetEnabled(false);
      if (auto* c = o->GetComponent<Text>()) c->SetEnabled(false);
    }
  }

 private:
  GameObject* Part(GameObject* o) {
    parts_.push_back(o);
    return o;
  }

  Scene& s_;
  const GameSprites& sp_;
  GameObject* canvas_;
  std::vector<GameObject*> parts_;
};

// The quit question with Yes and No.
void BuildExitDialog(DialogKit& k) {
  GameObject* d = k.Panel("ExitDialog", {600, 300});
  k.Button("ExitYesButton", d, {0.5f, 0}, {-120, 32}, {190, 84}, sprites::kButtonGreen,
           sprites::kCheck, 46);
  k.Label("ExitText", d, {0.5f, 1}, {0, -30}, {540, 150}, "Do you want to exit?", 34, kInk, 20);
  k.Button("ExitNoButton", d, {0.5f, 0}, {120, 32}, {190, 84}, sprites::kButtonRed, sprites::kCross,
           42);
}

// The steady-height switch: one wide button, its caption on the left and its state on a pill on
// the right (green when on); both labels show and hide with the button's image.
void BuildSteadyHeightSwitch(DialogKit& k, GameObject* menu) {
  GameObject* button = k.Button(MenuOwnTexts::kSteadyHeightButton.data(), menu, UiKit::kCentre,
                                {0, -70}, {560, 84}, sprites::kInputField);
  Scene& s = k.scene();
  GameObject* caption = UiKit::Box(s, std::string(MenuOwnTexts::kSteadyHeightCaption), button,
                                   {0, 0.5f}, {24, 2}, {330, 64});
  Text* t = UiKit::AddText(caption, "Steady height", 32, kInk, TextAlign::MiddleLeft, true);
  t->SetWrap(false);
  t->SetBestFit(16);
  t->SetRaycastTarget(false);
  ShownWith::FollowParent(*caption);
  GameObject* pill = UiKit::Box(s, std::string(MenuOwnTexts::kSteadyHeightPill), button, {1, 0.5f},
                                {-16, 0}, {170, 58});
  UiKit::AddImage(pill, k.sprite(sprites::kPanel))->SetRaycastTarget(false);
  ShownWith::FollowParent(*pill);
  GameObject* label = UiKit::Box(s, std::string(MenuOwnTexts::kSteadyHeightState), pill,
                                 UiKit::kCentre, {0, 2}, {150, 50});
  Text* state = UiKit::AddText(label, "Off", 28, Color::White(), TextAlign::MiddleCenter, true);
  state->SetWrap(false);
  state->SetBestFit(14);
  state->SetRaycastTarget(false);
  ShownWith::FollowParent(*label);
}

// The more menu: the title, a close button, four round buttons (sound, social page, language,
// difficulty), the steady-height switch and the privacy note's button.
void BuildMoreMenu(DialogKit& k, const std::string& title) {
  GameObject* d = k.Panel("MoreMenu", {660, 510});
  k.Button("BackMoreMenuButton", d, {1, 1}, {-18, -18}, {70, 70}, sprites::kButtonRed,
           sprites::kCross, 36);
  const float row = 66, gap = 150;
  // The sound button's own picture is the icon the hangar swaps, so its round face lies under it.
  GameObject* face =
      UiKit::Box(k.scene(), "SoundButtonFace", d, UiKit::kCentre, {-1.5f * gap, row}, {112, 112});
  UiKit::AddImage(face, k.sprite(sprites::kButtonBlue))->SetRaycastTarget(false);
  ShownWith::FollowParent(*face);
  GameObject* sound = k.Button("SoundButton", d, UiKit::kCentre, {-1.5f * gap, row + 4}, {70, 70},
                               sprites::kSoundOn);
  sound->GetComponent<Image>()->SetPreserveAspect(true);
  GameObject* fb =
      k.Button("FbButton", d, UiKit::kCentre, {-0.5f * gap, row}, {112, 112}, sprites::kButtonBlue);
  k.Caption(fb, "FbButtonIcon", "f", 64, Color::White());
  k.Label("MoreGameTitle", d, {0.5f, 1}, {0, -26}, {480, 64}, title, 42, kInk, 24);
  k.Button("LanguageButton", d, UiKit::kCentre, {0.5f * gap, row}, {112, 112}, sprites::kButtonBlue,
           sprites::kGlobe, 64);
  k.Button("DifficultyButton", d, UiKit::kCentre, {1.5f * gap, row}, {112, 112},
           sprites::kButtonBlue, sprites::kGauge, 70);
  BuildSteadyHeightSwitch(k, d);
  GameObject* privacy =
      k.Button("PrivacyButton", d, {0.5f, 0}, {0, 30}, {380, 80}, sprites::kButtonBlue);
  k.Label("PrivacyText", privacy, UiKit::kCentre, {0, 3}, {340, 64}, "Privacy & ads", 30,
          Color::White(), 18);
}

// The rate prompt over a dimmed screen.
void BuildRateDialog(DialogKit& k) {
  k.Backdrop("RateDialog");
  GameObject* d = k.Panel("RateBackground", {720, 460}, false);
  k.Label("RateHeader", d, {0.5f, 1}, {0, -24}, {520, 60}, "Please..", 40, kInk, 24);
  k.Button("BackRateButton", d, {1, 1}, {-18, -18}, {70, 70}, sprites::kButtonRed, sprites::kCross,
           36);
  GameObject* rate =
      k.Button("RateButton", d, {0.5f, 0}, {0, 28}, {300, 84}, sprites::kButtonGreen);
  k.Caption(rate, "RateButtonText", "\u2605\u2605\u2605\u2605\u2605", 40, Color::White());
  // Some languages keep whole phrases together with no-break spaces: the text gets the full width.
  k.Label("RateText", d, UiKit::kCentre, {0, -14}, {650, 130}, "", 28, kInk, 14);
  k.Picture("RateImage", d, {0.5f, 1}, {0, -90}, {76, 76}, sprites::kStar);
}

// The three difficulties; the chosen one's button is tinted.
void BuildDifficultyDialog(DialogKit& k) {
  GameObject* d = k.Panel("DifficultyDialog", {700, 510});  // covers the more menu it opens from
  const char* buttons[] = {"BeginnerButton", "AdvancedButton", "ExpertButton"};
  const char* texts[] = {"BeginnerText", "AdvancedText", "ExpertText"};
  const char* english[] = {"BEGINNER", "ADVANCED", "EXPERT"};
  for (int i = 0; i < 3; ++i) {
    GameObject* b = k.Button(buttons[i], d, UiKit::kCentre, {0, 115.0f - i * 115.0f}, {440, 92},
                             sprites::kInputField);
    k.Label(texts[i], b, UiKit::kCentre, {0, 2}, {400, 70}, english[i], 34, kInk, 18);
  }
}

// The seven languages, each named in itself.
void BuildLanguageMenu(DialogKit& k) {
  GameObject* d = k.Panel("LanguageMenu", {700, 510});  // covers the more menu it opens from
  struct Choice {
    const char* button;
    const char* text;
    const char* name;
  };
  const Choice choices[] = {{"LanguageEnglishButton", "LanguageEnglishText", "English"},
                            {"LanguageRussianButton", "LanguageRussianText", "Русский"},
                            {"LanguageLithuanianButton", "LanguageLithuanianText", "Lietuvių"},
                            {"LanguageSpainButton", "LanguageSpainText", "Español"},
                            {"LanguagePortugueseButton", "LanguagePortugueseText", "Português"},
                            {"LanguageGermanButton", "LanguageGermanText", "Deutsch"},
                            {"LanguageFranceButton", "LanguageFranceText", "Français"}};
  for (int i = 0; i < 7; ++i) {
    const int row = i / 2, col = i % 2;
    const float x = i == 6 ? 0.0f : (col == 0 ? -158.0f : 158.0f);
    GameObject* b = k.Button(choices[i].button, d, UiKit::kCentre, {x, 150.0f - row * 100.0f},
                             {290, 80}, sprites::kButtonBlue);
    k.Label(choices[i].text, b, UiKit::kCentre, {0, 3}, {260, 64}, choices[i].name, 32,
            Color::White(), 18);
  }
}

// A message with one button that closes it.
void BuildNotice(DialogKit& k, const char* panel, const char* text, const char* button, Vec2 size,
                 const std::string& content) {
  GameObject* d = k.Panel(panel, size);
  k.Label(text, d, {0.5f, 1}, {0, -28}, {size.x - 60, size.y - 150}, content, 30, kInk, 16);
  k.Button(button, d, {0.5f, 0}, {0, 30}, {190, 80}, sprites::kButtonGreen, sprites::kCheck, 44);
}

// The sign-in question with Yes and No.
void BuildLoginDialog(DialogKit& k) {
  GameObject* d = k.Panel("LoginDialog", {620, 320});
  k.Button("LoginYesButton", d, {0.5f, 0}, {-120, 32}, {190, 84}, sprites::kButtonGreen,
           sprites::kCheck, 46);
  k.Button("LoginNoButton", d, {0.5f, 0}, {120, 32}, {190, 84}, sprites::kButtonRed,
           sprites::kCross, 42);
  k.Label("LoginDialogText", d, {0.5f, 1}, {0, -28}, {560, 170}, "", 30, kInk, 16);
}

// The components the menu's handlers reach on the service object; the other parts add theirs.
void AddServiceComponents(GameObject* services) {
  if (!services->GetComponent<Leaderboard>()) services->AddComponent<Leaderboard>();
  if (!services->GetComponent<AdMobVandrel>()) services->AddComponent<AdMobVandrel>();
  if (!services->GetComponent<AdMobReward>()) services->AddComponent<AdMobReward>();
}

void Bind(Scene& s, ControlButtons* hub) {
  for (const Binding& b : kBindings) {
    GameObject* o = s.Find(b.button);
    auto* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) continue;  // a part not built: the test of the menu's buttons names it
    ControlButtons* target = hub;
    if (b.own) {
      target = o->GetComponent<ControlButtons>();
      if (!target) target = o->AddComponent<ControlButtons>();
    }
    const Handler handler = b.handler;
    button->onClick = [ref = Ref<ControlButtons>(target), handler] {
      if (ControlButtons* c = ref.get()) (c->*handler)();
    };
  }
}

}  // namespace

void BuildMenuDialogs(Scene& scene, MenuParts& parts) {
  GameObject* services = parts.services;
  auto* hub = services->GetComponent<ControlButtons>();
  if (!hub) hub = services->AddComponent<ControlButtons>();
  if (!services->GetComponent<MenuManager>()) services->AddComponent<MenuManager>();
  AddServiceComponents(services);

  DialogKit k(scene, parts);
  BuildMoreMenu(k, settings::Get(scene.services().settings, settings::kProductName));
  BuildDifficultyDialog(k);
  BuildLanguageMenu(k);
  BuildRateDialog(k);
  BuildLoginDialog(k);
  BuildPrivacyScreen(scene, parts);  // over the more menu, under the quit question
  BuildExitDialog(k);
  BuildNotice(k, "TipDialog", "TipText", "BackTipButton", {620, 320}, "");
  k.HideAll();

  // The quit and prize buttons carry their own instances, through which the menu's video reaches
  // it.
  for (const char* name : {"QuitButton", "PrizeWheelButton"}) {
    GameObject* o = scene.Find(name);
    if (o && !o->GetComponent<ControlButtons>()) o->AddComponent<ControlButtons>();
  }
  Bind(scene, hub);
}

std::vector<std::string> MenuButtonNames() {
  std::vector<std::string> names;
  for (const Binding& b : kBindings) names.emplace_back(b.button);
  return names;
}

std::vector<std::string> MissingMenuButtons(const Scene& scene) {
  std::vector<std::string> missing;
  for (const Binding& b : kBindings) {
    GameObject* o = scene.Find(b.button);
    if (!o || !o->GetComponent<Button>()) missing.emplace_back(b.button);
  }
  return missing;
}

}  // namespace pp
