// The real game killed with SIGKILL at random moments while the autopilot flies level after level
// in one data folder: after every kill the store file is sound, the game starts again, and every
// landing whose landing screen had shown kept its progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Store.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFile.h"

namespace pp {

static void PrintTo(Map m, std::ostream* os) { *os << PrefixOf(m); }  // readable test names

namespace {

constexpr int kKillsPerChain = RELIABILITY_KILLS_PER_CHAIN;  // fewer under the sanitizers
constexpr int kSlowdown = RELIABILITY_SLOWDOWN;              // how much slower the binary runs there

struct Landing {
  Map map;
  int level;
  bool operator<(const Landing& o) const {
    return std::make_pair(map, level) < std::make_pair(o.map, o.level);
  }
};

std::string Name(Map m) { return std::string(PrefixOf(m)); }
std::string Describe(const Landing& l) { return Name(l.map) + std::to_string(l.level); }

class KillTest : public ::testing::TestWithParam<Map> {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("padpilot-kill-" + std::to_string(::getpid()) + "-" + Name(GetParam()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(root);  // kept to be looked at otherwise
  }
  std::string DataDir() const { return (root / "data").string(); }
  std::string StoreFile() const { return (root / "data" / "store.db").string(); }
  std::string Log(const char* name) const { return (root / name).string(); }

  // What a sound store must hold for a landing whose screen showed.
  void ExpectProgressKept(const Store& store, const Landing& l) {
    SCOPED_TRACE("landing " + Describe(l));
    EXPECT_GT(store.GetInt(keys::AchieveBestScoreLvl(l.map, l.level)), 0);
    EXPECT_GT(store.GetFloat(keys::AchieveBestTimeLvl(l.map, l.level)), 0.0f);
    if (l.level < kLevelCount) {
      EXPECT_EQ(store.GetInt(keys::LevelUnlocked(l.map, l.level + 1)), 1);
    }
  }

  std::filesystem::path root;
};

TEST_P(KillTest, EveryShownLandingSurvivesAKill) {
  const Map map = GetParam();
  const uint32_t seed = 7919u * (static_cast<uint32_t>(map) + 1);
  std::mt19937 rng(seed);
  // Most kills fall anywhere in a run of a few levels; some right after a landing screen showed,
  // the moment its progress has only just been committed.
  std::uniform_int_distribution<int> deadlineMs(0, 1200 * kSlowdown);
  std::uniform_int_distribution<int> kind(0, 3);
  std::set<Landing> shown;  // every landing screen seen so far, in this data folder
  int level = 1;
  int run = 0;
  int killsAfterLanding = 0;

  for (int kill = 0; kill < kKillsPerChain; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " (rng seed " + std::to_string(seed) + ")");
    // The first kill of a chain always waits for a landing screen, so even a short chain (the
    // sanitizers' three kills) has a landing to check.
    const bool afterLanding = kill == 0 || kind(rng) == 0;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(afterLanding ? 60000 * kSlowdown : deadlineMs(rng));
    bool killed = false;
    while (!killed) {
      // Scored flights only: Industrial's level 1 would otherwise be the guided first flight.
      const std::vector<std::string> args = {
          "--headless", "--autopilot", "--trace", "--map", Name(map), "--level",
          std::to_string(level), "--seed", std::to_string(++run), "--data-dir", DataDir(),
          "--set-int", std::string(keys::kKvTutorialCompleted) + "=1"};
      test::GameProcess game(PADPILOT_BINARY, args, Log("flights.err"));
      ASSERT_TRUE(game.started());
      bool landed = false;
      std::string line;
      for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
          game.Kill();
          killed = true;
          break;
        }
        if (!game.ReadLine(static_cast<int>(left.count()), line)) {
          if (game.outputEnded()) break;
          continue;  // the deadline passed while waiting: killed above
        }
        if (line == "landing-screen") {
          landed = true;
          shown.insert({map, level});
          if (afterLanding) {
            ++killsAfterLanding;
            game.Kill();
            killed = true;
            break;
          }
        }
      }
      if (!killed) {
        const int status = game.Wait();
        ASSERT_EQ(status, 0) << "a flight that was not killed failed; see " << Log("flights.err");
      }
      if (landed) level = level % kLevelCount + 1;  // else the same level again
    }

    if (!std::filesystem::exists(StoreFile())) {
      ASSERT_TRUE(shown.empty()) << "the store file is gone";  // killed before it was first made
      continue;
    }
    ASSERT_EQ(test::IntegrityCheck(StoreFile()), "ok");
    {
      auto store = Store::Open(StoreFile());
      ASSERT_FALSE(store->recovered()) << "set aside as " << store->setAsidePath();
      ASSERT_FALSE(store->inMemory());
      for (const Landing& l : shown) ExpectProgressKept(*store, l);
    }
    const std::string startLog = Log("start.err");
    std::filesystem::remove(startLog);
    const int status = test::RunToEnd(
        PADPILOT_BINARY, {"--headless", "--frames", "2", "--seed", "1", "--data-dir", DataDir()},
        startLog);
    ASSERT_EQ(status, 0) << test::ReadWholeFile(startLog);
    ASSERT_EQ(test::ReadWholeFile(startLog).find("store:"), std::string::npos)
        << test::ReadWholeFile(startLog);
    if (HasFatalFailure() || HasFailure()) return;
  }
  EXPECT_FALSE(shown.empty()) << "no landing screen showed in " << kKillsPerChain << " kills";
  std::printf("%d kills over %d flights, %d right after a landing screen; %zu landings kept\n",
              kKillsPerChain, run, killsAfterLanding, shown.size());
}

// Each map is a chain of kills in a data folder of its own; one under the sanitizers.
const std::vector<Map> kChains = RELIABILITY_SANITIZED
                                     ? std::vector<Map>{Map::Industrial}
                                     : std::vector<Map>(kAllMaps.begin(), kAllMaps.end());

INSTANTIATE_TEST_SUITE_P(Maps, KillTest, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Map>& info) {
                           return Name(info.param);
                         });

}  // namespace
}  // namespace pp
