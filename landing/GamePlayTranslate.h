// Puts the map scenes' language-dependent texts in place when a map scene starts: the end-of-game
// texts (Havana only), the quit question, the crash message, the tutorial's skip and next labels,
// and the landing screen's headings and video caption.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pp {

class GamePlayTranslate : public Component {
 public:
  GamePlayTranslate();

  // Saves the code, takes its texts ("" and "en": English; an unknown code keeps the current
  // ones) and writes them into the screens.
  void SetLanguage(const std::string& lang);
  // Writes the current texts into the screens' text objects that exist, with the three screen
  // cameras switched on for the look-up and off afterwards.
  void UpdateControlsLanguage();

  void Start() override;

  Ref<GameObject> cameraLanding;
  Ref<GameObject> cameraPause;
  Ref<GameObject> cameraCrash;

  std::string congratsText;
  std::string congratsHeaderText;
  std::string exitMessage;
  std::string crashMessageText;
  std::string skipText;
  std::string gotItText;

  std::string congratsText_EN;
  std::string congratsHeaderText_EN;
  std::string exitMessage_EN;
  std::string crashMessageText_EN;
  std::string skipText_EN;
  std::string gotItText_EN;

  std::string congratsText_LT;
  std::string congratsHeaderText_LT;
  std::string exitMessage_LT;
  std::string crashMessageText_LT;
  std::string skipText_LT;
  std::string gotItText_LT;

  std::string congratsText_RU;
  std::string congratsHeaderText_RU;
  std::string exitMessage_RU;
  std::string crashMessageText_RU;
  std::string skipText_RU;
  std::string gotItText_RU;

  std::string congratsText_ES;
  std::string congratsHeaderText_ES;
  std::string exitMessage_ES;
  std::string crashMessageText_ES;
  std::string skipText_ES;
  std::string gotItText_ES;

  std::string congratsText_PR;
  std::string congratsHeaderText_PR;
  std::string exitMessage_PR;
  std::string crashMessageText_PR;
  std::string skipText_PR;
  std::string gotItText_PR;

  std::string congratsText_DE;
  std::string congratsHeaderText_DE;
  std::string exitMessage_DE;
  std::string crashMessageText_DE;
  std::string skipText_DE;
  std::string gotItText_DE;

  std::string congratsText_FR;
  std::string congratsHeaderText_FR;
  std::string exitMessage_FR;
  std::string crashMessageText_FR;
  std::string skipText_FR;
  std::string gotItText_FR;

  // The landing screen's three headings and the double claim's caption, current language first,
  // then one block per language in the same order as above.
  std::string landingHeaderText;
  std::string preciseHeaderText;
  std::string fastHeaderText;
  std::string watchVideoText;

  std::string landingHeaderText_EN;
  std::string preciseHeaderText_EN;
  std::string fastHeaderText_EN;
  std::string watchVideoText_EN;

  std::string landingHeaderText_LT;
  std::string preciseHeaderText_LT;
  std::string fastHeaderText_LT;
  std::string watchVideoText_LT;

  std::string landingHeaderText_RU;
  std::string preciseHeaderText_RU;
  std::string fastHeaderText_RU;
  std::string watchVideoText_RU;

  std::string landingHeaderText_ES;
  std::string preciseHeaderText_ES;
  std::string fastHeaderText_ES;
  std::string watchVideoText_ES;

  std::string landingHeaderText_PR;
  std::string preciseHeaderText_PR;
  std::string fastHeaderText_PR;
  std::string watchVideoText_PR;

  std::string landingHeaderText_DE;
  std::string preciseHeaderText_DE;
  std::string fastHeaderText_DE;
  std::string watchVideoText_DE;

  std::string landingHeaderText_FR;
  std::string preciseHeaderText_FR;
  std::string fastHeaderText_FR;
  std::string watchVideoText_FR;
};

}  // namespace pp
