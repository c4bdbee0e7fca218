// Two copies of the real game on one data folder at once: each has loaded the saved game before
// the other claims its landing, and every claim and every Fly press reaches the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFile.h"

namespace pp {
namespace {

constexpr int kSlowdown = RELIABILITY_SLOWDOWN;

struct Flight {
  const char* map;
  int level;
  int seed;
};

// The "points" of the autopilot's JSON line, or -1.
int PointsOf(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.find("\"outcome\":\"landed\"") == std::string::npos) continue;
    const size_t at = line.find("\"points\":");
    if (at != std::string::npos) return std::stoi(line.substr(at + 9));
  }
  return -1;
}

TEST(TwoCopies, BothClaimsAndBothFlyPressesAreKept) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("padpilot-two-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "data");
  const std::string data = (root / "data").string();
  const std::string err = (root / "games.err").string();

  // Gold from an earlier session, so neither copy starts from an empty store.
  constexpr int kEarlierGold = 500;
  {
    auto store = Store::Open(data + "/store.db");
    store->SetInt(keys::kOverallScore, kEarlierGold);
    store->SetInt(keys::kKvPlayClicked, 3);
    store->Commit();
  }

  const Flight flights[] = {{"city", 13, 1}, {"mountains", 5, 2}};
  std::vector<std::unique_ptr<test::GameProcess>> games;
  for (const Flight& f : flights) {
    games.push_back(std::make_unique<test::GameProcess>(
        PADPILOT_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--trace", "--map", f.map, "--level",
                                 std::to_string(f.level), "--seed", std::to_string(f.seed),
                                 "--data-dir", data, "--set-int",
                                 std::string(keys::kKvTutorialCompleted) + "=1"},
        err));
    ASSERT_TRUE(games.back()->started());
    // Its first frame has played: it has read the saved game before the other copy starts.
    std::string line;
    while (line != "first-frame")
      ASSERT_TRUE(games.back()->ReadLine(60000 * kSlowdown, line)) << test::ReadWholeFile(err);
  }
  int points = 0;
  for (auto& game : games) {
    ASSERT_EQ(game->Wait(), 0) << test::ReadWholeFile(err);
    const int p = PointsOf(game->lines());
    ASSERT_GT(p, 0) << "the autopilot did not land; its lines end with " << game->lines().back();
    points += p;
  }

  ASSERT_EQ(test::IntegrityCheck(data + "/store.db"), "ok");
  auto store = Store::Open(data + "/store.db");
  EXPECT_EQ(store->GetInt(keys::kOverallScore), kEarlierGold + points);
  EXPECT_EQ(store->GetInt(keys::kLeaderboardScore), points);
  EXPECT_EQ(store->GetInt(keys::kKvPlayClicked), 3 + 2);
  for (const Flight& f : flights) {  // each copy's landing records too
    const Map map = std::string(f.map) == "city" ? Map::City : Map::Mountains;
    EXPECT_EQ(store->GetInt(keys::LevelUnlocked(map, f.level + 1)), 1) << f.map;
  }
  if (!testing::Test::HasFailure()) std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pp
