// The guided first flight on Industrial's level 1: three missions (rotate, fly to the pad, land),
// a dialog before each and one at the end, the battery held full, the drone frozen while a dialog
// shows, and the mission names, dialog texts and skip label in the chosen language.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace pp {

class GameObject;

class Tutorial : public Component {
 public:
  void Start() override;   // starts the guided flight, or hides its overlay
  void Update() override;  // the rotate and fly missions' checks

  // Selects the texts for the language code, then writes them to the overlay.
  void SetLanguage(const std::string& lang);
  // Writes the current dialog texts, skip label and mission names to the overlay.
  void UpdateControlsLanguage();
  // Hide one dialog: its background, text, and its button's picture and button.
  void HideDialog1();
  void HideDialog2();
  void HideDialog3();
  void HideDialog4();
  // The right pad's picture with only the yaw cells on.
  void SetRightRotationActive();
  // The left pad's picture with its arrows on.
  void SetLeftAllActive();
  // The right pad's picture with yaw and rotor speed on.
  void SetRightAllActive();
  // The landing mission is done: indicator, drone frozen, last dialog, completion saved.
  void Step3Completed();

  bool checkState = false;
  bool tutCompleted1 = false;
  bool tutCompleted2 = false;
  bool tutCompleted4 = false;    // unused
  std::string currentdroneName;  // unused
  Sprite tuscias;                // indicator of an open mission
  Sprite zalias;                 // indicator of a completed mission
  Ref<GameObject> drone;         // the flown drone, set by the drone manager
  Sprite controlRightAllActive;
  Sprite controlRightRotationActive;
  Sprite controlLeftAllActive;
  std::string mission1Text = "Rotate";
  std::string mission2Text = "Fly";
  std::string mission3Text = "Land";
  std::string tut1Text = "Rotate drone along path arrow with rotate controls.";
  std::string tut2Text =
      "Well done! Control drone direction with control arrows to reach landing point.";
  std::string tut3Text =
      "Well done! Reduce RPM gently to change drone altitude slowly and land safely. Make sure to "
      "keep altitude indicator green.";
  std::string tut4Text = "Well done! Quick tutorial is now completed.";
  std::string skipText = "Skip";
  std::string mission1Text_EN = "Rotate";
  std::string mission2Text_EN = "Fly";
  std::string mission3Text_EN = "Land";
  std::string tut1Text_EN = "Rotate drone along path arrow with rotate controls.";
  std::string tut2Text_EN = "Control drone direction with control arrows to reach landing point.";
  std::string tut3Text_EN = "Reduce RPM gently to change drone altitude slowly and land safely.";
  std::string tut4Text_EN = "Well done! Quick tutorial is now completed.";
  std::string skipText_EN = "Skip";
  std::string mission1Text_RU = "Поворот";
  std::string mission2Text_RU = "Летать";
  std::string mission3Text_RU = "Приземляться";
  std::string skipText_RU = "Пропускать";
  std::string mission1Text_ES = "Girar";
  std::string mission2Text_ES = "Avispado";
  std::string mission3Text_ES = "Terrestre";
  std::string skipText_ES = "Omitir";
  std::string mission1Text_PR = "Rodar";
  std::string mission2Text_PR = "Voar";
  std::string mission3Text_PR = "Descer";
  std::string skipText_PR = "Pular";
  std::string mission1Text_DE = "Drehen";
  std::string mission2Text_DE = "Fliegen";
  std::string mission3Text_DE = "Absteigen";
  std::string skipText_DE = "Auslassen";
  std::string mission1Text_FR = "Tourner";
  std::string mission2Text_FR = "Voler";
  std::string mission3Text_FR = "Descendre";
  std::string skipText_FR = "Passer";

 private:
  void ShowControls();
  void HideControls();
  void SetControls(bool shown);
  void ShowDialog1();
  void ShowDialog2();
  void ShowDialog3();
  void ShowDialog4();
  void SetDialog(int number, bool shown);
  void SetIndicator(int mission, const Sprite& sprite);
  void SetPadPicture(const char* pad, const Sprite& sprite);
  void StopTheDrone();
};

}  // namespace pp
