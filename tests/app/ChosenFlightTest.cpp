/*
 * Checks that ApplyChosenFlight writes a chosen map, level, drone and difficulty into stored keys
 * and returns the scene to load. Both tests read the keys back from an in-memory store, the second
 * after a repeat call over saved progress.
 */
#include <gtest/gtest.h>

#include "app/ChosenFlight.h"
#include "engine/store/Store.h"
#include "state/Keys.h"

namespace pp {
namespace {

TEST(ChosenFlightTest, AFreshInstallGetsTheFirstRunAndTheChoiceAsFlyWouldStoreIt) {
  auto store = Store::OpenInMemory();
  // The choice is given as map, level, drone, difficulty. Of the locale only the language part is
  // stored, so de_DE.UTF-8 becomes de.
  const int scene = ApplyChosenFlight(*store, {Map::City, 13, 5, 2}, "de_DE.UTF-8");
  EXPECT_EQ(scene, 3);
  EXPECT_EQ(store->GetInt(keys::kNotTheFirstTime), 1);
  EXPECT_EQ(store->GetString(keys::kLanguage), "de");
  EXPECT_EQ(store->GetInt(keys::kKvNewLvlChecked), 1);
  EXPECT_EQ(store->GetInt(keys::DroneUnlocked(1)), 1);
  EXPECT_EQ(store->GetInt(keys::DroneUnlocked(5)), 1);
  EXPECT_EQ(store->GetInt(keys::MapUnlocked(Map::City)), 1);
  EXPECT_EQ(store->GetInt(keys::LevelUnlocked(Map::City, 13)), 1);
  EXPECT_EQ(store->GetInt(keys::kCurrentDrone), 5);
  EXPECT_EQ(store->GetInt(keys::kCurrentDifficulty), 2);
  // The stored screen is one above the returned scene in both tests: 4 and 3 for City, 2 and 1 for
  // Industrial.
  EXPECT_EQ(store->GetInt(keys::kCurrentScreen), 4);
  EXPECT_EQ(store->GetInt(keys::CurrentLevel(Map::City)), 13);
  EXPECT_EQ(store->GetInt(keys::kKvPlayClicked), 1);
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST(ChosenFlightTest, ASecondChoiceKeepsProgressAndCountsAnotherPress) {
  auto store = Store::OpenInMemory();
  ApplyChosenFlight(*store, {Map::City, 13, 5, 2}, "");
  store->SetString(keys::kLanguage, "fr");
  store->SetInt(keys::LevelUnlocked(Map::Industrial, 9), 1);
  EXPECT_EQ(ApplyChosenFlight(*store, {Map::Industrial, 2, 1, 3}, "ru"), 1);
  EXPECT_EQ(store->GetString(keys::kLanguage), "fr");  // not a first run any more
  EXPECT_EQ(store->GetInt(keys::LevelUnlocked(Map::Industrial, 9)), 1);
  EXPECT_EQ(store->GetInt(keys::CurrentLevel(Map::Industrial)), 2);
  // The current level is kept per map, so choosing Industrial leaves City at 13.
  EXPECT_EQ(store->GetInt(keys::CurrentLevel(Map::City)), 13);
  EXPECT_EQ(store->GetInt(keys::kCurrentScreen), 2);
  EXPECT_EQ(store->GetInt(keys::kKvPlayClicked), 2);
}

}  // namespace
}  // namespace pp
