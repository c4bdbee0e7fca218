/*
 * Keeps the hangar menu's fixed texts in its languages and switches the scene from one to another.
 * Start reads the saved code and hands it to SetLanguage, which saves it, finds its row in
 * kLanguages and copies that language's texts into the object's current-text strings.
 * UpdateControlsLanguage then writes those strings into the scene's labels, so it has to run after
 * the copy. The same code goes on to MenuOwnTexts and to the camera's DroneChoose, which handle
 * their own texts. The current texts, the per-language tables and the loops that join them are
 * matched by position alone.
 */
#include "hangar/MenuTranslate.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "hangar/MenuOwnTexts.h"
#include "state/Keys.h"

namespace pp {

// The texts by language. In the French ones some gaps are no-break spaces (\u00a0), where a line
// must not break.
const std::string_view MenuTranslate::ageQuestionText_EN = "WHICH YEAR WERE YOU BORN IN?";
// The string_view constants point at string literals, which live as long as the program, so
// nothing here owns or frees memory. SetLanguage copies the characters into std::string members,
// which is why changing language never touches these constants.
const std::string_view MenuTranslate::confirmText_EN = "Confirm";
// Goes to the label named Placeholder, so it is a hint about what to type and not a message about
// what was typed; the answer to a bad entry is the separate invalidYearText.
const std::string_view MenuTranslate::enterYearText_EN = "Enter year...";
const std::string_view MenuTranslate::invalidYearText_EN = "Invalid year.";
const std::string_view MenuTranslate::euConsentQuestion1Text_EN =
    "We care about your privacy and data security. We keep this game free by showing ads.";
const std::string_view MenuTranslate::euConsentQuestion2Text_EN =
    "Can we continue to use your data to tailor ads for you?";
// Adjacent literals are joined with nothing between them, so the gap at a split has to stand
// inside the quotes: "collect " and "data" give "collect data". The text also promises that the
// choice can be changed later. MenuOwnTexts::kChangeConsent captions the entry that asks the
// question again, so the promise and that entry belong together.
const std::string_view MenuTranslate::euConsentQuestion3Text_EN =
    "You can change your choice anytime for this game in app settings. Our partners will collect "
    "data and use unique identifier on your device to show you ads.";
const std::string_view MenuTranslate::euConsentYesText_EN = "Yes, continue to see relevant ads";
const std::string_view MenuTranslate::euConsentNoText_EN = "No, see ads that are less relevant";
const std::string_view MenuTranslate::ageQuestionText_RU = "В КАКОМ ГОДУ ВЫ РОДИЛИСЬ?";
// A string_view counts bytes, not letters. In UTF-8 a Cyrillic letter takes two, so this word of
// 11 letters has a size of 22. Code that cuts or measures these texts by size() would split
// letters or misjudge their width.
const std::string_view MenuTranslate::confirmText_RU = "подтвердить";
const std::string_view MenuTranslate::enterYearText_RU = "Введите год...";
const std::string_view MenuTranslate::invalidYearText_RU = "Неверный год";
const std::string_view MenuTranslate::euConsentQuestion1Text_RU =
    "Мы заботимся о вашей конфиденциальности и безопасности данных.Мы держим эту игру бесплатно, "
    "показывая рекламу.";
const std::string_view MenuTranslate::euConsentQuestion2Text_RU =
    "Можем ли мы продолжать использовать ваши данные для адаптации рекламы для вас?";
const std::string_view MenuTranslate::euConsentQuestion3Text_RU =
    "Вы можете изменить свой выбор в любое время для этой игры в настройках приложения. Наши "
    "партнеры будут собирать данные и использовать уникальный идентификатор на вашем устройстве, "
    "чтобы показывать вам рекламу.";
const std::string_view MenuTranslate::euConsentYesText_RU =
    "Да, продолжать видеть соответствующую рекламу";
const std::string_view MenuTranslate::euConsentNoText_RU =
    "Нет, смотрите менее соответствующую рекламу";
const std::string_view MenuTranslate::ageQuestionText_ES = "¿EN QUÉ AÑO NACISTE?";
const std::string_view MenuTranslate::confirmText_ES = "Confirmar";
const std::string_view MenuTranslate::enterYearText_ES = "Ingrese año ...";
const std::string_view MenuTranslate::invalidYearText_ES = "Año no válido.";
const std::string_view MenuTranslate::euConsentQuestion1Text_ES =
    "Nos preocupamos por su privacidad y seguridad de datos.Mantenemos este juego gratis mostrando "
    "publicidad.";
const std::string_view MenuTranslate::euConsentQuestion2Text_ES =
    "¿Podemos seguir usando sus datos para personalizar la publicidad para usted?";
const std::string_view MenuTranslate::euConsentQuestion3Text_ES =
    "Puedes cambiar tu elección en cualquier momento para este juego en la configuración de la "
    "aplicación. Nuestros socios recopilarán datos y utilizarán un identificador único en su "
    "dispositivo para mostrarle publicidad.";
const std::string_view MenuTranslate::euConsentYesText_ES =
    "Sí, continúe viendo publicidad relevante";
const std::string_view MenuTranslate::euConsentNoText_ES =
    "No, vea anuncios que son menos relevantes";
// The Portuguese block. Its suffix follows the game's own code "pr", which is also the code in
// kLanguages; "pt" would match no row there.
const std::string_view MenuTranslate::ageQuestionText_PR = "EM QUE ANO VOCÊ NASCEU?";
const std::string_view MenuTranslate::confirmText_PR = "Confirme";
const std::string_view MenuTranslate::enterYearText_PR = "Digite o ano ...";
const std::string_view MenuTranslate::invalidYearText_PR = "Ano inválido.";
const std::string_view MenuTranslate::euConsentQuestion1Text_PR =
    "Preocupamo-nos com a sua privacidade e segurança de dados.Mantemos este jogo livre, mostrando "
    "publicidade.";
const std::string_view MenuTranslate::euConsentQuestion2Text_PR =
    "Podemos continuar usando seus dados para personalizar a publicidade para você?";
const std::string_view MenuTranslate::euConsentQuestion3Text_PR =
    "Você pode alterar sua escolha a qualquer momento para este jogo nas configurações do "
    "aplicativo.Nossos parceiros coletarão dados e usarão um identificador exclusivo no seu "
    "dispositivo para mostrar publicidade.";
const std::string_view MenuTranslate::euConsentYesText_PR =
    "Sim, continue vendo publicidade relevante";
const std::string_view MenuTranslate::euConsentNoText_PR = "Não, veja anúncios menos relevantes";
const std::string_view MenuTranslate::ageQuestionText_DE = "IN WELCHEM JAHR WURDEST DU GEBOREN?";
const std::string_view MenuTranslate::confirmText_DE = "Bestätigen";
const std::string_view MenuTranslate::enterYearText_DE = "Jahr eingeben ...";
const std::string_view MenuTranslate::invalidYearText_DE = "Ungültiges Jahr";
const std::string_view MenuTranslate::euConsentQuestion1Text_DE =
    "Wir kümmern uns um Ihre Privatsphäre und Datensicherheit.Wir halten dieses Spiel frei, indem "
    "wir Werbung zeigen.";
const std::string_view MenuTranslate::euConsentQuestion2Text_DE =
    "Können wir Ihre Daten weiterhin verwenden, um Werbung für Sie maßzuschneidern?";
const std::string_view MenuTranslate::euConsentQuestion3Text_DE =
    "Sie können Ihre Auswahl für dieses Spiel jederzeit in den App-Einstellungen ändern. Unsere "
    "Partner sammeln Daten und verwenden eine eindeutige Kennung auf Ihrem Gerät, um Ihnen Werbung "
    "anzuzeigen.";
const std::string_view MenuTranslate::euConsentYesText_DE = "Ja, weiterhin relevante Werbung sehen";
const std::string_view MenuTranslate::euConsentNoText_DE =
    "Nein, sehen Sie weniger relevante Werbung";
const std::string_view MenuTranslate::ageQuestionText_FR = "EN QUELLE ANNÉE ÊTES-VOUS NÉ?";
const std::string_view MenuTranslate::confirmText_FR = "Confirmer";
const std::string_view MenuTranslate::enterYearText_FR = "Entrez l'année ...";
const std::string_view MenuTranslate::invalidYearText_FR = "Année invalide.";
const std::string_view MenuTranslate::euConsentQuestion1Text_FR =
    "Nous nous soucions de votre confidentialité et de la sécurité de vos données.Nous gardons ce "
    "jeu gratuit en affichant des publicités.";
const std::string_view MenuTranslate::euConsentQuestion2Text_FR =
    "Pouvons-nous continuer à utiliser vos données pour personnaliser la publicité à votre place?";
const std::string_view MenuTranslate::euConsentQuestion3Text_FR =
    "Vous pouvez modifier votre choix à tout moment pour ce jeu dans les paramètres de "
    "l'application. Nos partenaires collecteront des données et utiliseront un identifiant unique "
    "sur votre appareil pour vous montrer des publicités.";
const std::string_view MenuTranslate::euConsentYesText_FR =
    "Oui, continuez de voir des publicités pertinentes";
const std::string_view MenuTranslate::euConsentNoText_FR =
    "Non, voir les publicités moins pertinentes";
// The menu's own texts start here, again one block per language. They are kept apart from the age
// and consent texts above because Lithuanian has these but not those, and SetLanguage copies the
// two groups in separate loops.
const std::string_view MenuTranslate::handlingText_EN = "Handling";
// The wording is about the battery in every language, although the constant says speed. It ends up
// on DronePropertiesTextSpeed, so a new translation should follow the word shown to the player and
// not the identifier.
const std::string_view MenuTranslate::speedText_EN = "Battery";
const std::string_view MenuTranslate::altitudeText_EN = "Altitude";
const std::string_view MenuTranslate::accelerationText_EN = "Acceleration";
const std::string_view MenuTranslate::advancedText_EN = "Advanced";
const std::string_view MenuTranslate::beginnerText_EN = "Beginner";
const std::string_view MenuTranslate::expertText_EN = "Expert";
// Heading for the request below it: this goes to RateHeader and rateText to RateText, so the two
// are read together and should be translated as a pair.
const std::string_view MenuTranslate::pleaseText_EN = "Please…";
const std::string_view MenuTranslate::rateText_EN =
    "We hope you are enjoying our game. Will you please take a moment to rate it?";
const std::string_view MenuTranslate::exitText_EN = "Quit the game?";
const std::string_view MenuTranslate::serviceNotAvailableText_EN =
    "Service is currently not available.";
// Unlike most of this block, the drone-locked, map-locked and service texts are not written to a
// label by UpdateControlsLanguage. They stay in their members after a language change, so code
// that shows one should read the member at that moment; a copy taken earlier would keep the former
// language.
const std::string_view MenuTranslate::droneLockedText_EN =
    "Current drone is locked, please choose unlocked drone to continue.";
const std::string_view MenuTranslate::mapLockedText_EN =
    "Current map is locked, please choose unlocked map to continue.";
const std::string_view MenuTranslate::loginWarningText_EN =
    "Please login in order to see leaderboard.";
// The caption that UpdateControlsLanguage puts on WheelSpinText. It is a short call to act and not
// a description, so a translation should stay about as brief.
const std::string_view MenuTranslate::swipeText_EN = "Spin!";
// Lithuanian begins with the menu texts, as it has no age or consent constants. Its row in
// kLanguages therefore carries a null consent table, and SetLanguage skips that group for it.
const std::string_view MenuTranslate::handlingText_LT = "Valdymas";
const std::string_view MenuTranslate::speedText_LT = "Baterija";
const std::string_view MenuTranslate::altitudeText_LT = "Aukštis";
const std::string_view MenuTranslate::accelerationText_LT = "Pagreitis";
const std::string_view MenuTranslate::advancedText_LT = "Pažengęs";
const std::string_view MenuTranslate::beginnerText_LT = "Pradedantysis";
const std::string_view MenuTranslate::expertText_LT = "Patyręs";
const std::string_view MenuTranslate::pleaseText_LT = "Prašome…";
const std::string_view MenuTranslate::rateText_LT =
    "Tikimės, jog jums patiko žaidimas. Ar galėtumėte skirti minutę jį įvertinti?";
const std::string_view MenuTranslate::exitText_LT = "Ar tikrai norite išeiti?";
const std::string_view MenuTranslate::serviceNotAvailableText_LT =
    "Atsiprašome, tačiau paslauga šiuo metu nepasiekiama.";
const std::string_view MenuTranslate::droneLockedText_LT =
    "Pasirinktas dronas užrakintas, pasirinkite neužrakintą droną.";
const std::string_view MenuTranslate::mapLockedText_LT =
    "Pasirinktas žemėlapis užrakintas, pasirinkite neužrakintą žemėlapį.";
const std::string_view MenuTranslate::loginWarningText_LT =
    "Prisijunkite norėdami matyti statistiką.";
const std::string_view MenuTranslate::swipeText_LT = "Spin!";
const std::string_view MenuTranslate::handlingText_RU = "Управление";
const std::string_view MenuTranslate::speedText_RU = "батарея";
const std::string_view MenuTranslate::altitudeText_RU = "Высота";
const std::string_view MenuTranslate::accelerationText_RU = "Ускорение";
const std::string_view MenuTranslate::advancedText_RU = "Продвинутый";
const std::string_view MenuTranslate::beginnerText_RU = "Начинающий";
const std::string_view MenuTranslate::expertText_RU = "Опытный";
const std::string_view MenuTranslate::pleaseText_RU = "Пожалуйста ...";
const std::string_view MenuTranslate::rateText_RU =
    "Мы надеемся, что вам понравилась игра.Не могли бы вы занять минуту, чтобы оценить ее?";
const std::string_view MenuTranslate::exitText_RU = "Вы уверены, что хотите выйти?";
const std::string_view MenuTranslate::serviceNotAvailableText_RU =
    "К сожалению услуга в настоящее время недоступна.";
const std::string_view MenuTranslate::droneLockedText_RU =
    "Выбраны дрон закрыт, выберите незакриты дрон.";
const std::string_view MenuTranslate::mapLockedText_RU =
    "Выбраная карта закрытая, выберите незакритую карту.";
const std::string_view MenuTranslate::loginWarningText_RU =
    "Пожалуйста, войдите, чтобы увидеть лидеров.";
const std::string_view MenuTranslate::swipeText_RU = "начать!";
const std::string_view MenuTranslate::handlingText_ES = "Manejo";
const std::string_view MenuTranslate::speedText_ES = "Batería";
const std::string_view MenuTranslate::altitudeText_ES = "Altitud";
const std::string_view MenuTranslate::accelerationText_ES = "Aceleración";
const std::string_view MenuTranslate::advancedText_ES = "Avanzado";
const std::string_view MenuTranslate::beginnerText_ES = "Principiante";
const std::string_view MenuTranslate::expertText_ES = "Experto";
const std::string_view MenuTranslate::pleaseText_ES = "Por favor…";
const std::string_view MenuTranslate::rateText_ES =
    "Esperamos que disfrutes nuestro juego. ¿Te podrías tomar un mometo para calificarlo?";
const std::string_view MenuTranslate::exitText_ES = "¿Seguro que quieres salir?";
const std::string_view MenuTranslate::serviceNotAvailableText_ES =
    "Lo sentimos, actualmente el servicio no está disponible.";
const std::string_view MenuTranslate::droneLockedText_ES =
    "El drone actual está bloqueado, por favor elija el drone desbloqueado para continuar.";
const std::string_view MenuTranslate::mapLockedText_ES =
    "El mapa actual está bloqueado, por favor elija el drone desbloqueado para continuar.";
const std::string_view MenuTranslate::loginWarningText_ES =
    "Por favor, inicie sesión para ver leaderboard.";
const std::string_view MenuTranslate::swipeText_ES = "Girar!";
const std::string_view MenuTranslate::handlingText_PR = "Condução";
const std::string_view MenuTranslate::speedText_PR = "Bateria";
const std::string_view MenuTranslate::altitudeText_PR = "Altitude";
const std::string_view MenuTranslate::accelerationText_PR = "Aceleração";
const std::string_view MenuTranslate::advancedText_PR = "Avançado";
const std::string_view MenuTranslate::beginnerText_PR = "Iniciante";
const std::string_view MenuTranslate::expertText_PR = "Expert";
const std::string_view MenuTranslate::pleaseText_PR = "Por favor...";
const std::string_view MenuTranslate::rateText_PR =
    "Esperamos que esteja gostando de nosso jogo. Você poderia tirar um tempo para avaliá-lo?";
const std::string_view MenuTranslate::exitText_PR = "Tem certeza de que quer sair?";
const std::string_view MenuTranslate::serviceNotAvailableText_PR =
    "Desculpe, este serviço está indisponível no momento.";
const std::string_view MenuTranslate::droneLockedText_PR =
    "Este drone está bloqueado. Por favor, escolha um drone desbloqueado para continuar.";
const std::string_view MenuTranslate::mapLockedText_PR =
    "Este mapa está bloqueado. Por favor, escolha um mapa desbloqueado para continuar.";
const std::string_view MenuTranslate::loginWarningText_PR =
    "Por favor, faça o login para ver leaderboard.";
const std::string_view MenuTranslate::swipeText_PR = "Girar!";
const std::string_view MenuTranslate::handlingText_DE = "Handhabung";
const std::string_view MenuTranslate::speedText_DE = "Batterie";
const std::string_view MenuTranslate::altitudeText_DE = "Höhe";
const std::string_view MenuTranslate::accelerationText_DE = "Beschleunigung";
const std::string_view MenuTranslate::advancedText_DE = "Fortgeschritten";
const std::string_view MenuTranslate::beginnerText_DE = "Anfänger";
const std::string_view MenuTranslate::expertText_DE = "Experte";
const std::string_view MenuTranslate::pleaseText_DE = "Bitte…";
const std::string_view MenuTranslate::rateText_DE =
    "Wir hoffen, dass Sie unser Spiel genießen. Wollen Sie sich bitte einen Moment Zeit nehmen, um "
    "es zu bewerten?";
const std::string_view MenuTranslate::exitText_DE = "Sind Sie sicher, dass Sie aufhören wollen?";
const std::string_view MenuTranslate::serviceNotAvailableText_DE =
    "Leider ist der Service zur Zeit nicht verfügbar.";
const std::string_view MenuTranslate::droneLockedText_DE =
    "Die aktuelle Drohne ist gesperrt, bitte wählen eine entsperrte Drohne, um fortzufahren.";
const std::string_view MenuTranslate::mapLockedText_DE =
    "Die aktuelle Karte ist gesperrt, bitte wählen Sie eine freigeschaltete Karte, um "
    "fortzufahren.";
const std::string_view MenuTranslate::loginWarningText_DE =
    "Bitte loggen Sie sich ein, um Leaderboard zu sehen.";
const std::string_view MenuTranslate::swipeText_DE = "Drehen!";
const std::string_view MenuTranslate::handlingText_FR = "Manutention";
const std::string_view MenuTranslate::speedText_FR = "Batterie";
const std::string_view MenuTranslate::altitudeText_FR = "Altitude";
const std::string_view MenuTranslate::accelerationText_FR = "Accélération";
const std::string_view MenuTranslate::advancedText_FR = "Avancé";
const std::string_view MenuTranslate::beginnerText_FR = "Débutant";
const std::string_view MenuTranslate::expertText_FR = "Expert";
const std::string_view MenuTranslate::pleaseText_FR = "S’il vous plaît...";
const std::string_view MenuTranslate::rateText_FR =
    "Nous\u00a0espérons "
    "que\u00a0vous\u00a0appréciez\u00a0notre\u00a0jeu.\u00a0Prendrez-vous\u00a0s’il vous "
    "plaît\u00a0un\u00a0moment\u00a0pour\u00a0évaluer\u00a0il\u00a0?";
// The one plain space, between "que" and "vouloir", is the place left for a wrap. The no-break
// space before the question mark keeps the mark from starting a line on its own.
const std::string_view MenuTranslate::exitText_FR =
    "Êtes-vous\u00a0sûr\u00a0de\u00a0que vouloir\u00a0quitter\u00a0?";
// Has no plain space at all, so a layout that wraps at spaces gets no place to break it, and the
// whole sentence needs the width of one line.
const std::string_view MenuTranslate::serviceNotAvailableText_FR =
    "Désolé,\u00a0service\u00a0n’est\u00a0actuellement\u00a0pas\u00a0disponible.";
// Wraps only around the "vous" of "s’il vous plaît", which leaves one long unbreakable run before
// it and another after it. The map text below is built the same way.
const std::string_view MenuTranslate::droneLockedText_FR =
    "Bourdon\u00a0actuel\u00a0est\u00a0verrouillé,\u00a0s’il vous "
    "plaît\u00a0choisissez\u00a0déverrouillé\u00a0drone\u00a0pour\u00a0continuer.";
const std::string_view MenuTranslate::mapLockedText_FR =
    "La\u00a0carte\u00a0actuelle\u00a0est\u00a0verrouillée,\u00a0s’il vous "
    "plaît\u00a0choisissez\u00a0déverrouillé\u00a0carte\u00a0de\u00a0continuer.";
const std::string_view MenuTranslate::loginWarningText_FR =
    "Veuillez vous connecter pour voir le classement.";
const std::string_view MenuTranslate::swipeText_FR = "Tourner!";

namespace {

// The current texts and each language's block, in the same order.
std::string MenuTranslate::*const kConsentCurrent[] = {
    &MenuTranslate::ageQuestionText,        &MenuTranslate::confirmText,
    &MenuTranslate::enterYearText,          &MenuTranslate::invalidYearText,
    &MenuTranslate::euConsentQuestion1Text, &MenuTranslate::euConsentQuestion2Text,
    &MenuTranslate::euConsentQuestion3Text, &MenuTranslate::euConsentYesText,
    &MenuTranslate::euConsentNoText};
// Pointers to members, not to strings: they name a field of MenuTranslate, and SetLanguage applies
// them to its own object. The position is the contract with the kMenu tables: index 0 is handling,
// 1 is speed, 14 is swipe. To add a text, add its member here and its constant at the same index
// in all seven kMenu tables.
std::string MenuTranslate::*const kMenuCurrent[] = {&MenuTranslate::handlingText,
                                                    &MenuTranslate::speedText,
                                                    &MenuTranslate::altitudeText,
                                                    &MenuTranslate::accelerationText,
                                                    &MenuTranslate::advancedText,
                                                    &MenuTranslate::beginnerText,
                                                    &MenuTranslate::expertText,
                                                    &MenuTranslate::pleaseText,
                                                    &MenuTranslate::rateText,
                                                    &MenuTranslate::exitText,
                                                    &MenuTranslate::serviceNotAvailableText,
                                                    &MenuTranslate::droneLockedText,
                                                    &MenuTranslate::mapLockedText,
                                                    &MenuTranslate::loginWarningText,
                                                    &MenuTranslate::swipeText};
// Holds addresses of the constants, not copies, in the order of kConsentCurrent. The elements
// share one type, so two swapped entries still compile and simply show each other's text: with
// indexes 7 and 8 exchanged, the Yes button would carry the No wording.
const std::string_view* const kConsentEN[] = {
    &MenuTranslate::ageQuestionText_EN,        &MenuTranslate::confirmText_EN,
    &MenuTranslate::enterYearText_EN,          &MenuTranslate::invalidYearText_EN,
    &MenuTranslate::euConsentQuestion1Text_EN, &MenuTranslate::euConsentQuestion2Text_EN,
    &MenuTranslate::euConsentQuestion3Text_EN, &MenuTranslate::euConsentYesText_EN,
    &MenuTranslate::euConsentNoText_EN};
const std::string_view* const kConsentRU[] = {
    &MenuTranslate::ageQuestionText_RU,        &MenuTranslate::confirmText_RU,
    &MenuTranslate::enterYearText_RU,          &MenuTranslate::invalidYearText_RU,
    &MenuTranslate::euConsentQuestion1Text_RU, &MenuTranslate::euConsentQuestion2Text_RU,
    &MenuTranslate::euConsentQuestion3Text_RU, &MenuTranslate::euConsentYesText_RU,
    &MenuTranslate::euConsentNoText_RU};
const std::string_view* const kConsentES[] = {
    &MenuTranslate::ageQuestionText_ES,        &MenuTranslate::confirmText_ES,
    &MenuTranslate::enterYearText_ES,          &MenuTranslate::invalidYearText_ES,
    &MenuTranslate::euConsentQuestion1Text_ES, &MenuTranslate::euConsentQuestion2Text_ES,
    &MenuTranslate::euConsentQuestion3Text_ES, &MenuTranslate::euConsentYesText_ES,
    &MenuTranslate::euConsentNoText_ES};
const std::string_view* const kConsentPR[] = {
    &MenuTranslate::ageQuestionText_PR,        &MenuTranslate::confirmText_PR,
    &MenuTranslate::enterYearText_PR,          &MenuTranslate::invalidYearText_PR,
    &MenuTranslate::euConsentQuestion1Text_PR, &MenuTranslate::euConsentQuestion2Text_PR,
    &MenuTranslate::euConsentQuestion3Text_PR, &MenuTranslate::euConsentYesText_PR,
    &MenuTranslate::euConsentNoText_PR};
const std::string_view* const kConsentDE[] = {
    &MenuTranslate::ageQuestionText_DE,        &MenuTranslate::confirmText_DE,
    &MenuTranslate::enterYearText_DE,          &MenuTranslate::invalidYearText_DE,
    &MenuTranslate::euConsentQuestion1Text_DE, &MenuTranslate::euConsentQuestion2Text_DE,
    &MenuTranslate::euConsentQuestion3Text_DE, &MenuTranslate::euConsentYesText_DE,
    &MenuTranslate::euConsentNoText_DE};
const std::string_view* const kConsentFR[] = {
    &MenuTranslate::ageQuestionText_FR,        &MenuTranslate::confirmText_FR,
    &MenuTranslate::enterYearText_FR,          &MenuTranslate::invalidYearText_FR,
    &MenuTranslate::euConsentQuestion1Text_FR, &MenuTranslate::euConsentQuestion2Text_FR,
    &MenuTranslate::euConsentQuestion3Text_FR, &MenuTranslate::euConsentYesText_FR,
    &MenuTranslate::euConsentNoText_FR};
// Needs one entry for each of kMenuCurrent's 15 members. The copying loop takes its count from
// kMenuCurrent and sees this table only as a pointer, so a table that is too short would be read
// past its end with no message from the compiler, and extra entries at the end would be ignored.
const std::string_view* const kMenuEN[] = {&MenuTranslate::handlingText_EN,
                                           &MenuTranslate::speedText_EN,
                                           &MenuTranslate::altitudeText_EN,
                                           &MenuTranslate::accelerationText_EN,
                                           &MenuTranslate::advancedText_EN,
                                           &MenuTranslate::beginnerText_EN,
                                           &MenuTranslate::expertText_EN,
                                           &MenuTranslate::pleaseText_EN,
                                           &MenuTranslate::rateText_EN,
                                           &MenuTranslate::exitText_EN,
                                           &MenuTranslate::serviceNotAvailableText_EN,
                                           &MenuTranslate::droneLockedText_EN,
                                           &MenuTranslate::mapLockedText_EN,
                                           &MenuTranslate::loginWarningText_EN,
                                           &MenuTranslate::swipeText_EN};
// The Lithuanian table stands without a consent partner. To give the language those texts, define
// the nine _LT constants, list them in kConsentCurrent's order and put that table in place of the
// null in kLanguages.
const std::string_view* const kMenuLT[] = {&MenuTranslate::handlingText_LT,
                                           &MenuTranslate::speedText_LT,
                                           &MenuTranslate::altitudeText_LT,
                                           &MenuTranslate::accelerationText_LT,
                                           &MenuTranslate::advancedText_LT,
                                           &MenuTranslate::beginnerText_LT,
                                           &MenuTranslate::expertText_LT,
                                           &MenuTranslate::pleaseText_LT,
                                           &MenuTranslate::rateText_LT,
                                           &MenuTranslate::exitText_LT,
                                           &MenuTranslate::serviceNotAvailableText_LT,
                                           &MenuTranslate::droneLockedText_LT,
                                           &MenuTranslate::mapLockedText_LT,
                                           &MenuTranslate::loginWarningText_LT,
                                           &MenuTranslate::swipeText_LT};
const std::string_view* const kMenuRU[] = {&MenuTranslate::handlingText_RU,
                                           &MenuTranslate::speedText_RU,
                                           &MenuTranslate::altitudeText_RU,
                                           &MenuTranslate::accelerationText_RU,
                                           &MenuTranslate::advancedText_RU,
                                           &MenuTranslate::beginnerText_RU,
                                           &MenuTranslate::expertText_RU,
                                           &MenuTranslate::pleaseText_RU,
                                           &MenuTranslate::rateText_RU,
                                           &MenuTranslate::exitText_RU,
                                           &MenuTranslate::serviceNotAvailableText_RU,
                                           &MenuTranslate::droneLockedText_RU,
                                           &MenuTranslate::mapLockedText_RU,
                                           &MenuTranslate::loginWarningText_RU,
                                           &MenuTranslate::swipeText_RU};
const std::string_view* const kMenuES[] = {&MenuTranslate::handlingText_ES,
                                           &MenuTranslate::speedText_ES,
                                           &MenuTranslate::altitudeText_ES,
                                           &MenuTranslate::accelerationText_ES,
                                           &MenuTranslate::advancedText_ES,
                                           &MenuTranslate::beginnerText_ES,
                                           &MenuTranslate::expertText_ES,
                                           &MenuTranslate::pleaseText_ES,
                                           &MenuTranslate::rateText_ES,
                                           &MenuTranslate::exitText_ES,
                                           &MenuTranslate::serviceNotAvailableText_ES,
                                           &MenuTranslate::droneLockedText_ES,
                                           &MenuTranslate::mapLockedText_ES,
                                           &MenuTranslate::loginWarningText_ES,
                                           &MenuTranslate::swipeText_ES};
const std::string_view* const kMenuPR[] = {&MenuTranslate::handlingText_PR,
                                           &MenuTranslate::speedText_PR,
                                           &MenuTranslate::altitudeText_PR,
                                           &MenuTranslate::accelerationText_PR,
                                           &MenuTranslate::advancedText_PR,
                                           &MenuTranslate::beginnerText_PR,
                                           &MenuTranslate::expertText_PR,
                                           &MenuTranslate::pleaseText_PR,
                                           &MenuTranslate::rateText_PR,
                                           &MenuTranslate::exitText_PR,
                                           &MenuTranslate::serviceNotAvailableText_PR,
                                           &MenuTranslate::droneLockedText_PR,
                                           &MenuTranslate::mapLockedText_PR,
                                           &MenuTranslate::loginWarningText_PR,
                                           &MenuTranslate::swipeText_PR};
const std::string_view* const kMenuDE[] = {&MenuTranslate::handlingText_DE,
                                           &MenuTranslate::speedText_DE,
                                           &MenuTranslate::altitudeText_DE,
                                           &MenuTranslate::accelerationText_DE,
                                           &MenuTranslate::advancedText_DE,
                                           &MenuTranslate::beginnerText_DE,
                                           &MenuTranslate::expertText_DE,
                                           &MenuTranslate::pleaseText_DE,
                                           &MenuTranslate::rateText_DE,
                                           &MenuTranslate::exitText_DE,
                                           &MenuTranslate::serviceNotAvailableText_DE,
                                           &MenuTranslate::droneLockedText_DE,
                                           &MenuTranslate::mapLockedText_DE,
                                           &MenuTranslate::loginWarningText_DE,
                                           &MenuTranslate::swipeText_DE};
const std::string_view* const kMenuFR[] = {&MenuTranslate::handlingText_FR,
                                           &MenuTranslate::speedText_FR,
                                           &MenuTranslate::altitudeText_FR,
                                           &MenuTranslate::accelerationText_FR,
                                           &MenuTranslate::advancedText_FR,
                                           &MenuTranslate::beginnerText_FR,
                                           &MenuTranslate::expertText_FR,
                                           &MenuTranslate::pleaseText_FR,
                                           &MenuTranslate::rateText_FR,
                                           &MenuTranslate::exitText_FR,
                                           &MenuTranslate::serviceNotAvailableText_FR,
                                           &MenuTranslate::droneLockedText_FR,
                                           &MenuTranslate::mapLockedText_FR,
                                           &MenuTranslate::loginWarningText_FR,
                                           &MenuTranslate::swipeText_FR};

// One language's code with its two tables. The arrays decay to pointers to their first elements
// here, so their lengths are lost; the lengths of kMenuCurrent and kConsentCurrent stand in for
// them. The struct owns nothing, and what it points to is static.
struct Language {
  std::string_view code;
  const std::string_view* const* menu;
  // Test this for null before indexing, as SetLanguage does. The menu pointer has no such case:
  // every row in kLanguages sets it.
  const std::string_view* const* consent;  // null: this language has no age-gate texts
};

// Searched from the top, and the first equal code wins. The first two rows share the English
// tables, so an empty code reads English just as "en" does. A code outside this list has no
// fallback row: the look-up ends without copying anything. A new language needs a row here, and
// its texts in MenuOwnTexts as well, since those are chosen separately by the same code.
const Language kLanguages[] = {
    {"", kMenuEN, kConsentEN},   {"en", kMenuEN, kConsentEN}, {"lt", kMenuLT, nullptr},
    {"ru", kMenuRU, kConsentRU}, {"es", kMenuES, kConsentES}, {"pr", kMenuPR, kConsentPR},
    {"de", kMenuDE, kConsentDE}, {"fr", kMenuFR, kConsentFR},
};

// Writes one text to the label of the named object. It does nothing when the object is not found
// or has no Text component, which lets UpdateControlsLanguage list labels that a given scene may
// lack. The price is silence: a misspelt or renamed object leaves its old text on screen with no
// error.
void SetLabel(const Scene& scene, std::string_view name, const std::string& text) {
  GameObject* object = scene.Find(name);
  // The conditional keeps GetComponent from being called on a null object, and the declaration
  // inside the if then tests the component itself. Text here is the engine's component, not the
  // struct of the same name in MenuOwnTexts, which is out of sight without its namespace.
  if (Text* label = object ? object->GetComponent<Text>() : nullptr) label->SetText(text);
}

}  // namespace

// Goes through SetLanguage and not just the label update, because the current-text members must be
// filled from the tables first. As a result the code just read is also written back to the store
// unchanged.
void MenuTranslate::Start() { SetLanguage(services().store->GetString(keys::kLanguage)); }

// Takes a code such as "de" and brings the whole menu to that language. Traced for "de": the row
// with kMenuDE is found, its index 1 holds "Batterie", this is copied to speedText, and
// UpdateControlsLanguage puts it on DronePropertiesTextSpeed. With an unknown code the members
// keep their earlier values, and the steps after the loop still run.
void MenuTranslate::SetLanguage(const std::string& lang) {
  // Stands before the look-up, so saving does not depend on finding a row; Start reads the same
  // key and will pass the same code again.
  services().store->SetString(keys::kLanguage, lang);  // saved whatever it is
  for (const Language& l : kLanguages) {
    // The comparison is exact, with regard to case and length: "EN" or "en-US" does not match
    // "en".
    if (l.code != lang) continue;
    // Indexing binds tighter than ->*, so this picks the member pointer first and then applies it
    // to this object. On the right, the table entry is an address and the star in front reads the
    // constant behind it. The assignment copies the characters, so the member does not depend on
    // the table afterwards.
    for (size_t i = 0; i < std::size(kMenuCurrent); ++i) this->*kMenuCurrent[i] = *l.menu[i];
    // When the table is null, the nine consent members are left as they are. Going from "ru" to
    // "lt", for example, changes the 15 menu texts to Lithuanian, while the age and consent texts
    // remain Russian until a language that has its own is chosen.
    if (l.consent) {
      for (size_t i = 0; i < std::size(kConsentCurrent); ++i) {
        this->*kConsentCurrent[i] = *l.consent[i];
      }
    }
    // Leaves the row loop, not the copying loops, which have already finished. Codes are unique in
    // the table, so no later row could match.
    break;
  }
  // Has to follow the copying above, since it reads the members and knows nothing of the code.
  // Called earlier, it would put the previous language back on the labels.
  UpdateControlsLanguage();
  // Receives the code itself, as these texts are not held in members. The switch's state is read
  // afresh because its On or Off caption is a translated word too and must be rewritten with the
  // rest; any stored value but 0 counts as on.
  MenuOwnTexts::WriteLabels(scene(), lang, services().store->GetInt(keys::kKvSteadyHeight) != 0);
  // The hangar's component is looked up on the camera object at each change and no pointer to it
  // is kept. If the camera or the component is absent, this step is skipped, and the labels
  // written above are unaffected.
  if (GameObject* camera = scene().Find("Main Camera")) {
    if (DroneChoose* hangar = camera->GetComponent<DroneChoose>()) hangar->SetLanguage(lang);
  }
}

// Pushes the current texts to the labels and changes no member, so running it again writes the
// same texts. It covers 12 of the 15 menu texts and all nine consent texts. A new member that
// belongs on a fixed label needs a line here, besides its entries in the tables; without it the
// text is translated but the label does not change.
void MenuTranslate::UpdateControlsLanguage() {
  const Scene& s = scene();
  SetLabel(s, "DronePropertiesTextStability", handlingText);
  SetLabel(s, "DronePropertiesTextSpeed", speedText);
  // The object names in these calls are keys into the scene and not prose. "Tex" without a second
  // t is part of this one, so a change of spelling has to be made in the scene and here together,
  // or SetLabel finds nothing and skips the label.
  SetLabel(s, "DronePropertiesTexAltitude", altitudeText);
  SetLabel(s, "DronePropertiesTextAcceleration", accelerationText);
  SetLabel(s, "AdvancedText", advancedText);
  SetLabel(s, "BeginnerText", beginnerText);
  SetLabel(s, "ExpertText", expertText);
  // The quit question from exitText, which is a full sentence in each language and not a one-word
  // button caption, so its label needs room for the longest of them.
  SetLabel(s, "ExitText", exitText);
  SetLabel(s, "RateText", rateText);
  SetLabel(s, "RateHeader", pleaseText);
  // Tells the player to sign in before the leaderboard can be seen, which is why loginWarningText
  // belongs to a dialog and not to a button.
  SetLabel(s, "LoginDialogText", loginWarningText);
  SetLabel(s, "WheelSpinText", swipeText);
  // The age gate's and the consent question's labels, where the scene has them.
  SetLabel(s, "AgeQuestion", ageQuestionText);
  // In a language without consent texts, this and the other age and consent labels are still
  // written, with whatever the members hold from before.
  SetLabel(s, "ConfirmText", confirmText);
  SetLabel(s, "Placeholder", enterYearText);
  // Sets the wording only. Nothing here shows or hides the message, so a language change does not
  // by itself tell the player that a year was wrong.
  SetLabel(s, "TextInvalidYear", invalidYearText);
  // The consent question is split over three labels, to be read in this order: why there are ads,
  // the question itself, then how to change the answer and what partners collect. A translation
  // has to keep the same split, or a sentence lands on the wrong label.
  SetLabel(s, "EuConsentQuestion1", euConsentQuestion1Text);
  SetLabel(s, "EuConsentQuestion2", euConsentQuestion2Text);
  SetLabel(s, "EuConsentQuestion3", euConsentQuestion3Text);
  // The Yes and No texts must stay with their own labels: they state what the player agrees to, so
  // an exchange here or in a kConsent table would make the answer mean the opposite of what was
  // read.
  SetLabel(s, "EuConsentYesText", euConsentYesText);
  SetLabel(s, "EuConsentNoText", euConsentNoText);
}

}  // namespace pp
