// The fault run at full scale, started by hand (not in CI): SIGKILLs of real play chained on one
// data folder, the monkey under the sanitizers, two copies of the game on one folder, and a full
// disk at start and mid-flight. Every count is an option; it ends with one table of its figures.
// See docs/reliability.md.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The usage text in ParseOptions repeats these defaults, so change the two together. An empty
// monkey is filled in by ParseOptions; an empty work makes main choose the scratch root itself.
struct Options {
  int kills = 1000;
  long long monkeyFrames = 10000000;
  int pairs = 100;
  int diskRuns = 20;  // of each kind: full at start, full mid-flight
  int jobs = 0;       // monkey processes at once; 0: the machine's cores
  unsigned seed = 1;
  std::string binary = PADPILOT_BINARY;
  std::string monkey;  // the monkey's test program; default: build-asan's, else build's
  std::string work;    // scratch folder; default: a fresh one under the temp folder
  bool keep = false;   // keep the scratch folder
};

// One part of the run: what it did, what failed, how long it took.
struct Part {
  std::string name;
  std::string count;
  int failures = 0;
  double seconds = 0;
  std::string detail;
  std::vector<std::string> faults;  // the first few, to be read
  // Counts each fault but keeps only the first 8 texts, so a part that fails on each round cannot
  // flood the report: after 11 faults main prints 8 and "(3 more)". The text also goes to stderr
  // at once, since the table comes only at the end.
  void Fail(const std::string& what) {
    ++failures;
    if (faults.size() < 8) faults.push_back(what);
    std::fprintf(stderr, "  fault: %s\n", what.c_str());
  }
};

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Works from the right on the digits without their sign, so an inserted comma does not shift the
// places still to do: 1234567 gets one at 4, then at 1, giving 1,234,567. The loop stops at i = 0,
// so 999 stays bare, and the minus is put back last.
std::string Thousands(long long n) {
  std::string s = std::to_string(n < 0 ? -n : n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return n < 0 ? "-" + s : s;
}

// The unit changes at two minutes and at two hours: 119 s prints as 119.0 s, 150 s as 2.5 min and
// 9000 s as 2.5 h.
std::string Duration(double s) {
  char b[64];
  if (s < 120)
    std::snprintf(b, sizeof b, "%.1f s", s);
  else if (s < 7200)
    std::snprintf(b, sizeof b, "%.1f min", s / 60);
  else
    std::snprintf(b, sizeof b, "%.1f h", s / 3600);
  return b;
}

// The same prefix serves as the --map argument and as the map's name in fault texts.
std::string MapName(pp::Map m) { return std::string(pp::PrefixOf(m)); }

// A JSON field of the autopilot's one line, as text ("" when absent).
std::string Field(const std::string& json, const std::string& name) {
  // Looking for the quoted name with its colon keeps a plain value with the same text from
  // matching. In {"outcome":"landed","points":120} the name points gives 120, and outcome gives
  // landed without its quotes. Escapes are not decoded: a string ends at its next quote.
  const std::string key = "\"" + name + "\":";
  const size_t at = json.find(key);
  if (at == std::string::npos) return "";
  size_t b = at + key.size(), e = b;
  if (b < json.size() && json[b] == '"') {
    e = json.find('"', ++b);
  } else {
    while (e < json.size() && json[e] != ',' && json[e] != '}') ++e;
  }
  return json.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// What a store file holds of the values the run watches, read the way a tool would.
struct Saved {
  bool ok = false;
  std::string why;
  int gold = 0;
  int fly = 0;
};

// When the file cannot be relied on, ok stays false and why says what happened. A level in
// landings whose best score is 0 or less is added to lost but leaves ok true, so callers have to
// look at lost themselves.
Saved ReadStore(const std::string& dir, const std::vector<std::pair<pp::Map, int>>& landings = {},
                std::string* lost = nullptr) {
  Saved s;
  const std::string file = dir + "/store.db";
  if (!fs::exists(file)) {
    s.ok = true;  // not made yet: nothing saved, nothing lost
    return s;
  }
  // The integrity check comes before Store::Open because opening can set a store aside, after
  // which this path need not hold the file the game left.
  const std::string check = pp::test::IntegrityCheck(file);
  if (check != "ok") {
    s.why = "integrity check: " + check;
    return s;
  }
  auto store = pp::Store::Open(file);
  // This test and the inMemory one below come before any value is read: otherwise the contents of
  // a replacement store would pass for what the game saved.
  if (store->recovered()) {
    s.why = "the store was set aside as " + store->setAsidePath();
    return s;
  }
  if (store->inMemory()) {
    s.why = "the store could not be opened";
    return s;
  }
  s.ok = true;
  s.gold = store->GetInt(pp::keys::kOverallScore);
  s.fly = store->GetInt(pp::keys::kKvPlayClicked);
  for (const auto& [map, level] : landings) {
    if (store->GetInt(pp::keys::AchieveBestScoreLvl(map, level)) <= 0 && lost) {
      *lost += " " + MapName(map) + std::to_string(level);
    }
  }
  return s;
}

// The game started again on the folder: exits 0 with no word from the store.
bool CleanRestart(const std::string& binary, const std::string& dir, const std::string& log,
                  std::string& why) {
  // The old log goes first, so that the words read below are this run's own. A zero exit is not
  // enough: "store:" anywhere on stderr also counts as a failure. why is set only when the result
  // is false.
  fs::remove(log);
  const int status = pp::test::RunToEnd(
      binary, {"--headless", "--frames", "2", "--seed", "1", "--data-dir", dir}, log);
  const std::string err = pp::test::ReadWholeFile(log);
  if (status != 0)
    why = "restart exited " + std::to_string(status) + ": " + err;
  else if (err.find("store:") != std::string::npos)
    why = "restart complained: " + err;
  else
    return true;
  return false;
}

std::vector<std::string> FlightArgs(pp::Map map, int level, unsigned seed, const std::string& dir) {
  // Scored flights only: Industrial's level 1 would otherwise be the guided first flight.
  return {"--headless",
          "--autopilot",
          "--trace",
          "--map",
          MapName(map),
          "--level",
          std::to_string(level),
          "--seed",
          std::to_string(seed),
          "--data-dir",
          dir,
          "--set-int",
          std::string(pp::keys::kKvTutorialCompleted) + "=1"};
}

// A returning player in the menu taps Next, then Fly, and the map scene plays on untouched.
std::vector<std::string> MenuArgs(unsigned seed, const std::string& dir) {
  // --frames bounds the run, as there is no autopilot here to end it. --trace is kept because
  // RunKills times its kills in play from the first-frame line.
  std::vector<std::string> args = {"--headless", "--trace", "--scene", "0",
                                   "--frames",   "240",     "--seed",  std::to_string(seed),
                                   "--data-dir", dir};
  for (const char* key :
       {"NotTheFirstTime", "drone1Unlocked", "currentDrone", "currentDifficulty", "currentScreen",
        "kv_tutorialCompleted", "kv_npa", "industrialLevelUnlocked1", "industrialCurrentLevel"}) {
    args.insert(args.end(), {"--set-int", std::string(key) + "=1"});
  }
  // No start-up prompt or tip over the hangar: the rate prompt (once level 15 is open) and the
  // new-map and daily tips would take the taps, and a press that finds its button covered ends
  // the run with status 2.
  for (const char* key : {"rated=1", "newLevelUnlockedFromGamePlay=0",
                          "newDailyUnlockedFromGamePlay=0"}) {
    args.insert(args.end(), {"--set-int", key});
  }
  args.insert(args.end(), {"--set-string", "kv_max_ad_content_rating=MA", "--press",
                           "NextButton@30", "--press", "FlyButton@60"});
  return args;
}

// ---- SIGKILLs of real play, chained on one data folder ----

Part RunKills(const Options& o, const fs::path& root) {
  // Each round starts one run, kills it at a drawn moment or lets it finish, then compares the
  // store with the reading taken before. The folder is not reset between rounds, so damage from
  // one kill carries into the later ones. o.kills counts real kills only; runs that reach their
  // own end come on top.
  Part part{"SIGKILLs of real play, one data folder", "", 0, 0, "", {}};
  const auto t0 = Clock::now();
  const std::string dir = (root / "kills").string();
  fs::create_directories(dir);
  // The draws use plain rng() % n: the standard fixes mt19937's sequence but not what a
  // distribution makes of it, so a seed gives the same draws with any library. The kills fall by
  // the wall clock and can still land differently.
  std::mt19937 rng(o.seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto upTo = [&](int ms) { return static_cast<int>(rng() % static_cast<unsigned>(ms + 1)); };
  int level[4] = {1, 1, 1, 1};
  // Checked in full after each run, so a best score that vanishes long after its landing is still
  // noticed. A level flown again after the levels wrap is listed, and checked, twice.
  std::vector<std::pair<pp::Map, int>> shown;  // every landing screen seen in this folder
  int kills = 0, runs = 0, ranOut = 0, menuRuns = 0;
  int at[4] = {0, 0, 0, 0};  // kills at start-up, in play, on the landing screen, at exit
  long long goldClaimed = 0;
  Saved before = ReadStore(dir);
  while (kills < o.kills) {
    ++runs;
    const bool menu = chance(25);
    const pp::Map map = pp::kAllMaps[rng() % 4];
    const int lvl = level[static_cast<int>(map)];
    menuRuns += menu;
    // Where to aim the kill: 0 start-up, 1 play, 2 landing screen, 3 exit (flights only).
    int aim = static_cast<int>(rng() % 100);
    // Flights split into 20% start-up, 35% play, 30% landing screen and 15% exit; menu runs into
    // 20% start-up and 80% play. A draw of 60, for instance, means play in a menu run and the
    // landing screen in a flight.
    aim = aim < 20 ? 0 : aim < 55 ? 1 : menu ? 1 : aim < 85 ? 2 : 3;
    // The delay counts from the start of the process for aim 0, and from the awaited line for the
    // others. Aim 3 waits 0 ms, as the process may end by itself soon after its JSON line.
    const int delayMs = aim == 0   ? upTo(120)
                        : aim == 1 ? upTo(menu ? 60 : 250)
                        : aim == 2 ? upTo(25)
                                   : 0;
    const std::vector<std::string> args =
        menu ? MenuArgs(static_cast<unsigned>(runs), dir)
             : FlightArgs(map, lvl, static_cast<unsigned>(runs), dir);
    pp::test::GameProcess game(o.binary, args, (root / "kills.err").string());
    if (!game.started()) {
      part.Fail("the game did not start");
      break;
    }
    bool firstFrame = false, landing = false, killed = false;
    std::string json, line;
    // For a start-up kill this is the moment of the kill itself. For the other aims it is the
    // longest wait for the awaited line, which then moves the deadline to delayMs after its
    // arrival.
    auto deadline = Clock::now() + std::chrono::milliseconds(aim == 0 ? delayMs : 60000);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // Tested before each read, so a delay of 0 kills without taking another line.
      if (left.count() <= 0) {
        game.Kill();
        killed = true;
        break;
      }
      // ReadLine waits no longer than the time left, so a silent game is still killed on time. Its
      // false means either a timeout or the end of the output: only the second leaves the loop, as
      // the game has finished by itself.
      if (!game.ReadLine(static_cast<int>(left.count()), line)) {
        if (game.outputEnded()) break;
        continue;
      }
      const bool wanted = (line == "first-frame" && aim == 1) ||
                          (line == "landing-screen" && aim == 2) ||
                          (!line.empty() && line[0] == '{' && aim == 3);
      if (line == "first-frame") firstFrame = true;
      if (line == "landing-screen") landing = true;
      if (!line.empty() && line[0] == '{') json = line;
      if (wanted) deadline = Clock::now() + std::chrono::milliseconds(delayMs);
    }
    const int status = killed ? 137 : game.Wait();
    if (killed) {
      ++kills;
      // Filed by the last stage the game reported, not by the aim: a kill aimed at the landing
      // screen that arrives after the JSON line counts as one at exit. The latest stage is tested
      // first because a run that got there has passed the earlier ones too.
      ++at[!json.empty() ? 3 : landing ? 2 : firstFrame ? 1 : 0];
    } else {
      ++ranOut;
      if (status != 0) part.Fail("a run that was not killed exited " + std::to_string(status));
    }
    const std::string what = std::string(menu ? "menu run " : "flight ") +
                             (menu ? "" : MapName(map) + std::to_string(lvl) + " ") + "(run " +
                             std::to_string(runs) + (killed ? ", killed" : ", not killed") + ")";
    const bool landed = Field(json, "outcome") == "landed";
    // Added before the store is read, so this landing's own best score is demanded at once: it has
    // to be in the file by the time the landing-screen line was seen, even if the kill came right
    // after.
    if (landing && !menu) shown.push_back({map, lvl});
    std::string lost;
    const Saved after = ReadStore(dir, shown, &lost);
    if (!after.ok) {
      part.Fail(what + ": " + after.why);
    } else {
      if (!lost.empty()) part.Fail(what + ": landings lost their best score:" + lost);
      // Gold moves only by this run's claim: exactly its points once the autopilot has reported it
      // (after the claim's frame committed), at least nothing lost before that.
      const int points = landed ? std::atoi(Field(json, "points").c_str()) : 0;
      // With 500 gold before and 120 points: a reported claim must leave exactly 620; a landing
      // screen without the report may leave 500 or more, as the claim may or may not have been
      // committed; without a landing it must still be 500.
      if (landed && after.gold != before.gold + points) {
        part.Fail(what + ": gold " + std::to_string(after.gold) + ", expected " +
                  std::to_string(before.gold) + " + " + std::to_string(points));
      } else if (!landed && (landing ? after.gold < before.gold : after.gold != before.gold)) {
        part.Fail(what + ": gold went from " + std::to_string(before.gold) + " to " +
                  std::to_string(after.gold));
      }
      goldClaimed += after.gold - before.gold;
      // The Fly count grows by one: committed with the first frame of a flight, or by the end of
      // a menu run; a kill before then may or may not have kept it.
      const bool flySure = menu ? !killed : firstFrame;
      // From a count of 7, a sure press must give exactly 8, and an unsure one 7 or 8. A count of
      // 9 is a fault in both cases.
      if (flySure ? after.fly != before.fly + 1
                  : (after.fly < before.fly || after.fly > before.fly + 1)) {
        part.Fail(what + ": Fly count went from " + std::to_string(before.fly) + " to " +
                  std::to_string(after.fly));
      }
      std::string why;
      if (!CleanRestart(o.binary, dir, (root / "kills-restart.err").string(), why)) {
        part.Fail(what + ": " + why);
      }
    }
    // The level moves on only once its landing screen has shown, so a flight killed earlier is
    // tried again. At kLevelCount the remainder is 0, which leads back to level 1.
    if (landing && !menu) level[static_cast<int>(map)] = lvl % pp::kLevelCount + 1;
    // Read again rather than copied from after, so that anything the restart wrote belongs to the
    // new baseline and is not blamed on the next run.
    before = ReadStore(dir);
    if (!before.ok) break;  // nothing sound to go on from
  }
  part.seconds = Since(t0);
  part.count = Thousands(kills) + " kills over " + Thousands(runs) + " runs";
  part.detail = "kills at start-up " + std::to_string(at[0]) + ", in play " +
                std::to_string(at[1]) + ", on the landing screen " + std::to_string(at[2]) +
                ", at exit " + std::to_string(at[3]) + "; " + std::to_string(menuRuns) +
                " menu runs (Next, Fly), " + std::to_string(runs - menuRuns) +
                " autopilot flights, " + std::to_string(ranOut) + " ran to their end; " +
                std::to_string(shown.size()) + " landing screens, " + Thousands(goldClaimed) +
                " gold claimed and kept";
  return part;
}

// ---- the monkey under the sanitizers ----

bool Sanitized(const std::string& program) {
  // Judged from the program's own bytes: names from both sanitizers' runtimes have to occur in it,
  // one alone is not enough. A file that cannot be opened reads as empty and so counts as not
  // sanitized.
  std::ifstream in(program, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.find("__asan_init") != std::string::npos &&
         bytes.find("__ubsan_handle") != std::string::npos;
}

std::vector<std::string> MonkeyTests(const std::string& program, const fs::path& root) {
  // gtest prints a suite at the margin as "Suite." and its tests indented below it. The suite's
  // dot is kept, so joining the two gives the full name for a filter. Text after the first word of
  // a test's line, such as a parameter's value, is cut off.
  std::string out;
  pp::test::RunToEnd(program, {"--gtest_list_tests", "--gtest_filter=*MonkeyRun*"},
                     (root / "monkey-list.err").string(), &out);
  std::vector<std::string> names;
  std::string suite, line;
  for (size_t b = 0, e; b < out.size(); b = e + 1) {
    e = out.find('\n', b);
    if (e == std::string::npos) e = out.size();
    line = out.substr(b, e - b);
    if (line.empty()) continue;
    if (line[0] != ' ') {
      suite = line;
    } else {
      const size_t s = line.find_first_not_of(' ');
      names.push_back(suite + line.substr(s, line.find(' ', s) - s));
    }
  }
  return names;
}

Part RunMonkey(const Options& o, const fs::path& root) {
  Part part{"", "", 0, 0, "", {}};
  const auto t0 = Clock::now();
  const bool sanitized = Sanitized(o.monkey);
  part.name = std::string("monkey frames, every scene, ") +
              (sanitized ? "ASan+UBSan" : "NO sanitizers (build-asan's test_monkey not found)");
  const std::vector<std::string> tests = MonkeyTests(o.monkey, root);
  if (tests.empty()) {
    part.Fail("no monkey tests in " + o.monkey);
    return part;
  }
  constexpr long long kEpisode = 30000;  // the monkey's frames a game
  const long long T = static_cast<long long>(tests.size());
  const int jobs =
      o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  // Each test's frames in parts, so that every core has work; a part plays its own episodes.
  const long long partsPerTest = std::max(1LL, (2LL * jobs + T - 1) / T);
  struct Job {
    std::string test;
    long long frames, firstEpisode;
  };
  std::vector<Job> queue;
  // Remainders go one frame each to the first tests and parts, so the total is kept. With
  // 10,000,000 frames, 4 tests and 8 jobs, each test has 4 parts of 625,000 frames. That is up to
  // 21 episodes of 30,000, so the parts begin at episodes 0, 21, 42 and 63 and do not overlap. A
  // part with 0 frames is not queued.
  for (long long t = 0; t < T; ++t) {
    const long long testFrames = o.monkeyFrames / T + (t < o.monkeyFrames % T ? 1 : 0);
    const long long most = (testFrames + partsPerTest - 1) / partsPerTest;
    const long long stride = (most + kEpisode - 1) / kEpisode;
    for (long long p = 0; p < partsPerTest; ++p) {
      const long long f = testFrames / partsPerTest + (p < testFrames % partsPerTest ? 1 : 0);
      if (f > 0) queue.push_back({tests[static_cast<size_t>(t)], f, p * stride});
    }
  }
  // The final 0 leaves sanitizer options already set by the caller in place, while the 1 for the
  // audio driver overrides them. All are set before the first child starts, as a child gets the
  // environment of that moment.
  setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 0);
  setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Running {
    std::unique_ptr<pp::test::GameProcess> p;
    Job job;
    std::string err;
  };
  std::vector<Running> running;
  size_t next = 0;
  long long played = 0, claims = 0;
  int done = 0;
  std::set<std::string> scenes;
  auto finish = [&](Running& r) {
    const int status = r.p->Wait();
    long long got = 0;
    for (const std::string& l : r.p->lines()) {
      // A line such as "monkey X: 30000 frames, 12 claims (scenes 0;2)" adds 30000 to got and 12
      // to claims, and puts " 0;2" in scenes. The number of claims is found by going back from "
      // claims" to the comma before it.
      if (l.rfind("monkey ", 0) == 0) {
        const size_t c = l.find(": ");
        got += std::atoll(l.c_str() + c + 2);
        const size_t cl = l.find(" claims");
        size_t b = l.rfind(", ", cl);
        if (cl != std::string::npos && b != std::string::npos)
          claims += std::atoll(l.c_str() + b + 2);
        const size_t sb = l.find("(scenes"), se = l.find(')', sb);
        if (sb != std::string::npos) scenes.insert(l.substr(sb + 7, se - sb - 7));
      }
    }
    played += got;
    ++done;
    // An exit of 0 is not enough: a test program that ran nothing can end that way too, so the
    // frames reported must equal the frames given.
    if (status != 0 || got != r.job.frames) {
      std::string why;
      for (const std::string& l : r.p->lines()) {
        if (l.find("seed") != std::string::npos || l.find("Failure") != std::string::npos) {
          why += " " + l;
        }
      }
      const std::string err = pp::test::ReadWholeFile(r.err);
      // Only the first line from each mark goes into the fault's text; the rest of the report
      // stays in the log named at its end.
      for (const char* mark :
           {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"}) {
        const size_t m = err.find(mark);
        if (m != std::string::npos) why += " " + err.substr(m, err.find('\n', m) - m);
      }
      part.Fail(r.job.test + " (first episode " + std::to_string(r.job.firstEpisode) + ", " +
                Thousands(r.job.frames) + " frames) exited " + std::to_string(status) +
                ", played " + Thousands(got) + ":" + why + " (log " + r.err + ")");
    }
  };
  // Keeps up to jobs children going: new ones start while there is room, then each is polled in
  // turn. It ends when the queue is used up and the last child has been finished.
  while (next < queue.size() || !running.empty()) {
    while (next < queue.size() && running.size() < static_cast<size_t>(jobs)) {
      const Job& j = queue[next];
      const std::string err = (root / ("monkey-" + std::to_string(next) + ".err")).string();
      // The child is told j.frames * T while finish() expects j.frames back: the variable holds a
      // total for all T tests, of which the filter runs one. Both variables must be set before the
      // process is made, and they change with each job.
      setenv("PADPILOT_MONKEY_FRAMES", std::to_string(j.frames * T).c_str(), 1);
      setenv("PADPILOT_MONKEY_FIRST_EPISODE", std::to_string(j.firstEpisode).c_str(), 1);
      running.push_back({std::make_unique<pp::test::GameProcess>(
                             o.monkey, std::vector<std::string>{"--gtest_filter=" + j.test}, err),
                         j, err});
      ++next;
    }
    std::string line;
    for (size_t i = 0; i < running.size();) {
      Running& r = running[i];
      // Takes the lines that are ready and gives up after 20 ms of silence, so that a quiet child
      // does not hold up the others. The last one left can be waited on for a second at a time.
      while (r.p->ReadLine(running.size() == 1 ? 1000 : 20, line)) {
      }
      // finish() still uses r, so it comes before the erase, which destroys the entry and moves
      // the later ones down. i then already stands on the next child and is not raised.
      if (r.p->outputEnded()) {
        finish(r);
        std::fprintf(stderr, "  monkey: %d of %zu parts done, %s frames\n", done, queue.size(),
                     Thousands(played).c_str());
        running.erase(running.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  part.seconds = Since(t0);
  part.count = Thousands(played) + " frames";
  std::string seen;
  for (const std::string& s : scenes) seen += s.empty() ? "" : (seen.empty() ? "" : ";") + s;
  part.detail = std::to_string(queue.size()) + " processes over " + std::to_string(T) +
                " starts, " + std::to_string(jobs) + " at once; " + Thousands(claims) +
                " claims; " +
                Thousands(part.seconds > 0 ? static_cast<long long>(played / part.seconds) : 0) +
                " frames a second in all; " + o.monkey;
  return part;
}

// ---- two copies of the game on one data folder ----

bool SaysUnsaved(const std::string& err) {
  // Lower-casing lets the phrases match in any case; the unsigned char matters because tolower
  // must not get a negative value. RunPairs expects no saved progress from a copy that said one of
  // these, so a phrase added here loosens that check.
  std::string low = err;
  std::transform(low.begin(), low.end(), low.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const char* words : {"not be saved", "not saved", "without saving", "will not save"}) {
    if (low.find(words) != std::string::npos) return true;
  }
  return false;
}

Part RunPairs(const Options& o, const fs::path& root) {
  Part part{"two copies on one data folder, each claiming a landing", "", 0, 0, "", {}};
  const auto t0 = Clock::now();
  std::mt19937 rng(o.seed * 31u + 7u);
  long long goldLost = 0;
  int flyLost = 0, unsaved = 0, bothLanded = 0;
  for (int pair = 0; pair < o.pairs; ++pair) {
    const std::string dir = (root / ("pair-" + std::to_string(pair))).string();
    fs::create_directories(dir);
    std::string why;
    // One run alone prepares the folder, so both copies find the same starting state and before
    // holds what that run left.
    if (!CleanRestart(o.binary, dir, (root / "pair-prepare.err").string(), why)) {
      part.Fail("pair " + std::to_string(pair) + ": preparing the folder: " + why);
      continue;
    }
    const Saved before = ReadStore(dir);
    const pp::Map a = pp::kAllMaps[rng() % 4];
    // An offset of 1 to 3 modulo 4 does not come back to a's own number, so the copies fly
    // different maps and each has a best score of its own to look for.
    const pp::Map b = pp::kAllMaps[(static_cast<int>(a) + 1 + static_cast<int>(rng() % 3)) % 4];
    const int la = 2 + static_cast<int>(rng() % 19), lb = 2 + static_cast<int>(rng() % 19);
    const std::string errA = dir + "/copy-a.err", errB = dir + "/copy-b.err";
    // Both are started before either is waited for, so that they overlap. The seeds 2 * pair + 1
    // and 2 * pair + 2 are not shared with any other pair.
    pp::test::GameProcess copyA(o.binary, FlightArgs(a, la, 2u * pair + 1u, dir), errA);
    pp::test::GameProcess copyB(o.binary, FlightArgs(b, lb, 2u * pair + 2u, dir), errB);
    const int sa = copyA.Wait(), sb = copyB.Wait();
    const std::string name = "pair " + std::to_string(pair) + " (" + MapName(a) +
                             std::to_string(la) + " and " + MapName(b) + std::to_string(lb) + ")";
    if (sa != 0 || sb != 0) {
      part.Fail(name + ": the copies exited " + std::to_string(sa) + " and " + std::to_string(sb));
      continue;
    }
    // What each copy showed as saved: its claimed landing and its Fly press, unless it said it
    // plays without saving.
    long long wantGold = before.gold;
    int wantFly = before.fly, landedCount = 0, savingCount = 0;
    std::vector<std::pair<pp::Map, int>> landings;
    const struct {
      const pp::test::GameProcess& p;
      const std::string& err;
      pp::Map map;
      int level;
    } copies[] = {{copyA, errA, a, la}, {copyB, errB, b, lb}};
    // From 100 gold and a Fly count of 1, two saving copies that claim 50 and 70 must leave 220
    // and 3. If the second said it does not save, 150 and 2 are expected, and its best score is
    // not looked for.
    for (const auto& c : copies) {
      std::string json;
      for (const std::string& l : c.p.lines()) {
        if (!l.empty() && l[0] == '{') json = l;
      }
      const bool landed = Field(json, "outcome") == "landed";
      landedCount += landed;
      if (SaysUnsaved(pp::test::ReadWholeFile(c.err))) {
        ++unsaved;
        continue;
      }
      ++savingCount;
      ++wantFly;
      if (landed) {
        wantGold += std::atoi(Field(json, "points").c_str());
        landings.push_back({c.map, c.level});
      }
    }
    bothLanded += landedCount == 2;
    if (savingCount == 0) part.Fail(name + ": neither copy saved anything");
    std::string lost;
    const Saved after = ReadStore(dir, landings, &lost);
    if (!after.ok) {
      part.Fail(name + ": " + after.why);
      continue;
    }
    if (after.gold != wantGold || after.fly != wantFly || !lost.empty()) {
      // Only a shortfall counts as lost. A total that is too high fails the pair as well but adds
      // 0 here.
      goldLost += std::max(0LL, wantGold - after.gold);
      flyLost += std::max(0, wantFly - after.fly);
      part.Fail(name + ": gold " + std::to_string(after.gold) + " of " + std::to_string(wantGold) +
                ", Fly count " + std::to_string(after.fly) + " of " + std::to_string(wantFly) +
                (lost.empty() ? "" : ", best scores lost:" + lost));
    }
    if (!CleanRestart(o.binary, dir, (root / "pair-restart.err").string(), why)) {
      part.Fail(name + ": " + why);
    }
    // From the first fault on, the folders of later pairs stay too, even if those pass. Both
    // copies' logs lie inside them.
    if (!o.keep && part.failures == 0) fs::remove_all(dir);
  }
  part.seconds = Since(t0);
  part.count = Thousands(o.pairs) + " pairs";
  part.detail = std::to_string(bothLanded) + " pairs where both copies landed; " +
                std::to_string(unsaved) +
                " copies said they play without saving; lost: " + Thousands(goldLost) + " gold, " +
                std::to_string(flyLost) + " Fly counts";
  return part;
}

// ---- a full disk, at start and mid-flight ----

// A small file system of our own, in a mount namespace of this process alone (made by a forked
// child, so nothing outside sees it and it goes when the child ends).
bool MountSmallDisk(const fs::path& at, std::string& how) {
  std::string as = "as root, in a mount namespace of its own";
  // A mount namespace on its own needs privilege. The fallback asks for a user namespace with it,
  // in which an ordinary user holds the right to mount.
  if (unshare(CLONE_NEWNS) != 0) {
    as = "unprivileged, in a user and mount namespace of its own";
    // Read before the second unshare: in the new user namespace the ids are not mapped yet, and
    // the maps below need the outside ones.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      how = std::string("no mount namespace: ") + std::strerror(errno);
      return false;
    }
    // The order counts: without privilege the kernel accepts gid_map only after setgroups has been
    // denied. Each temporary stream closes at its semicolon, so its text is written out before the
    // next step.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // The whole tree is made private first, so that the tmpfs mounted next does not spread to the
  // namespace outside.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", at.c_str(), "tmpfs", 0, "size=2m") != 0) {
    how = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return false;
  }
  how = "a 2 MiB tmpfs made by the run (" + as + ")";
  return true;
}

// Fills the disk the store is on; false when it was already full.
void FillDisk(const fs::path& filler) {
  std::FILE* f = std::fopen(filler.c_str(), "ab");
  if (!f) return;
  static const char block[4096] = {};
  // Whole blocks take up most of the room quickly; the first short write ends the loop.
  while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
  }
  std::fclose(f);
  // A last few bytes, so nothing at all is free.
  if ((f = std::fopen((filler.string() + "-tail").c_str(), "ab"))) {
    // The flush after each byte is what finds the limit: without it fwrite would only fill its
    // buffer and report success on a full disk.
    while (std::fwrite(block, 1, 1, f) == 1 && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
}

void FreeDisk(const fs::path& filler) {
  // Removing a file that is not there merely returns false, so DiskRuns can call this during a
  // flight and once more after it.
  fs::remove(filler);
  fs::remove(filler.string() + "-tail");
}

// Results of the disk part, as the forked child hands them back.
struct DiskResult {
  // Index 0 is full at start, 1 is full mid-flight. The struct crosses the pipe as raw bytes, so
  // it may hold only plain numbers and fixed arrays: a std::string's pointer would mean nothing in
  // the parent.
  int runs[2] = {0, 0};
  int failures[2] = {0, 0};
  int saidSo[2] = {0, 0};  // runs whose stderr spoke of the disk or the store
  char how[160] = {};
  char faults[6][240] = {};
  int faultCount = 0;
};

void DiskFault(DiskResult& r, int kind, const std::string& what) {
  // Each fault is counted, but only the first six texts are kept, cut to 239 characters and a
  // closing zero.
  ++r.failures[kind];
  std::fprintf(stderr, "  fault: %s\n", what.c_str());
  if (r.faultCount < 6)
    std::snprintf(r.faults[r.faultCount++], sizeof r.faults[0], "%s", what.c_str());
}

void DiskRuns(const Options& o, const fs::path& mnt, DiskResult& r) {
  std::mt19937 rng(o.seed * 17u + 3u);
  const fs::path filler = mnt / "filler";
  // i % 2 picks the kind and i / 2 whether room comes back, so four runs in a row cover the four
  // cases: 0 and 1 are freed, 2 and 3 stay full. This gives diskRuns flights of each kind.
  for (int i = 0; i < 2 * o.diskRuns; ++i) {
    const int kind = i % 2;  // 0: full at start, 1: full mid-flight
    // Half of each kind frees the disk again during the flight: at start, after the first
    // frame; mid-flight, once the landing screen shows.
    const bool freed = (i / 2) % 2 == 0;
    const std::string dir = (mnt / ("run-" + std::to_string(i))).string();
    fs::create_directories(dir);
    // The log goes beside the mount, not on it, so it can be written while the small disk is full
    // and is still there after the child has ended.
    const std::string err = (mnt.parent_path() / ("disk-" + std::to_string(i) + ".err")).string();
    ++r.runs[kind];
    const pp::Map map = pp::kAllMaps[rng() % 4];
    // Saved progress first: one landing, claimed.
    const pp::Map first = pp::kAllMaps[(static_cast<int>(map) + 1) % 4];
    std::string out;
    pp::test::RunToEnd(o.binary, FlightArgs(first, 2, 1000u + static_cast<unsigned>(i), dir), err,
                       &out);
    const Saved before = ReadStore(dir);
    const std::string name = std::string(kind ? "full mid-flight" : "full at start") +
                             (freed ? ", freed during the flight" : ", full to the end") +
                             " (run " + std::to_string(i) + ")";
    // Without saved gold the check for loss further down would prove nothing, so such a run is
    // itself a fault.
    if (!before.ok || before.gold <= 0) {
      DiskFault(r, kind, name + ": no saved gold to start from (" + before.why + ")");
      continue;
    }
    if (kind == 0) FillDisk(filler);
    pp::test::GameProcess game(
        o.binary,
        FlightArgs(map, 3 + static_cast<int>(rng() % 17), 2000u + static_cast<unsigned>(i), dir),
        err);
    std::string line, json;
    // The trace lines time the changes to the disk: at first-frame kind 0 may get room back and
    // kind 1 is filled, and at landing-screen kind 1 may get room back. The game plays on
    // meanwhile, so the exact moment varies.
    while (game.ReadLine(60000, line)) {
      if (line == "first-frame") {
        if (kind == 0 && freed) FreeDisk(filler);
        if (kind == 1) FillDisk(filler);
      }
      if (line == "landing-screen" && kind == 1 && freed) FreeDisk(filler);
      if (!line.empty() && line[0] == '{') json = line;
    }
    const int status = game.Wait();
    // The filler goes before the store is opened again, so the check, the restart and the next run
    // work on a disk with room.
    FreeDisk(filler);
    const std::string said = pp::test::ReadWholeFile(err);
    r.saidSo[kind] +=
        said.find("store") != std::string::npos || said.find("disk") != std::string::npos;
    if (status != 0) {
      DiskFault(r, kind, name + ": the game exited " + std::to_string(status));
      continue;
    }
    const Saved after = ReadStore(dir);
    if (!after.ok) {
      DiskFault(r, kind, name + ": " + after.why);
      continue;
    }
    const bool landed = Field(json, "outcome") == "landed";
    const int points = landed ? std::atoi(Field(json, "points").c_str()) : 0;
    // Nothing saved before is ever lost; once writing works again during the flight, the
    // session's claim is saved too.
    if (after.gold < before.gold) {
      DiskFault(r, kind,
                name + ": saved gold " + std::to_string(before.gold) + " became " +
                    std::to_string(after.gold));
    } else if (freed && after.gold != before.gold + points) {
      DiskFault(r, kind,
                name + ": gold " + std::to_string(after.gold) + ", expected " +
                    std::to_string(before.gold) + " + the claimed " + std::to_string(points));
    }
    std::string why;
    if (!CleanRestart(o.binary, dir, err + "-restart", why)) DiskFault(r, kind, name + ": " + why);
    // Gives the run's space back, as all runs use the same 2 MiB.
    fs::remove_all(dir);
  }
}

std::vector<Part> RunDisk(const Options& o, const fs::path& root) {
  const auto t0 = Clock::now();
  const fs::path mnt = root / "disk";
  fs::create_directories(mnt);
  // This buffer belongs to the parent alone; the child's results reach it through the pipe. It
  // starts zeroed, so its counts and texts can be read even if nothing arrives.
  DiskResult* shared = static_cast<DiskResult*>(std::calloc(1, sizeof(DiskResult)));
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    DiskResult r;
    std::string how;
    if (MountSmallDisk(mnt, how)) {
      DiskRuns(o, mnt, r);
    } else {
      DiskFault(r, 0, "no small file system could be made here: " + how);
    }
    std::snprintf(r.how, sizeof r.how, "%s", how.c_str());
    const ssize_t w = write(fds[1], &r, sizeof r);
    // _exit leaves out the exit handlers and the flushing of stdio buffers that the child
    // inherited from the parent.
    _exit(w == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  // The parent's own write end has to be closed, or read would not see the end of the pipe if the
  // child died early.
  close(fds[1]);
  size_t got = 0;
  // read may deliver the struct in pieces, so it is gathered until complete. A failed fork skips
  // the loop and leaves got at 0, which is reported below.
  while (child > 0 && got < sizeof(DiskResult)) {
    const ssize_t n = read(fds[0], reinterpret_cast<char*>(shared) + got, sizeof(DiskResult) - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  std::vector<Part> parts(2);
  const char* names[2] = {"full disk at start", "full disk mid-flight"};
  for (int k = 0; k < 2; ++k) {
    parts[k].name = names[k];
    parts[k].count = Thousands(shared->runs[k]) + " flights";
    // An incomplete result must not pass for one without faults, so each kind then counts one
    // failure.
    parts[k].failures = got == sizeof(DiskResult) ? shared->failures[k] : 1;
    // The two kinds alternate inside one child and are not timed apart; half each keeps the sum of
    // the table's times right.
    parts[k].seconds = Since(t0) / 2;
    parts[k].detail = std::string(shared->how) + "; half freed again during the flight; " +
                      std::to_string(shared->saidSo[k]) + " said so on stderr";
  }
  for (int f = 0; f < shared->faultCount; ++f) parts[0].faults.push_back(shared->faults[f]);
  if (got != sizeof(DiskResult)) parts[0].faults.push_back("the disk part's child ended early");
  std::free(shared);
  return parts;
}

// ---- the command line and the table ----

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // value takes the next argument and moves i on, so it may be called only once the option's
    // name has matched. The && in the chain below sees to that.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](long long& out) {
      const char* v = value();
      char* end = nullptr;
      if (!v) return false;
      out = std::strtoll(v, &end, 10);
      // The whole text must be a number: 12x leaves end on the x and is refused, as is -5. The
      // option then matches none of the later branches and ends in the usage text.
      return *end == '\0' && out >= 0;
    };
    long long n = 0;
    if (a == "--kills" && number(n))
      o.kills = static_cast<int>(n);
    else if (a == "--monkey-frames" && number(n))
      o.monkeyFrames = n;
    else if (a == "--pairs" && number(n))
      o.pairs = static_cast<int>(n);
    else if (a == "--disk-runs" && number(n))
      o.diskRuns = static_cast<int>(n);
    else if (a == "--jobs" && number(n))
      o.jobs = static_cast<int>(n);
    else if (a == "--seed" && number(n))
      o.seed = static_cast<unsigned>(n);
    else if (a == "--binary" && i + 1 < argc)
      o.binary = value();
    else if (a == "--monkey" && i + 1 < argc)
      o.monkey = value();
    else if (a == "--work" && i + 1 < argc)
      o.work = value();
    else if (a == "--keep")
      o.keep = true;
    else {
      std::fprintf(stderr,
                   "usage: padpilot_faults [--kills N] [--monkey-frames M] [--pairs K] "
                   "[--disk-runs D] [--jobs J] [--seed S] [--binary PADPILOT] "
                   "[--monkey TEST_MONKEY] [--work DIR] [--keep]\n"
                   "defaults: 1000 kills, 10000000 monkey frames, 100 pairs, 20 disk runs of each "
                   "kind; a count of 0 skips its part\n");
      return false;
    }
  }
  // Decided after the loop, so that a --monkey on the command line wins. If only the plain build
  // is found, RunMonkey says so in the part's name.
  if (o.monkey.empty()) {
    o.monkey = fs::exists(PADPILOT_ASAN_MONKEY) ? PADPILOT_ASAN_MONKEY : PADPILOT_PLAIN_MONKEY;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  // With SIGPIPE ignored, writing to a pipe whose reader has gone returns an error instead of
  // ending the whole run.
  signal(SIGPIPE, SIG_IGN);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path root =
      o.work.empty() ? fs::temp_directory_path() / ("padpilot-faults-" + std::to_string(getpid()))
                     : fs::path(o.work);
  fs::create_directories(root);
  std::printf(
      "fault run: %d kills, %s monkey frames, %d pairs, %d disk runs of each kind; "
      "scratch %s\n",
      o.kills, Thousands(o.monkeyFrames).c_str(), o.pairs, o.diskRuns, root.c_str());
  // Shows the heading before the long wait, and leaves no copy of it in the buffer when RunDisk
  // forks.
  std::fflush(stdout);
  const auto t0 = Clock::now();
  std::vector<Part> parts;
  auto step = [&](const char* what, const std::function<void()>& run) {
    std::fprintf(stderr, "== %s\n", what);
    run();
  };
  if (o.kills > 0) step("SIGKILLs", [&] { parts.push_back(RunKills(o, root)); });
  if (o.pairs > 0) step("two copies", [&] { parts.push_back(RunPairs(o, root)); });
  if (o.diskRuns > 0) {
    step("full disk", [&] {
      for (Part& p : RunDisk(o, root)) parts.push_back(std::move(p));
    });
  }
  if (o.monkeyFrames > 0) step("monkey", [&] { parts.push_back(RunMonkey(o, root)); });

  int failures = 0;
  std::printf("\n| part | run | failures | time |\n|---|---|---|---|\n");
  for (const Part& p : parts) {
    std::printf("| %s | %s | %d | %s |\n", p.name.c_str(), p.count.c_str(), p.failures,
                Duration(p.seconds).c_str());
    failures += p.failures;
  }
  std::printf("| all | | %d | %s |\n\n", failures, Duration(Since(t0)).c_str());
  for (const Part& p : parts) {
    std::printf("- %s: %s\n", p.name.c_str(), p.detail.c_str());
    for (const std::string& f : p.faults) std::printf("    fault: %s\n", f.c_str());
    if (p.failures > static_cast<int>(p.faults.size())) {
      std::printf("    (%d more)\n", p.failures - static_cast<int>(p.faults.size()));
    }
  }
  // The scratch folder goes only after a run without faults, because the fault texts point to logs
  // inside it. A folder given with --work is treated the same way.
  if (!o.keep && failures == 0)
    fs::remove_all(root);
  else
    std::printf("\nlogs kept in %s\n", root.c_str());
  // The exit codes are 0 for no faults, 1 for at least one, and 2 for a bad command line.
  return failures == 0 ? 0 : 1;
}
