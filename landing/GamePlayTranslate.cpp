/*
 * Copies the ten texts of the chosen language from per-language string members into the
 * current-text members, and from there into the scene's Text components. Tables of member pointers
 * tie these together by position: one index means the same text in kCurrent, in a language's row
 * and in kObjects. The constructor fills the language members and makes English current; Start
 * passes the saved code to SetLanguage, which stores it, copies the matching row and refreshes the
 * screens. UpdateControlsLanguage can also be called alone, since it works from the current texts
 * and the saved screen number.
 */
#include "landing/GamePlayTranslate.h"

#include <array>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

using Field = std::string GamePlayTranslate::*;
using G = GamePlayTranslate;
// A new text needs an entry at the same index in every table below. A shorter list would still
// compile and leave null member pointers or empty names at its end.
constexpr size_t kTexts = 10;  // the six of the screens, then the landing screen's four

// One row of the language table. The fields are pointers to members and not copies, so a row reads
// whatever the component's strings hold at the moment SetLanguage runs.
struct Language {
  std::string_view code;
  std::array<Field, kTexts> texts;
};

// Destinations of the copy. Index 2, for example, is exitMessage here, exitMessage_ES in the "es"
// row and "UnlockText" in kObjects.
constexpr std::array<Field, kTexts> kCurrent = {
    &G::congratsText,   &G::congratsHeaderText, &G::exitMessage,       &G::crashMessageText,
    &G::skipText,       &G::gotItText,          &G::landingHeaderText, &G::preciseHeaderText,
    &G::fastHeaderText, &G::watchVideoText};

// Pastes the suffix onto ten member names in kCurrent's order. A language can be listed only when
// all ten members with its suffix exist; a missing one stops the build.
#define PP_BLOCK(code, S)                                                                          \
  Language {                                                                                       \
    code, {                                                                                        \
      &G::congratsText##S, &G::congratsHeaderText##S, &G::exitMessage##S, &G::crashMessageText##S, \
          &G::skipText##S, &G::gotItText##S, &G::landingHeaderText##S, &G::preciseHeaderText##S,   \
          &G::fastHeaderText##S, &G::watchVideoText##S                                             \
    }                                                                                              \
  }

// Row 0 has to stay the default language, because the constructor copies from it by index. The
// first two rows share the English members, so both codes give the same texts.
const std::array<Language, 8> kLanguages = {
    PP_BLOCK("", _EN),   PP_BLOCK("en", _EN), PP_BLOCK("lt", _LT), PP_BLOCK("ru", _RU),
    PP_BLOCK("es", _ES), PP_BLOCK("pr", _PR), PP_BLOCK("de", _DE), PP_BLOCK("fr", _FR)};

#undef PP_BLOCK

// Where each current text goes; the first two only on Havana's end-of-game screen.
constexpr std::array<std::string_view, kTexts> kObjects = {
    "TheEndText",           "TheEndHeader",          "UnlockText",        "MessageCrash",
    "ButtonHelperTextSkip", "ButtonHelperTextGotIt", "LandingHeaderText", "PreciseHeaderText",
    "FastHeaderText",       "TextClaimDoubleAd"};

