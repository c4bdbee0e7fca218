// The menu's texts of our own, besides its fixed ones: the captions of the prize and daily-landing
// buttons and of the steady-height switch, and the "Privacy & ads" screen, in the seven languages
// ("" and any unknown code read English), and the drones' names on the hangar's signs (names, the
// same in every language).
#pragma once

#include <string_view>

namespace pp {

class Scene;

namespace MenuOwnTexts {

// One text in the seven languages, in the game's order of codes.
struct Text {
  std::string_view en, lt, ru, es, pr, de, fr;
};

inline constexpr Text kPrize{"Prize", "Prizas", "Приз", "Premio", "Prêmio", "Preis", "Prix"};
inline constexpr Text kDaily{"Daily landing",         "Dienos nusileidimas", "Посадка дня",
                             "Aterrizaje diario",     "Aterragem diária",    "Tägliche Landung",
                             "Atterrissage quotidien"};
inline constexpr Text kSteadyHeight{"Steady height",      "Pastovus aukštis", "Удержание высоты",
                                    "Altura estable",     "Altura estável",   "Höhe halten",
                                    "Maintien d’altitude"};
inline constexpr Text kOn{"On", "Įjungta", "Вкл.", "Activado", "Ligado", "Ein", "Activé"};
inline constexpr Text kOff{"Off",       "Išjungta", "Выкл.",    "Desactivado",
                           "Desligado", "Aus",      "Désactivé"};

// The "Privacy & ads" screen: its entry in the more menu and its title, the note on ads, the entry
// that asks the consent question again, why an under-age player has no choice, and sign-out.
inline constexpr Text kPrivacy{"Privacy & ads",
                               "Privatumas ir reklama",
                               "Конфиденциальность и реклама",
                               "Privacidad y anuncios",
                               "Privacidade e anúncios",
                               "Datenschutz & Werbung",
                               "Confidentialité et publicités"};
inline constexpr Text kAdWarning{
    "The game is free thanks to ads. No ad is requested before your year of birth is known, and "
    "ads are personalised only if you agree.",
    "Žaidimas nemokamas dėl reklamos. Jokia reklama neužsakoma, kol nežinomi jūsų gimimo metai, "
    "o reklama jums pritaikoma tik jums sutikus.",
    "Игра бесплатна благодаря рекламе. Реклама не запрашивается, пока не известен ваш год "
    "рождения, и подбирается под вас только с вашего согласия.",
    "El juego es gratis gracias a los anuncios. No se pide ningún anuncio antes de conocer tu año "
    "de nacimiento, y los anuncios solo se personalizan si aceptas.",
    "O jogo é gratuito graças aos anúncios. Nenhum anúncio é pedido antes de sabermos o seu ano "
    "de nascimento, e os anúncios só são personalizados se você concordar.",
    "Das Spiel ist dank Werbung kostenlos. Werbung wird erst angefragt, wenn dein Geburtsjahr "
    "bekannt ist, und nur mit deiner Zustimmung personalisiert.",
    "Le jeu est gratuit grâce aux publicités. Aucune publicité n’est demandée avant que votre "
    "année de naissance soit connue, et elles ne sont personnalisées qu’avec votre accord."};
inline constexpr Text kChangeConsent{"Change my ad choice",
                                     "Keisti reklamos pasirinkimą",
                                     "Изменить выбор рекламы",
                                     "Cambiar mi elección de anuncios",
                                     "Mudar minha escolha de anúncios",
                                     "Werbe-Auswahl ändern",
                                     "Modifier mon choix publicitaire"};
inline constexpr Text kUnderAge{
    "Because of your age, ads are never personalised for you, so there is no choice to change.",
    "Dėl jūsų amžiaus reklama jums niekada nepritaikoma, todėl nėra ką keisti.",
    "Из-за вашего возраста реклама никогда не подбирается под вас, поэтому менять здесь нечего.",
    "Por tu edad, los anuncios nunca se personalizan para ti, así que no hay nada que cambiar.",
    "Por causa da sua idade, os anúncios nunca são personalizados para você, então não há "
    "escolha a mudar.",
    "Wegen deines Alters wird Werbung für dich nie personalisiert, daher gibt es nichts zu "
    "ändern.",
    "En raison de votre âge, les publicités ne sont jamais personnalisées pour vous : il n’y a "
    "donc rien à modifier."};
inline constexpr Text kSignOut{"Sign out",      "Atsijungti", "Выйти из аккаунта", "Cerrar sesión",
                               "Sair da conta", "Abmelden",   "Se déconnecter"};

// The labels these texts go to.
inline constexpr std::string_view kPrizeCaption = "PrizeWheelButtonText";
inline constexpr std::string_view kDailyCaption = "DailyButtonText";
inline constexpr std::string_view kSteadyHeightButton = "SteadyHeightButton";
inline constexpr std::string_view kSteadyHeightCaption = "SteadyHeightText";
inline constexpr std::string_view kSteadyHeightPill = "SteadyHeightPill";    // green while on
inline constexpr std::string_view kSteadyHeightState = "SteadyHeightState";  // on its pill
inline constexpr std::string_view kPrivacyCaption = "PrivacyText";  // the more menu's entry
inline constexpr std::string_view kPrivacyPanel = "AdWarningDialog";
inline constexpr std::string_view kPrivacyTitle = "AdWarningTitle";
inline constexpr std::string_view kAdWarningText = "AdWarningText";
inline constexpr std::string_view kPrivacyClose = "AdWarningBackButton";
inline constexpr std::string_view kChangeConsentButton = "PrivacyConsentButton";
inline constexpr std::string_view kChangeConsentCaption = "PrivacyConsentText";
inline constexpr std::string_view kUnderAgeText = "PrivacyUnderAgeText";
inline constexpr std::string_view kSignOutButton = "PrivacySignOutButton";
inline constexpr std::string_view kSignOutCaption = "PrivacySignOutText";

std::string_view In(const Text& text, std::string_view lang);

// Writes the captions into the scene's labels that exist, the switch showing on or off.
void WriteLabels(const Scene& scene, std::string_view lang, bool steadyHeightOn);

// The name of drone 1 to 7 on its hangar sign; empty for any other number.
std::string_view DroneName(int number);

}  // namespace MenuOwnTexts
}  // namespace pp
