// The monkey: seeded random play of the real game with every scene registered, checked after
// every frame (see GameInvariants.h for the rules). Runs start in the menu on a fresh store and
// move between scenes only through the game's own buttons, or start directly in a map scene with
// a random flight and consent answers, or in the guided first flight (Industrial level 1, fresh
// store), or in the menu of a returning player with gold to spend; each on one of several screen
// sizes. The frames are shared out over the tests below so that ctest runs them in parallel;
// PADPILOT_MONKEY_FRAMES sets another total. A failure names its seed and frame; rerun that one
// episode alone with PADPILOT_MONKEY_SEED=<seed> and the failing test's --gtest_filter.
// PADPILOT_MONKEY_FIRST_EPISODE=E starts a test's episodes at E, so that several processes of one
// test (the fault run, bench/faults.cpp) play different games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/monkey/GameInvariants.h"
#include "tests/monkey/Monkey.h"

#ifndef PADPILOT_MONKEY_TOTAL_FRAMES
#define PADPILOT_MONKEY_TOTAL_FRAMES 1200000
#endif
#ifndef PADPILOT_MONKEY_SHARDS
#define PADPILOT_MONKEY_SHARDS 4
#endif

namespace pp {
namespace {

enum class Start { Menu, Industrial, Mountains, City, Havana, FirstFlight, ReturningMenu };
constexpr int kStarts = 7;
constexpr int kShards = PADPILOT_MONKEY_SHARDS;  // tests per start, run side by side
constexpr int64_t kEpisodeFrames = 30000;        // a fresh game every 8 minutes of play
constexpr float kAutopilotChance = 0.5f;         // map scenes entered with the autopilot flying

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every run
  return sprites;
}

const char* NameOf(Start s) {
  switch (s) {
    case Start::Menu:
      return "Menu";
    case Start::Industrial:
      return "Industrial";
    case Start::Mountains:
      return "Mountains";
    case Start::City:
      return "City";
    case Start::Havana:
      return "Havana";
    case Start::FirstFlight:
      return "FirstFlight";
    case Start::ReturningMenu:
      return "ReturningMenu";
  }
  return "?";
}

void PrintTo(Start s, std::ostream* os) { *os << NameOf(s); }  // readable test parameters

int64_t EnvInt(const char* name, int64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (*end != '\0' || n < 0) {
    ADD_FAILURE() << name << " must be a non-negative whole number, not \"" << v << "\"";
    return fallback;
  }
  return n;
}

// The consent answers a returning player may have given: none, only the age, under age, or an
// adult's yes or no to personalised ads.
void StoreConsent(Store& st, std::mt19937& rng) {
  const int kind = std::uniform_int_distribution<int>(0, 4)(rng);
  static const char* kUnderAgeRatings[] = {"G", "PG", "T"};
  switch (kind) {
    case 0:
      break;
    case 1:
      st.SetString(keys::kKvMaxAdContentRating, "MA");
      break;
    case 2:
      st.SetString(keys::kKvMaxAdContentRating, kUnderAgeRatings[rng() % 3]);
      st.SetInt(keys::kKvNpa, 1);
      st.SetInt(keys::kKvTagForUnderAgeOfConsent, 1);
      break;
    default:
      st.SetString(keys::kKvMaxAdContentRating, rng() % 2 ? "MA" : "T");
      st.SetInt(keys::kKvNpa, kind == 3 ? 0 : 1);
      break;
  }
}

void StartGame(Harness& h, Start start, uint32_t seed) {
  std::mt19937 rng(seed ^ 0x5bd1e995u);
  struct Size {
    int w, h;
  };
  static const Size kScreens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {800, 480}, {1024, 768}};
  const Size screen = kScreens[rng() % std::size(kScreens)];  // phones and tablets, landscape
  h.engine().display().width = screen.w;
  h.engine().display().height = screen.h;
  if (start == Start::Menu) {
    h.Load(0);
    return;
  }
  FlightChoice choice;
  if (start == Start::FirstFlight) {
    h.Load(ApplyChosenFlight(h.store(), choice, "en"));
    return;
  }
  if (start == Start::ReturningMenu) {  // gold to spend, some progress, any consent answers
    choice.map = kAllMaps[rng() % kAllMaps.size()];
    choice.level = std::uniform_int_distribution<int>(1, kLevelCount)(rng);
    ApplyChosenFlight(h.store(), choice, "en");
    Store& st = h.store();
    st.SetInt(keys::kOverallScore, std::uniform_int_distribution<int>(0, 150000)(rng));
    for (int n = 2; n <= 7; ++n)
      if (rng() % 4 == 0) st.SetInt(keys::DroneUnlocked(n), 1);
    if (rng() % 2) Autopilot::SkipFirstFlightGuide(st);
    StoreConsent(st, rng);
    h.Load(0);
    return;
  }
  choice.map = kAllMaps[static_cast<int>(start) - static_cast<int>(Start::Industrial)];
  choice.level = std::uniform_int_distribution<int>(1, kLevelCount)(rng);
  choice.drone = std::uniform_int_distribution<int>(1, 7)(rng);
  choice.difficulty = std::uniform_int_distribution<int>(1, 3)(rng);
  const int scene = ApplyChosenFlight(h.store(), choice, "en");
  Autopilot::SkipFirstFlightGuide(h.store());
  StoreConsent(h.store(), rng);
  h.Load(scene);
}

