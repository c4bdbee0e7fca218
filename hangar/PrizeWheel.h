// The prize wheel of the menu: a spin started by the spin button turns "WheelImage" fast, slows it
// down by 0.1 degree per frame every second and stops it; a second after the stop the prize
// dialog shows the amount under the pointer, and that much gold is added to the player's total.
// It sits on "PrizeWheelFonasImage" and finds the wheel's other objects by name. A spin earned by
// a video is paid whatever happens: if the scene ends first, the rest of the spin is run at once
// and its prize credited before the scene goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace pp {

class PrizeWheel : public Component {
 public:
  // The wheel opens for a spin the player has earned: its prize is due from now until paid.
  void OfferSpin();
  // Starts a spin at a random speed and takes the spin button away.
  void ActivateWheel();
  // An earned spin not yet spun, a spin under way, or a stopped wheel whose prize is not yet paid.
  bool PrizeDue() const { return spinOffered_ || wheelRotationActive || showDialog; }
  // Puts the wheel back to its start rotation and makes the spin button interactable again.
  void ResetWheel();
  // The prize of a wheel standing at that angle in degrees: eighths of the turn from 0, sector 8
  // including 360; 99 outside 0..360.
  int PrizeAt(float angle) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;  // pays a prize that is still due

  int prize1Reward = 200;  // gold of sectors 1 to 8
  int prize2Reward = 100;
  int prize3Reward = 400;
  int prize4Reward = 200;
  int prize5Reward = 1000;
  int prize6Reward = 100;
  int prize7Reward = 2000;
  int prize8Reward = 600;
  bool wheelRotationActive = false;
  float wheelRotationAngleActual = 0;   // spin speed, degrees per frame
  float initTime = 0;                   // game clock when the wheel stopped
  float timeToDelay = 1;                // seconds from the stop to the prize dialog
  bool showDialog = false;              // the prize dialog is due
  Quat wheelRotationInitQ{1, 0, 0, 0};  // the wheel's rotation when the scene started

 private:
  void UpdateRewards();    // the sector labels show the amounts
  void ShowPrizeDialog();  // the prize dialog's parts, in order
  void UpdatePrizeText();  // reads the prize under the pointer, shows and credits it
  void FinishSpin();       // the rest of the spin at once, at the last frame's pace

  bool spinOffered_ = false;  // opened for an earned spin that has not started
};

}  // namespace pp
