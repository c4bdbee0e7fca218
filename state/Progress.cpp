#include "state/Progress.h"

#include <cctype>

#include "engine/store/Store.h"
#include "state/Keys.h"

namespace pp {
namespace {

void SetToOneUnlessOne(Store& store, std::string_view key) {
  if (store.GetInt(key) != 1) store.SetInt(key, 1);
}

// An int within [1, last]; anything else (absent, out of range, another type) is not.
bool SavedInRange(const Store& store, std::string_view key, int last) {
  const int value = store.GetInt(key);
  return store.TypeOf(key) == Store::ValueType::Int && value >= 1 && value <= last;
}

// A saved value not in [1, last] becomes 1.
bool RepairToOne(Store& store, std::string_view key, int last) {
  if (SavedInRange(store, key, last)) return false;
  store.SetInt(key, 1);
  return true;
}

// The first-run values but the language, in their order: the nine flags and choices set to 1.
void ApplyFirstRunKeys(Store& store) {
  store.SetInt(keys::kNotTheFirstTime, 1);
  store.SetInt(keys::CurrentLevel(Map::Industrial), 1);
  store.SetInt(keys::LevelUnlocked(Map::Industrial, 1), 1);
  store.SetInt(keys::LevelUnlocked(Map::Mountains, 1), 1);
  store.SetInt(keys::LevelUnlocked(Map::City, 1), 1);
  store.SetInt(keys::DroneUnlocked(1), 1);
  store.SetInt(keys::kCurrentDrone, 1);
  store.SetInt(keys::kCurrentDifficulty, 1);
  store.SetInt(keys::kCurrentScreen, kDroneChoiceScreen);
}

}  // namespace

int SavedDrone(const Store& store) {
  const bool usable = SavedInRange(store, keys::kCurrentDrone, kDroneCount);
  return usable ? store.GetInt(keys::kCurrentDrone) : 1;
}

bool RepairFlightChoice(Store& store) {
  bool repaired = RepairToOne(store, keys::kCurrentDrone, kDroneCount);
  Map map;
  if (MapFromScreen(store.GetInt(keys::kCurrentScreen), &map))
    repaired = RepairToOne(store, keys::CurrentLevel(map), kLevelCount) || repaired;
  return repaired;
}

std::string LanguageForDevice(std::string_view deviceLanguage) {
  // The language is the part before any region, encoding or modifier ("pt_BR.UTF-8@euro").
  std::string code;
  for (char c : deviceLanguage) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "lt" || code == "ru" || code == "es" || code == "de" || code == "fr") return code;
  if (code == "pt") return "pr";  // the game's own code for Portuguese
  return "en";
}

void ApplyFirstRun(Store& store, std::string_view deviceLanguage) {
  ApplyFirstRunKeys(store);
  store.SetString(keys::kLanguage, LanguageForDevice(deviceLanguage));
}

void ApplyForcedUnlocks(Store& store) {
  SetToOneUnlessOne(store, keys::LevelUnlocked(Map::Havana, 1));
  SetToOneUnlessOne(store, keys::MapUnlocked(Map::Industrial));
}

void ApplyLevelUpgradeOnce(Store& store) {
  if (store.GetInt(keys::kKvNewLvlChecked) == 1) return;  // the level upgrade runs once per installation

  for (Map map : {Map::Industrial, Map::Mountains, Map::Havana}) {
    if (store.GetInt(keys::LevelUnlocked(map, 15)) == 1) {
      store.SetInt(keys::LevelUnlocked(map, 16), 1);
      store.SetInt(keys::CurrentLevel(map), 16);
    }
  }
  if (store.GetInt(keys::LevelUnlocked(Map::City, 19)) == 1) {
    store.SetInt(keys::LevelUnlocked(Map::City, 20), 1);
    store.SetInt(keys::CurrentLevel(Map::City), 16);  // 16 although level 20 opens: kept as the game always did
  }
  store.SetInt(keys::kKvNewLvlChecked, 1);
}

void ApplyMenuStartFlags(Store& store) {
  ApplyForcedUnlocks(store);
  ApplyLevelUpgradeOnce(store);
}

void UnlockAfterScoredLanding(Store& store, Map map, int level) {
  if (level < kLevelCount) {
    store.SetInt(keys::LevelUnlocked(map, level + 1), 1);
    store.SetInt(keys::CurrentLevel(map), level + 1);
    return;
  }
  if (level != kLevelCount) return;  // no such level: nothing to open

  if (map != Map::Havana) {
    const Map next = static_cast<Map>(static_cast<int>(map) + 1);
    store.SetInt(keys::kCurrentScreen, ScreenOf(next));
    if (store.GetInt(keys::MapUnlocked(next)) == 0) {
      store.SetInt(keys::CurrentLevel(next), 1);
      store.SetInt(keys::MapUnlocked(next), 1);
      store.SetInt(keys::kNewLevelUnlockedFromGamePlay, 1);
    }
    return;
  }
  if (store.GetInt(keys::kDailyLandingIsNowAvailable) == 0) {
    store.SetInt(keys::kNewDailyUnlockedFromGamePlay, 1);
    store.SetInt(keys::kDailyLandingIsNowAvailable, 1);
  }
}

}  // namespace pp
