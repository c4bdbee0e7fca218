// The menu's open-dialog flags and its back key. The handlers keep the flags; the back key goes by
// what is on show: a press closes the topmost shown layer of the menu (a dialog, a notice, the
// more menu), then leaves the map screens, and only then asks whether to quit. Layers that must be
// answered (the age question, a first consent answer) ask to quit instead, and the prize wheel
// keeps the key while its prize is due. When created it also lowers the menu's rendering size.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"

namespace pp {

enum class Orientation;

// The rendering size the menu asks for on a display: `change` false leaves the display's own.
struct MenuRenderSize {
  bool change = false;
  int width = 0;
  int height = 0;
};

// The menu's rendering size for a display reporting width x height in that orientation: a
// portrait (or unknown) report is read the other way round; 1280 wide and up is scaled down to
// 1280 wide, 801 to 1279 wide renders at 80 per cent, 800 wide and less keeps its size.
MenuRenderSize MenuRenderSizeFor(int width, int height, Orientation orientation);

class ControlButtons;

// One layer of the menu for the back key: shown while the lead part's component is enabled, and
// the handler of the ControlButtons on "InternalServices" that the back key calls over it.
struct MenuLayer {
  std::string_view object;
  char part;  // 'i' image, 'b' button
  void (ControlButtons::*back)();
};

// The layers the back key knows, topmost first, as the menu's canvases draw them; the last is the
// map screens, under every dialog.
const MenuLayer* MenuLayers(size_t* count);

class MenuManager : public Component {
 public:
  void Awake() override;   // lowers the rendering resolution
  void Update() override;  // the back key

  bool languageDialogActive = false;
  bool levelsDialogActive = false;  // the map screens are shown
  bool settingsDialogActive = false;
  bool rateDialogActive = false;
  bool loginDialogActive = false;
  bool quitDialogActive = false;
  bool difficultyDialogActive = false;
  bool prizeDialogActive = false;

 private:
  void OnBack();
};

}  // namespace pp
