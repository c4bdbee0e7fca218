// The performance report: one command, every figure beside its goal. Cold start of the real
// binary to its first menu frame (offscreen and under Xvfb), scene loads, the headless frame of
// each scene, frames per second of each scene at 1280x720 against an empty frame, store commits
// and the game's peak memory. It pins itself (and the games it starts) to cores 0 and 1 with
// LP_NUM_THREADS=2, the machine the goals are set for, unless --all-cores is given.
//   padpilot_report [--all-cores | --cores A,B] [--runs N]
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEmptyScene = 99;
const char* const kSceneNames[] = {"menu", "Industrial", "Mountains", "City", "Havana"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// One line of the table: what, the figure, the goal, and whether the figure meets it.
struct Row {
  std::string what;
  std::string value;
  std::string goal;
  std::optional<bool> met;  // none: no goal (a reference figure)
};

std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// A child process of the real binary: the moment its stdout says "first-frame" and its peak RSS.
struct ChildRun {
  bool ok = false;
  double firstFrameMs = -1;
  long peakKb = 0;
  std::string error;
};

ChildRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  ChildRun r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.error = "pipe failed";
    return r;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(PADPILOT_BINARY));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    execv(PADPILOT_BINARY, argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    r.error = "fork failed";
    return r;
  }
  std::string out;
  char chunk[4096];
  ssize_t got;
  while ((got = read(fds[0], chunk, sizeof chunk)) > 0) {
    out.append(chunk, static_cast<size_t>(got));
    if (r.firstFrameMs < 0 && out.find("first-frame\n") != std::string::npos) {
      r.firstFrameMs = Ms(Clock::now() - start);
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.peakKb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.firstFrameMs >= 0;
  if (!r.ok) r.error = "the game did not show a first frame (exit " + std::to_string(status) + ")";
  return r;
}

// An Xvfb server of our own for the run; its display name, or "" when none could start.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The game's services for in-process runs, as app/main.cpp sets them up.
struct Game {
  std::filesystem::path dir;
  std::unique_ptr<Store> store;
  Device device;
  std::unique_ptr<FontLibrary> fonts = FontLibrary::LoadDefault();
  std::unique_ptr<AudioSystem> audio = AudioSystem::CreateSilent();
  std::unique_ptr<Engine> engine;

  Game(const GameSprites& sprites, const std::filesystem::path& folder) : dir(folder) {
    std::filesystem::create_directories(dir);
    store = Store::Open((dir / "store.db").string());
    engine = std::make_unique<Engine>(store.get(), 1);
    engine->services().device = &device;
    engine->services().fonts = fonts.get();
    engine->services().audio = audio.get();
    RegisterScenes(engine->scenes(), sprites);
    engine->scenes().Register(kEmptyScene, [](Scene& s) {
      s.CreateObject("camera")->AddComponent<Camera>();
    });
  }
};

struct SceneFigures {
  double loadFromMenuMs = 0;  // maps: from the menu; the menu: at start
  double reloadMs = 0;        // the same scene again
  double buildMs = 0;         // of loadFromMenuMs: building the scene, before its first frame
  double headlessUs = 0;
  double fps = 0;
  double cpuMsPerFrame = 0;  // every thread's, the rasteriser's included: steadier than fps
};

}  // namespace
}  // namespace pp

