// The click handlers of a map scene's gameplay screens: the quit question, the restart and menu
// buttons, the tip dialog, the first flight's dialogs and the claim buttons; and the landing
// screen's claim and leave states.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class Controls : public Component {
 public:
  // Leaves to the menu (scene 0), keeping the saved screen as it was.
  void OnQuitYesClick();
  // Resumes the flown drone after the quit question.
  void OnQuitNoClick();
  // Reloads the map scene of the saved screen; nothing on a non-map screen.
  void OnRestartClick();
  // Flies the same level again. After a landing scored in this scene, that is the level landed,
  // on its map (also after a map's last level, which moved the saved screen on to the next map);
  // otherwise the saved map's current level lowered by one (not below 1). Then reloads that map.
  void OnRestartSuccessClick();
  // Shows the tip dialog.
  void OnTipClick();
  // Hides the tip dialog.
  void OnTipBackClick();
  // The first flight's dialog buttons: each frees the drone, hides its dialog and switches on
  // the next control groups.
  void OnClickTut1();  // yaw
  void OnClickTut2();  // movement and yaw
  void OnClickTut3();  // movement, yaw and rotor speed
  // The last dialog: saves the first flight as done and flies the map again.
  void OnClickTut4();
  // Skips the first flight: saved as done, the map's level stays 1 and the map reloads.
  void OnClickSkip();
  // Landing screen to its claim state: claim buttons on, the leave buttons off.
  void HideSuccessButtons();
  // Landing screen to its leave state: this level again, the next level and the menu on, claim
  // buttons off. On the end-of-game screen only this level again: there is no next level, and
  // the end screen has its own home button.
  void ShowSuccessButtons();
  // Adds the landing's points to the gold once, then the leave state.
  void OnClickClaim();
  // Shows the rewarded video; the reward itself doubles and saves the points.
  void OnClickClaimDouble();

 private:
  void SetSuccessButtons(bool leaveState);
  void SetTipDialog(bool shown);
  void ResumeTheDrone();
};

}  // namespace pp
