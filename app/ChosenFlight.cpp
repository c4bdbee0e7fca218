/*
 * Writes a command-line flight into the store in the order a menu visit would: start-up values
 * first, then unlocks, choices and the Fly count, with one commit at the end.
 */
#include "app/ChosenFlight.h"

#include "engine/store/Store.h"
#include "state/Keys.h"
#include "state/Progress.h"

namespace pp {

int ApplyChosenFlight(Store& store, const FlightChoice& choice, std::string_view deviceLanguage) {
  // Start-up values go in before the choices, so where both write the same key the choice stands.
  if (store.GetInt(keys::kNotTheFirstTime) == 0) ApplyFirstRun(store, deviceLanguage);
  ApplyMenuStartFlags(store);
  store.SetInt(keys::DroneUnlocked(choice.drone), 1);
  store.SetInt(keys::MapUnlocked(choice.map), 1);
  store.SetInt(keys::LevelUnlocked(choice.map, choice.level), 1);
  store.SetInt(keys::kCurrentDrone, choice.drone);
  store.SetInt(keys::kCurrentDifficulty, choice.difficulty);
  store.SetInt(keys::kCurrentScreen, ScreenOf(choice.map));
  store.SetInt(keys::CurrentLevel(choice.map), choice.level);
  store.AddInt(keys::kKvPlayClicked, 1);
  store.Commit();
  return SceneOf(choice.map);
}

}  // namespace pp