uint32_t SeedOf(Start start, int shard, int64_t episode) {
  return static_cast<uint32_t>(1000003u * (static_cast<uint32_t>(start) + 1) +
                               7919u * static_cast<uint32_t>(shard) +
                               static_cast<uint32_t>(episode) * 104729u);
}

class MonkeyRun : public ::testing::TestWithParam<std::tuple<Start, int>> {};

TEST_P(MonkeyRun, EveryFrameKeepsTheGameSound) {
  const Start start = std::get<0>(GetParam());
  const int shard = std::get<1>(GetParam());
  const int64_t total = EnvInt("PADPILOT_MONKEY_FRAMES", PADPILOT_MONKEY_TOTAL_FRAMES);
  const int64_t replay = EnvInt("PADPILOT_MONKEY_SEED", -1);
  const int64_t firstEpisode = EnvInt("PADPILOT_MONKEY_FIRST_EPISODE", 0);
  int64_t frames = total / (kStarts * kShards);
  if (replay >= 0) {
    if (shard != 0) GTEST_SKIP() << "a replay runs once, in shard 0";
    frames = kEpisodeFrames;
  }
  int64_t claims = 0, unlocks = 0, prizes = 0, ads = 0, autopilot = 0, controlTaps = 0;
  int64_t videos = 0, interstitials = 0, played = 0;
  int loads = 0;
  std::set<int> scenes;
  for (int64_t episode = 0; frames > 0; ++episode) {
    const uint32_t seed =
        replay >= 0 ? static_cast<uint32_t>(replay) : SeedOf(start, shard, firstEpisode + episode);
    const int64_t length = std::min(frames, kEpisodeFrames);
    frames -= length;
    Harness h(seed);
    RegisterScenes(h.engine().scenes(), Sprites());
    StartGame(h, start, seed);
    GameInvariants watch(h);
    Monkey monkey(h, watch, seed, kAutopilotChance);
    monkey.Run(length);
    ASSERT_FALSE(watch.failed()) << NameOf(start) << " seed " << seed << ", " << watch.fault();
    const MonkeyStats& s = monkey.stats();
    claims += watch.claims();
    unlocks += watch.unlocks();
    prizes += watch.prizes();
    ads += watch.adRequests();
    played += s.frames;
    autopilot += s.autopilotFlights;
    videos += s.videosShown;
    interstitials += s.interstitialsShown;
    controlTaps += s.controlTaps;
    loads += s.sceneLoads;
    scenes.insert(s.scenesSeen.begin(), s.scenesSeen.end());
  }
  std::string seen;
  for (int i : scenes) seen += " " + std::to_string(i);
  std::printf(
      "monkey %s/%d: %lld frames, %lld control taps, %d scene loads (scenes%s), "
      "%lld autopilot flights, %lld claims, %lld unlocks, %lld prizes, %lld ad requests, %lld "
      "videos and "
      "%lld interstitials shown\n",
      NameOf(start), shard, static_cast<long long>(played), static_cast<long long>(controlTaps),
      loads, seen.c_str(), static_cast<long long>(autopilot), static_cast<long long>(claims),
      static_cast<long long>(unlocks), static_cast<long long>(prizes), static_cast<long long>(ads),
      static_cast<long long>(videos), static_cast<long long>(interstitials));
}

INSTANTIATE_TEST_SUITE_P(Starts, MonkeyRun,
                         ::testing::Combine(::testing::Values(Start::Menu, Start::Industrial,
                                                              Start::Mountains, Start::City,
                                                              Start::Havana, Start::FirstFlight,
                                                              Start::ReturningMenu),
                                            ::testing::Range(0, kShards)),
                         [](const ::testing::TestParamInfo<std::tuple<Start, int>>& info) {
                           return std::string(NameOf(std::get<0>(info.param))) +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace pp
