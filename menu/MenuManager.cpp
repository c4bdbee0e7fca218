#include "menu/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "menu/ControlButtons.h"

namespace pp {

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
  if (levelsDialogActive) {
    buttons->OnBackToDroneClick();
    return;
  }
  if (!languageDialogActive && !settingsDialogActive && !rateDialogActive && !loginDialogActive &&
      !quitDialogActive && !difficultyDialogActive && !prizeDialogActive) {
    buttons->ShowExitDialog();
    return;
  }
  if (languageDialogActive) {
    buttons->OnLanguageBackClick();
    return;
  }
  if (difficultyDialogActive) {
    buttons->OnDifficultyBackClick();
    return;
  }
  if (prizeDialogActive) {
    buttons->HideWheelDialog();
    return;
  }
  if (quitDialogActive) {
    buttons->OnExitNoClick();
    return;
  }
  // The more menu, the rate dialog and the sign-in dialog close together.
  const bool settings = settingsDialogActive;
  const bool rate = rateDialogActive;
  const bool login = loginDialogActive;
  if (settings) buttons->OnMoreMenuBackClick();
  if (rate) buttons->OnRateNoClick();
  if (login) buttons->OnLoginNoClick();
}

}  // namespace pp