int main(int argc, char** argv) {
  using namespace pp;
  bool allCores = false;
  int runs = 5;
  int coreA = 0, coreB = 1;  // two cores of the machine, to run beside other work on other cores
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--all-cores") == 0) {
      allCores = true;
    } else if (std::strcmp(argv[i], "--cores") == 0 && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%d,%d", &coreA, &coreB) == 2 && coreA >= 0 &&
               coreB >= 0 && coreA < CPU_SETSIZE && coreB < CPU_SETSIZE && coreA != coreB) {
      ++i;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::min(50, std::atoi(argv[++i])));
    } else {
      std::fprintf(stderr, "usage: padpilot_report [--all-cores | --cores A,B] [--runs N]\n");
      return 2;
    }
  }
  if (!allCores) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(coreA, &set);
    CPU_SET(coreB, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("padpilot_report: pinning");
    setenv("LP_NUM_THREADS", "2", 1);  // Mesa's software rasteriser: two threads
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("padpilot-report-" + std::to_string(getpid()));
  std::filesystem::remove_all(tmp);
  std::vector<Row> rows;
  struct Peak {
    long kb = 0;
    std::string what;
  };
  Peak windowPeak, headlessPeak;  // the window's GL driver holds much of the first
  std::vector<std::pair<std::string, long>> scenePeaks;  // each scene's own, in the order run
  auto notePeak = [&scenePeaks](Peak& peak, const ChildRun& r, const std::string& what) {
    if (what.rfind("menu, ", 0) != 0) scenePeaks.emplace_back(what, r.peakKb);
    if (r.peakKb > peak.kb) {
      peak.kb = r.peakKb;
      peak.what = what;
    }
  };

  // Cold start: a fresh process and a fresh data folder, to the first menu frame drawn.
  Xvfb xvfb;
  struct Target {
    const char* name;
    std::vector<std::string> env;
  };
  std::vector<Target> targets = {{"offscreen", {"SDL_VIDEODRIVER=offscreen"}}};
  if (!xvfb.display().empty()) {
    targets.push_back({"Xvfb", {"SDL_VIDEODRIVER=x11", "DISPLAY=" + xvfb.display()}});
  }
  for (const Target& t : targets) {
    std::vector<double> ms;
    std::string error;
    for (int i = 0; i < runs; ++i) {
      const std::string data = (tmp / ("cold-" + std::to_string(i))).string();
      const ChildRun r = RunGame({"--frames", "1", "--fps", "0", "--size", "1280x720", "--seed",
                                  "1", "--trace", "--data-dir", data},
                                 t.env);
      if (!r.ok) error = r.error;
      if (r.ok) ms.push_back(r.firstFrameMs);
      notePeak(windowPeak, r, std::string("menu, ") + t.name);
    }
    const double m = Median(ms);
    rows.push_back({std::string("cold start to the first menu frame, ") + t.name,
                    ms.empty() ? "failed: " + error : Fmt("%.0f ms", m), "< 500 ms",
                    ms.empty() ? std::optional<bool>(false) : std::optional<bool>(m < 500)});
  }
  if (xvfb.display().empty()) rows.push_back({"cold start under Xvfb", "no Xvfb here", "", {}});

  // Peak memory: each scene drawn for 120 frames in a window, and a whole autopilot flight.
  for (int scene = 0; scene <= 4; ++scene) {
    const ChildRun r = RunGame({"--scene", std::to_string(scene), "--frames", "120", "--fps", "0",
                                "--trace", "--seed", "1", "--data-dir",
                                (tmp / "memory").string()},
                               {"SDL_VIDEODRIVER=offscreen"});
    notePeak(windowPeak, r, std::string(kSceneNames[scene]) + ", 120 frames");
  }
  {  // A returning player's way into a flight: the menu, Next, every map screen, Fly on Havana.
    std::vector<std::string> args = {"--scene", "0", "--frames", "260", "--fps", "0", "--trace",
                                     "--seed", "1", "--data-dir", (tmp / "player").string()};
    for (const char* key :
         {"NotTheFirstTime", "drone1Unlocked", "currentDrone", "currentDifficulty", "currentScreen",
          "kv_tutorialCompleted", "kv_npa", "industrialLevelUnlocked1", "mountainsLevelUnlocked",
          "mountainsLevelUnlocked1", "cityLevelUnlocked", "cityLevelUnlocked1",
          "havanaLevelUnlocked", "havanaLevelUnlocked1", "industrialCurrentLevel",
          "havanaCurrentLevel"}) {
      args.insert(args.end(), {"--set-int", std::string(key) + "=1"});
    }
    args.insert(args.end(), {"--set-string", "kv_max_ad_content_rating=MA"});
    for (const char* press : {"NextButton@30", "RightButton@60", "RightButton@80",
                              "RightButton@100", "FlyButton@130"}) {
      args.insert(args.end(), {"--press", press});
    }
    const ChildRun r = RunGame(args, {"SDL_VIDEODRIVER=offscreen"});
    notePeak(windowPeak, r, "player: menu, map screens, Havana");
  }
  // Before this process loads anything itself: a child's peak (ru_maxrss) counts the image it
  // was forked from too, until the exec replaces it.
  for (const char* map : {"industrial", "mountains", "city", "havana"}) {
    const ChildRun r = RunGame({"--map", map, "--level", "3", "--autopilot", "--trace", "--seed",
                                "1", "--data-dir", (tmp / "memory").string()},
                               {});
    notePeak(headlessPeak, r, std::string(map) + " autopilot flight");
  }

  const GameSprites sprites;
  std::vector<SceneFigures> figures(5);

  // Loads and frames per second with the GL renderer on an offscreen 1280x720 context.
  std::string why;
  std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(kWidth, kHeight, why);
  std::unique_ptr<GlBackend> backend = gl ? GlBackend::Create() : nullptr;
  double emptyFps = 0;
  if (backend) {
    RenderSystem render(*backend);
    Game game(sprites, tmp / "gl");
    game.engine->AddSystem(&render);
    SceneManager& scenes = game.engine->scenes();
    auto frame = [&] {
      game.engine->Frame(kFrame);
      backend->Finish();
    };
    // A load as the player waits for it: the scene built, its first frame drawn and finished, and
    // its first fixed physics step run (a 1/60 s frame runs none when the clock's remainder is
    // short of the step, so frames go on until one has).
    std::vector<double> buildMs;  // of the last timed loads: the building alone
    auto timedLoad = [&](int index) {
      const Clock::time_point t0 = Clock::now();
      scenes.LoadNow(index);
      const Clock::time_point t1 = Clock::now();
      frame();
      while (game.engine->fixedStepsLastFrame() == 0) frame();
      buildMs.push_back(Ms(t1 - t0));
      return Ms(Clock::now() - t0);
    };
    double lastCpuMs = 0;  // per frame, of the last fps run
    auto cpuSeconds = [] {
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
             static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    auto fps = [&](int index) {
      scenes.LoadNow(index);
      for (int i = 0; i < 30; ++i) frame();  // uploads, static batches, the driver's warm-up
      const int n = 240;
      const Clock::time_point t0 = Clock::now();
      const double cpu0 = cpuSeconds();
      for (int i = 0; i < n; ++i) frame();
      lastCpuMs = (cpuSeconds() - cpu0) * 1e3 / n;
      return n / std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int round = 0; round < 2; ++round) timedLoad(0);  // the first builds warm the caches
    std::vector<double> menuMs, menuBuild;
    for (int round = 0; round < runs; ++round) {
      timedLoad(1);
      menuMs.push_back(timedLoad(0));
      menuBuild.push_back(buildMs.back());
    }
    figures[0].loadFromMenuMs = Median(menuMs);
    figures[0].buildMs = Median(menuBuild);
    for (int scene = 1; scene <= 4; ++scene) {
      std::vector<double> fromMenu, reload, build;
      for (int round = 0; round < runs; ++round) {
        timedLoad(0);
        fromMenu.push_back(timedLoad(scene));
        build.push_back(buildMs.back());
        reload.push_back(timedLoad(scene));
      }
      figures[scene].loadFromMenuMs = Median(fromMenu);
      figures[scene].buildMs = Median(build);
      figures[scene].reloadMs = Median(reload);
    }
    std::vector<double> menuReload;
    for (int round = 0; round < runs; ++round) {
      timedLoad(0);
      menuReload.push_back(timedLoad(0));
    }
    figures[0].reloadMs = Median(menuReload);
    emptyFps = fps(kEmptyScene);
    for (int scene = 0; scene <= 4; ++scene) {
      figures[scene].fps = fps(scene);
      figures[scene].cpuMsPerFrame = lastCpuMs;
    }
    scenes.LoadNow(kEmptyScene);  // the scenes' GL objects go while the context is current
  }
  backend.reset();
  gl.reset();

  // The headless frame: the null renderer, the same loop as --headless.
  {
    NullBackend null;
    RenderSystem render(null);
    Game game(sprites, tmp / "headless");
    game.engine->AddSystem(&render);
    for (int scene = 0; scene <= 4; ++scene) {
      game.engine->scenes().LoadNow(scene);
      for (int i = 0; i < 120; ++i) game.engine->Frame(kFrame);
      const int n = 1200;
      const Clock::time_point t0 = Clock::now();
      for (int i = 0; i < n; ++i) game.engine->Frame(kFrame);
      figures[scene].headlessUs = Ms(Clock::now() - t0) * 1000.0 / n;
    }
  }

  for (int scene = 0; scene <= 4; ++scene) {
    const SceneFigures& f = figures[scene];
    const std::string name = kSceneNames[scene];
    if (emptyFps > 0 || f.fps > 0) {
      rows.push_back({name + ": load " + (scene == 0 ? "from a map" : "from the menu"),
                      Fmt("%.1f ms", f.loadFromMenuMs) + Fmt(" (built in %.1f)", f.buildMs),
                      "< 100 ms", f.loadFromMenuMs < 100});
      rows.push_back({name + ": reload", Fmt("%.1f ms", f.reloadMs), "< 100 ms", f.reloadMs < 100});
    }
    rows.push_back({name + ": headless frame", Fmt("%.1f us", f.headlessUs), "< 50 us",
                    f.headlessUs < 50});
    if (emptyFps > 0) {
      rows.push_back({name + ": frames per second, 1280x720",
                      Fmt("%.0f fps", f.fps) + Fmt(" (empty frame x%.1f", emptyFps / f.fps) +
                          Fmt(", CPU %.1f ms a frame)", f.cpuMsPerFrame),
                      ">= 60 fps", f.fps >= 60});
    }
  }
  if (emptyFps > 0) {
    rows.push_back({"empty frame (one camera, the sky), 1280x720", Fmt("%.0f fps", emptyFps), "",
                    {}});
  } else {
    rows.push_back({"GL figures", "no GL ES 3.0 context: " + why, "", {}});
  }

  // Store commits: a landing's worth of writes each frame, committed at its end.
  {
    std::filesystem::create_directories(tmp / "store");
    auto store = Store::Open((tmp / "store" / "store.db").string());
    std::vector<double> us;
    for (int i = 0; i < 3000; ++i) {
      store->SetInt("reportInt", i);
      store->SetInt("reportBest", i * 2);
      store->SetFloat("reportTime", static_cast<float>(i) * 0.5f);
      store->SetString("reportText", std::to_string(i));
      const Clock::time_point t0 = Clock::now();
      store->Commit();
      us.push_back(Ms(Clock::now() - t0) * 1000.0);
    }
    rows.push_back({"store commit (4 writes), p50", Fmt("%.0f us", Percentile(us, 0.5)), "", {}});
    const double p99 = Percentile(us, 0.99);
    rows.push_back({"store commit (4 writes), p99", Fmt("%.0f us", p99), "< 1000 us", p99 < 1000});
  }

  for (const auto& [kind, peak] : {std::pair<const char*, const Peak&>{"in a window", windowPeak},
                                   {"headless", headlessPeak}}) {
    const double mb = static_cast<double>(peak.kb) / 1024.0;
    rows.push_back({std::string("peak memory ") + kind + " (" + peak.what + ")",
                    Fmt("%.0f MB", mb), "< 150 MB", mb < 150});
  }
  for (const auto& [what, kb] : scenePeaks) {
    rows.push_back({"  peak memory, " + what, Fmt("%.1f MB", static_cast<double>(kb) / 1024.0),
                    "", {}});
  }

  std::filesystem::remove_all(tmp);

  const std::string cores =
      allCores ? "all cores" : "cores " + std::to_string(coreA) + "," + std::to_string(coreB);
  std::printf("Pad Pilot performance report: %s, LP_NUM_THREADS=%s, median of %d runs\n\n",
              cores.c_str(), std::getenv("LP_NUM_THREADS")
                                                        ? std::getenv("LP_NUM_THREADS")
                                                        : "unset",
              runs);
  std::printf("%-52s %-30s %-10s %s\n", "measure", "value", "goal", "");
  int missed = 0;
  for (const Row& r : rows) {
    const char* mark = !r.met ? "" : *r.met ? "ok" : "MISSED";
    if (r.met && !*r.met) ++missed;
    std::printf("%-52s %-30s %-10s %s\n", r.what.c_str(), r.value.c_str(), r.goal.c_str(), mark);
  }
  std::printf("\n%d goal%s missed\n", missed, missed == 1 ? "" : "s");
  return 0;
}
