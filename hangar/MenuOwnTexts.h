// The menu's texts of our own, besides its fixed ones: the captions of the prize and daily-landing
// buttons and of the steady-height switch, in the seven languages ("" and any unknown code read
// English), and the drones' names on the hangar's signs (names, the same in every language).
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

// The labels these texts go to.
inline constexpr std::string_view kPrizeCaption = "PrizeWheelButtonText";
inline constexpr std::string_view kDailyCaption = "DailyButtonText";
inline constexpr std::string_view kSteadyHeightButton = "SteadyHeightButton";
inline constexpr std::string_view kSteadyHeightCaption = "SteadyHeightText";
inline constexpr std::string_view kSteadyHeightPill = "SteadyHeightPill";    // green while on
inline constexpr std::string_view kSteadyHeightState = "SteadyHeightState";  // on its pill

std::string_view In(const Text& text, std::string_view lang);

// Writes the captions into the scene's labels that exist, the switch showing on or off.
void WriteLabels(const Scene& scene, std::string_view lang, bool steadyHeightOn);

// The name of drone 1 to 7 on its hangar sign; empty for any other number.
std::string_view DroneName(int number);

}  // namespace MenuOwnTexts
}  // namespace pp
