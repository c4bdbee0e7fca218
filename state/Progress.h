#pragma once

#include <string>
#include <string_view>

#include "state/Map.h"

namespace pp {

class Store;

// The game's language code for the device's language ("lt", "ru_RU", "pt-BR", ...): "lt", "ru", "es",
// "pr" (Portuguese), "de", "fr", anything else "en".
std::string LanguageForDevice(std::string_view deviceLanguage);

// The first-run values but the language, in their order: the nine flags and choices set to 1.
void ApplyFirstRunKeys(Store& store);
// The first-run values, in their order, the language last; the caller runs it while
// NotTheFirstTime is 0.
void ApplyFirstRun(Store& store, std::string_view deviceLanguage);

// Every menu start, after the first run: Havana level 1 and Industrial open, then the one-time level upgrade.
void ApplyMenuStartFlags(Store& store);

// The level and map progress of a scored landing on a level of a map (not its records or gold).
void UnlockAfterScoredLanding(Store& store, Map map, int level);

}  // namespace pp