// Does nothing when the reference yields no object, so a scene lacking one of the cameras still
// gets the rest of its texts.
void SetActiveIf(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

// The current members are declared ahead of their language versions, and members are initialized
// in declaration order, so they cannot be set from those versions in this list. The body copies
// them once all strings exist.
GamePlayTranslate::GamePlayTranslate()
    : congratsText_EN(
          "You have made it! You have completed all game levels. Thank you for playing! Please "
          "rate our game and please visit us on Facebook to stay up to date."),
      congratsHeaderText_EN("Congratulations!"),
      exitMessage_EN("Quit to main menu?"),
      crashMessageText_EN("Drone has crashed!"),
      skipText_EN("SKIP"),
      gotItText_EN("NEXT"),
      congratsText_LT(
          "Jums pavyko! Jūs perėjote visą žaidimą. Ačiū, kad žaidėte. Prašome įvertinti žaidimą "
          "ir apsilankyti mūsų Facebooke."),
      congratsHeaderText_LT("Sveikiname!"),
      exitMessage_LT("Ar jūs tikrai norite išeiti?"),
      crashMessageText_LT("Dronas sudužo!"),
      skipText_LT("PRALEISTI"),
      gotItText_LT("SEKANTIS"),
      congratsText_RU(
          "Вы сделали это! Вы закончили игру. Спасибо, что играли.  Если можете оцените игру и "
          "посетите нас на Facebook."),  // two spaces after the third sentence, as written
      congratsHeaderText_RU("Поздравляем!"),
      exitMessage_RU("Вы уверены, что хотите выйти?"),
      crashMessageText_RU("Дрон разбился!"),
      skipText_RU("ПРОПУСТИТЬ"),
      gotItText_RU("СЛЕДУЮЩИЙ"),
      congratsText_ES(
          "¡Lo has logrado! Has completado todos los niveles ¡Gracias por jugar! Por favor, "
          "califica nuestro juego y visítanos en Facebook para mantenerte al día "),
      congratsHeaderText_ES("¡Felicitaciones!"),
      exitMessage_ES("¿Seguro que quieres regresar al menu prinicipal?"),
      crashMessageText_ES("¡El drone ha chocado!"),
      skipText_ES("SALTAR"),
      gotItText_ES("PRÓXIMO"),
      congratsText_PR(
          "Você conseguiu! Você terminou todos os níveis do jogo. Obrigado por jogar! Por favor "
          "avalie nosso jogo e nos visite no Facebook para saber das novidades."),
      congratsHeaderText_PR("Parabéns!"),
      exitMessage_PR("Tem certeza de que quer voltar para o menu inicial?"),
      crashMessageText_PR("Seu drone bateu!"),
      skipText_PR("PULAR"),
      gotItText_PR("PRÓXIMO"),
      congratsText_DE(
          "Sie haben es geschafft! Sie haben alle Spielebenen abgeschlossen. Danke das Sie "
          "gespielt "
          "haben! Bitte bewerten Sie unser Spiel und besuchen Sie uns auf Facebook, um auf dem "
          "Laufenden zu bleiben."),
      congratsHeaderText_DE("Herzliche Glückwünsche!"),
      exitMessage_DE("Sind Sie sicher, dass Sie das Hauptmenü verlassen möchten?"),
      crashMessageText_DE("Die Drohne ist abgestürzt!"),
      skipText_DE("ÜBERSPRINGEN"),
      gotItText_DE("WEITER"),
      // French: no-break spaces throughout, ordinary ones only where a line may break.
      congratsText_FR(
          "vous avez réussi!\u00A0Vous\u00A0avez\u00A0terminé\u00A0tous les\u00A0niveaux\u00A0du"
          "\u00A0jeu.\u00A0Je\u00A0vous\u00A0remercie\u00A0pour\u00A0lalecture\u00A0!\u00A0"
          "Veuillez\u00A0évaluer\u00A0notre\u00A0jeu\u00A0et\u00A0s\u2019il vous plaît\u00A0"
          "visitez-nous\u00A0sur\u00A0Facebook\u00A0pour\u00A0rester\u00A0à\u00A0jour."),
      congratsHeaderText_FR("Félicitations\u00A0!"),
      exitMessage_FR(
          "Êtes-vous\u00A0sûr\u00A0de\u00A0que vouloir\u00A0quitter\u00A0au\u00A0menu\u00A0"
          "principal\u00A0?"),
      crashMessageText_FR("Drone\u00A0s\u2019est écrasé\u00A0!"),
      skipText_FR("SAUTER"),
      gotItText_FR("PROCHAINE"),
      landingHeaderText_EN("Landing"),
      preciseHeaderText_EN("Precise"),
      fastHeaderText_EN("Fast"),
      watchVideoText_EN("Watch a video"),
      landingHeaderText_LT("Nusileidimas"),
      preciseHeaderText_LT("Tikslus"),
      fastHeaderText_LT("Greitas"),
      watchVideoText_LT("Žiūrėti vaizdo įrašą"),
      landingHeaderText_RU("Посадка"),
      preciseHeaderText_RU("Точно"),
      fastHeaderText_RU("Быстро"),
      watchVideoText_RU("Смотреть видео"),
      landingHeaderText_ES("Aterrizaje"),
      preciseHeaderText_ES("Preciso"),
      fastHeaderText_ES("Rápido"),
      watchVideoText_ES("Ver un video"),
      landingHeaderText_PR("Pouso"),
      preciseHeaderText_PR("Preciso"),
      fastHeaderText_PR("Rápido"),
      watchVideoText_PR("Assistir a um vídeo"),
      landingHeaderText_DE("Landung"),
      preciseHeaderText_DE("Präzise"),
      fastHeaderText_DE("Schnell"),
      watchVideoText_DE("Video ansehen"),
      landingHeaderText_FR("Atterrissage"),
      preciseHeaderText_FR("Précis"),
      fastHeaderText_FR("Rapide"),
      watchVideoText_FR("Regarder une vidéo") {
  // Gives the current texts a value before Start has read the saved code. They also remain in use
  // when that code matches no row.
  for (size_t i = 0; i < kTexts; ++i) this->*kCurrent[i] = this->*kLanguages[0].texts[i];
}

// Going through SetLanguage writes the code just read back to the store and refreshes the screens
// even when the code is unknown.
void GamePlayTranslate::Start() { SetLanguage(services().store->GetString(keys::kLanguage)); }

// Codes are compared exactly, including case: "de" selects German, while "DE" is saved but matches
// no row and leaves the current texts alone.
void GamePlayTranslate::SetLanguage(const std::string& lang) {
  services().store->SetString(keys::kLanguage, lang);  // unknown codes too, unchanged
  for (const Language& language : kLanguages) {
    if (language.code != lang) continue;
    // The strings are copied, so the language's own members stay intact for a later switch back.
    for (size_t i = 0; i < kTexts; ++i) this->*kCurrent[i] = this->*language.texts[i];
    break;
  }
  // Runs whether or not a row matched, so the screens show the current texts after every call.
  UpdateControlsLanguage();
}

// Leaves the three cameras off whatever their state was before, so it belongs ahead of the moment
// one of these screens is shown.
void GamePlayTranslate::UpdateControlsLanguage() {
  // The screens' texts sit under their cameras, and only active objects can be found.
  SetActiveIf(cameraCrash, true);
  SetActiveIf(cameraLanding, true);
  SetActiveIf(cameraPause, true);
  // The end-of-game screen belongs to Havana, the map whose last level ends the game. On the other
  // maps the loop starts at index 2 and passes over congratsText and congratsHeaderText.
  const bool havana = services().store->GetInt(keys::kCurrentScreen) == ScreenOf(Map::Havana);
  for (size_t i = havana ? 0 : 2; i < kTexts; ++i) {
    // A name that is not found, or an object without a Text, is skipped and the loop goes on with
    // the next one.
    if (GameObject* o = scene().Find(kObjects[i])) {
      if (Text* text = o->GetComponent<Text>()) text->SetText(this->*kCurrent[i]);
    }
  }
  // The cameras go off only after the last look-up; done earlier, Find would miss the texts below
  // them.
  SetActiveIf(cameraCrash, false);
  SetActiveIf(cameraLanding, false);
  SetActiveIf(cameraPause, false);
}

}  // namespace pp
