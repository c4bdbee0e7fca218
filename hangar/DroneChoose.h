// The hangar camera of the menu scene: the menu's start-up, the drone carousel with its property
// bars and prices, buying a drone with gold, and the map screens with their checkpoints and the
// daily landing. It also holds the hangar's texts in the seven languages.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace pp {

class GameObject;

class DroneChoose : public Component {
 public:
  void Awake() override;  // the saved language, landscape orientation
  void Start() override;  // the menu's start-up sequence

  // First-run values (only while NotTheFirstTime is 0); the name is historical.
  void SetBatteriesCountOnce();
  // Selects the hangar texts of a language code ("" and "en" English); unknown codes change nothing.
  void SetLanguage(const std::string& lang);

  // Carousel: one drone right or left (never past 7 or 1), then refresh the bars and lock.
  void OnRightButtonClick();
  void OnLeftButtonClick();
  // Bars, price and lock of the drone in view.
  void CheckDroneLock();
  // The bar picture of one property ("Stability", "Speed", "Altitude", "Acceleration") of a drone.
  Sprite GetSprite(int droneNum, const std::string& characterics) const;
  // Shows the unlock button (scale 1) and lock icon.
  void UnHideCostButton();
  // Hides the unlock button (scale 0) and lock icon.
  void HideCostButton();
  // Puts the sound-on icon on the sound button.
  void ActivateSoundOnSprite();
  // Puts the sound-off icon on the sound button.
  void ActivateSoundOffSprite();
  // Shows the quit dialog (without any open-dialog flag).
  void OnExitClick();

  // The price of a drone; 0 outside 1 to 7.
  int GetDroneCost(int droneNum) const;
  // Opens the unlock dialog for the drone in view: the offer, or the refusal when gold is short.
  void OnUnlockClick();
  // Closes the dialog and buys the drone in view, if the gold still covers its price.
  void OnYesClick();
  // Closes the dialog; nothing is saved.
  void OnNoClick();

  // The map screens: each pair shows or hides one map's canvas (City's also saves the drone).
  void ActivateCanvasMovementLeftInd();
  void ActivateCanvasMovementRightInd();
  void ActivateCanvasMovementLeftMount();
  void ActivateCanvasMovementRightMount();
  void ActivateCanvasMovementLeft();
  void ActivateCanvasMovementRight();
  void ActivateCanvasMovementLeftHavana();
  void ActivateCanvasMovementRightHavana();
  // Lock overlay or level controls, by the saved screen's map flag.
  void CheckMapLocked();
  // Marks one checkpoint of the shown map as chosen, every other as not, and labels it.
  void ShowCheckPointOnMap(int checkPointNum);
  // Next checkpoint, up to the highest one open without a gap.
  void OnNextCheckPointClick();
  // Previous checkpoint, down to 1.
  void OnPreviousCheckPointClick();
  // A tap on checkpoint n's marker: chosen when the arrows could step to it, else nothing.
  void OnCheckPointMarkerClick(int n);
  // The checkpoint shown as chosen.
  int GetCheckpointCurrent() const { return checkPointCurrent; }
  // The highest checkpoint of the shown map reachable from 1 without a closed one.
  int GetMaxCheckPointUnlocked() const;
  // The daily landing: a random map and level, saved and shown.
  void GetRandomLevel();

  // The hangar's texts in the current language.
  std::string notEnoughtGoldMessage = "You do not have enought gold to unlock this drone.";
  std::string levelText = "Level";
  std::string goldText = "gold";
  std::string unlockText = "Unlock";
  std::string forText = "for";
  std::string newMapText = "New Map unlocked!";
  std::string newDailyText = "Daily landing is now available!";

  std::string notEnoughtGoldMessage_EN = "You do not have enought gold to unlock this drone.";
  std::string levelText_EN = "Level";
  std::string goldText_EN = "gold";
  std::string unlockText_EN = "Unlock";
  std::string forText_EN = "for";
  std::string newMapText_EN = "New Map unlocked!";
  std::string newDailyText_EN = "Daily landing is now available!";

  std::string notEnoughtGoldMessage_LT = "Jūs neturite pakankamai aukso atrakinti dronui.";
  std::string levelText_LT = "Lygis";
  std::string goldText_LT = "aukso";
  std::string unlockText_LT = "Atrakinti";
  std::string forText_LT = "už";
  std::string newMapText_LT = "Naujas žemėlapis atrakintas!";
  std::string newDailyText_LT = "Nauja rungtis pridėta!";

  std::string notEnoughtGoldMessage_RU = "У вас нет достаточно золота, чтобы открыть дрон.";
  std::string levelText_RU = "Уровень";
  std::string goldText_RU = "золото";
  std::string unlockText_RU = "Открыть";
  std::string forText_RU = "за";
  std::string newMapText_RU = "Новая карта разблокирована!";
  std::string newDailyText_RU = "Ежедневно посадки теперь доступен!";

