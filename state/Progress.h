#pragma once

#include <string>
#include <string_view>

#include "state/Map.h"

namespace pp {

class Store;

// The game's language code for the device's language ("lt", "ru_RU", "pt-BR", ...): "lt", "ru", "es",
// "pr" (Portuguese), "de", "fr", anything else "en".
std::string LanguageForDevice(std::string_view deviceLanguage);

// The first-run values, in their order, the language last; the caller runs it while
// NotTheFirstTime is 0.
void ApplyFirstRun(Store& store, std::string_view deviceLanguage);

// Every menu start, after the first run: Havana's level 1 and the Industrial map are set open
// when they are not.
void ApplyForcedUnlocks(Store& store);
// Once per installation (while kv_newLvlChecked is not 1), the move to twenty levels a map: a map
// whose level 15 was open (City: 19) opens level 16 (City: 20) and makes 16 its current level.
void ApplyLevelUpgradeOnce(Store& store);
// Both, in that order: the menu start's rules for a start that does not pass through the menu.
void ApplyMenuStartFlags(Store& store);

// The saved drone when it is an int within 1 to kDroneCount, else drone 1: the rule by which
// RepairFlightChoice mends a damaged save, read without writing it.
int SavedDrone(const Store& store);

// Before a map's flight: a saved drone outside 1 to kDroneCount, or a level of the flown map
// outside 1 to kLevelCount (either stored as another type too), is set back to 1, so a damaged
// save flies drone 1 or level 1 instead of a scene with no drone or a pad out of reach.
// The flown map is the one the saved screen names; true when anything was set.
bool RepairFlightChoice(Store& store);

// The level and map progress of a scored landing on a level of a map (not its records or gold).
void UnlockAfterScoredLanding(Store& store, Map map, int level);

}  // namespace pp
