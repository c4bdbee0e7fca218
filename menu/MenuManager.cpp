#include "menu/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/ControlButtons.h"

namespace pp {
namespace {

// Topmost first: the dialog canvas draws later parts on top, and its dialogs lie over the screens.
constexpr MenuLayer kLayers[] = {
    {"TipDialog", 'i', &ControlButtons::OnTipBackClick},  // a locked drone or map
    {"ExitDialog", 'i', &ControlButtons::OnExitNoClick},
    {"AdWarningDialog", 'i', &ControlButtons::OnAdWarningBackClick},
    {"LoginDialog", 'i', &ControlButtons::OnLoginNoClick},
    {"RateDialog", 'i', &ControlButtons::OnRateLaterClick},  // asked again another time
    {"LanguageMenu", 'i', &ControlButtons::OnLanguageBackClick},
    {"DifficultyDialog", 'i', &ControlButtons::OnDifficultyBackClick},
    {"MoreMenu", 'i', &ControlButtons::OnMoreMenuBackClick},
    {"EuConsentDialog", 'i', &ControlButtons::OnEuConsentBackClick},  // a first answer is owed
    {"DialogInvalidYear", 'i', &ControlButtons::HideInvalidYear},
    {"AgeDialog", 'i', &ControlButtons::ShowExitDialog},              // must be answered
    {"PrizeWheelFonasImage", 'i', &ControlButtons::HideWheelDialog},  // kept while a prize is due
    {"YNDialog", 'i', &ControlButtons::OnUnlockNoClick},  // unlock, no gold, service notice
    {"BackToDroneButton", 'b', &ControlButtons::OnBackToDroneClick},  // the map screens
};

bool LayerShown(const Scene& scene, const MenuLayer& layer) {
  GameObject* o = scene.Find(layer.object);
  if (!o) return false;
  if (layer.part == 'b') {
    const Button* b = o->GetComponent<Button>();
    return b && b->enabled();
  }
  const Image* image = o->GetComponent<Image>();
  return image && image->enabled();
}

}  // namespace

const MenuLayer* MenuLayers(size_t* count) {
  *count = sizeof kLayers / sizeof kLayers[0];
  return kLayers;
}

MenuRenderSize MenuRenderSizeFor(int width, int height, Orientation orientation) {
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  if (orientation != Orientation::LandscapeLeft && orientation != Orientation::LandscapeRight) {
    const float t = w;  // a portrait report: the long side is the width all the same
    w = h;
    h = t;
  }
  MenuRenderSize size;
  if (w >= 1280.0f) {
    const float f = w / 1280.0f;
    w = w / f;
    h = h / f;
  } else if (w > 800.0f) {
    w = w * 0.8f;
    h = h * 0.8f;
  } else {
    return size;  // small displays render at their own size
  }
  size.change = true;
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(h);
  return size;
}

void MenuManager::Awake() {
  Display* display = services().display;
  if (!display) return;
  const MenuRenderSize size =
      MenuRenderSizeFor(display->width, display->height, display->orientation);
  if (size.change) display->SetRenderResolution(size.width, size.height);
}

void MenuManager::Update() {
  const Input* input = services().input;
  if (input && input->backPressed()) OnBack();
}

void MenuManager::OnBack() {
  GameObject* hub = scene().Find("InternalServices");
  ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
  if (!buttons) return;
  size_t count = 0;
  const MenuLayer* layers = MenuLayers(&count);
  for (size_t i = 0; i < count; ++i) {
    if (!LayerShown(scene(), layers[i])) continue;
    (buttons->*layers[i].back)();  // the topmost shown layer takes the key, whatever it does
    return;
  }
  buttons->ShowExitDialog();  // nothing open, on the drone screen
}

}  // namespace pp