  std::string notEnoughtGoldMessage_ES = "No tienes suficiente oro para desbloquear este drone. ";  // ends in a space
  std::string levelText_ES = "Nivel";
  std::string goldText_ES = "oro";
  std::string unlockText_ES = "Desbloquear";
  std::string forText_ES = "para";
  std::string newMapText_ES = "¡Nuevo mapa desbloqueado!";
  std::string newDailyText_ES = "El aterrizaje diario ya está disponible!";

  std::string notEnoughtGoldMessage_PR = "Você não tem ouro suficiente para desbloquear este drone.";
  std::string levelText_PR = "Nível";
  std::string goldText_PR = "ouro";
  std::string unlockText_PR = "Desbloquear";
  std::string forText_PR = "por";
  std::string newMapText_PR = "Novo mapa desbloqueado!";
  std::string newDailyText_PR = "A aterragem diária está agora disponível!";

  std::string notEnoughtGoldMessage_DE = "Sie haben nicht genug Gold, um diese Drohne freizuschalten.";
  std::string levelText_DE = "Level";
  std::string goldText_DE = "Gold";
  std::string unlockText_DE = "Entsperren";
  std::string forText_DE = "für";
  std::string newMapText_DE = "Neue Karte freigeschaltet!";
  std::string newDailyText_DE = "Tägliche Landung ist jetzt verfügbar!";

  // The French message and new-map text keep no-break spaces between their words.
  std::string notEnoughtGoldMessage_FR =
      "Vous\u00A0n’avez\u00A0pas\u00A0assez\u00A0d’or\u00A0pour\u00A0débloquer\u00A0ce\u00A0drone.";
  std::string levelText_FR = "Niveau";
  std::string goldText_FR = "Or";
  std::string unlockText_FR = "Déverrouiller";
  std::string forText_FR = "pour";
  std::string newMapText_FR = "Nouvelle\u00A0carte\u00A0débloqué!";
  std::string newDailyText_FR = "L'atterrissage quotidien est maintenant disponible!";

  int currentDronePos = 1;  // the drone in view, 1 to 7

  int drone1Cost = 0;  // drone 1 is never sold
  int drone2Cost = 4000;
  int drone3Cost = 9000;
  int drone4Cost = 13000;
  int drone5Cost = 25000;
  int drone6Cost = 50000;
  int drone7Cost = 100000;

  int drone1Stability = 2;
  int drone2Stability = 2;
  int drone3Stability = 2;
  int drone4Stability = 3;
  int drone5Stability = 4;
  int drone6Stability = 5;
  int drone7Stability = 6;

  int drone1Speed = 2;
  int drone2Speed = 2;
  int drone3Speed = 2;
  int drone4Speed = 2;
  int drone5Speed = 3;
  int drone6Speed = 6;
  int drone7Speed = 6;

  int drone1Altitude = 2;
  int drone2Altitude = 1;
  int drone3Altitude = 3;
  int drone4Altitude = 4;
  int drone5Altitude = 3;
  int drone6Altitude = 5;
  int drone7Altitude = 6;

  int drone1Acceleration = 1;
  int drone2Acceleration = 2;
  int drone3Acceleration = 2;
  int drone4Acceleration = 4;
  int drone5Acceleration = 4;
  int drone6Acceleration = 5;
  int drone7Acceleration = 6;

  Sprite propertiesI;  // bar pictures for levels 1 to 6, set by the scene builder
  Sprite propertiesII;
  Sprite propertiesIII;
  Sprite propertiesIV;
  Sprite propertiesV;
  Sprite propertiesVI;
  Sprite soundOn;
  Sprite soundOff;
  Sprite checkPointEnabled;
  Sprite checkPointDisabled;
  int checkPointCountCity = 20;
  int checkPointCountMountains = 20;
  int checkPointCountIndustrial = 20;
  int checkPointCountHavana = 20;
  int checkPointCurrent = 1;  // the checkpoint chosen on the map screen

 private:
  void UnlockDrone(int droneNum);
  void RestoreMapScreen(int screen);
  void ShowDifficulty(int difficulty);
  void ShowDailyTips();
  void ReportAchievements();
  void CloseUnlockDialog();
  void MoveCamera(float units);
  void SetCanvas(const char* name, bool on);
  int DroneValue(int droneNum, const std::string& characterics) const;
  void ShowCheckPoint(const std::string& levelKey);
  void SetGoldLabel();

  int levelShown_ = 1;  // the number on the map screen's level label, as the scene builds it
};

}  // namespace pp
