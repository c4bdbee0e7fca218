// The menu's open-dialog flags and its back key. Each flag records one dialog the back key can
// close (and one the map screens); once a frame a press of the back key becomes the matching
// handler of the ControlButtons on "InternalServices": leave the map screens, close the open
// dialog, or ask whether to quit. When created it also lowers the menu's rendering resolution.
#pragma once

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
