// The performance report: one command, every figure beside its goal and the machine's own floor
// under it, measured in the same run. The first menu frame of the real binary (warm and with an
// empty shader cache, offscreen and under Xvfb) against a bare window that only clears and
// presents; scene loads; the headless frame of each scene; frames per second of each scene at
// 1280x720 and bench_render's full UI frame against the bare window's steady frame; a physics
// step among 300 and 30,000 colliders against bare Bullet among the same; store commits against
// bare SQLite committing the same writes; and the game's peak memory against the bare window's.
// It pins itself (and every program it starts) to cores 0 and 1 with LP_NUM_THREADS=2, the
// machine the goals are set for, unless --all-cores is given.
//   padpilot_report [--all-cores | --cores A,B] [--runs N]
#include <btBulletDynamicsCommon.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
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

// One line of the table: what, the figure, its ratio to the machine's floor under it, the goal,
// and whether the figure meets it.
struct Row {
  std::string what;
  std::string value;
  std::string ratio;  // "x2.1": the figure over its floor; empty where it has none
  std::string goal;
  std::optional<bool> met;  // none: no goal (a reference figure)
};

std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string Ratio(double figure, double floor) {
  return floor > 0 && figure > 0 ? Fmt("x%.2f", figure / floor) : "";
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// A child process: the moment its stdout says "first-frame", all it wrote there, its peak RSS.
struct ChildRun {
  bool ok = false;
  double firstFrameMs = -1;
  long peakKb = 0;
  std::string out;
  std::string error;
};

ChildRun RunChild(const char* binary, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, bool wantsFirstFrame = true) {
  ChildRun r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.error = "pipe failed";
    return r;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    execv(binary, argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    r.error = "fork failed";
    return r;
  }
  char chunk[4096];
  ssize_t got;
  while ((got = read(fds[0], chunk, sizeof chunk)) > 0) {
    r.out.append(chunk, static_cast<size_t>(got));
    if (r.firstFrameMs < 0 && r.out.find("first-frame\n") != std::string::npos) {
      r.firstFrameMs = Ms(Clock::now() - start);
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.peakKb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (!wantsFirstFrame || r.firstFrameMs >= 0);
  if (!r.ok) {
    r.error = std::string(binary).substr(std::string(binary).rfind('/') + 1) +
              " did not finish (status " + std::to_string(status) + ")";
  }
  return r;
}

ChildRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return RunChild(PADPILOT_BINARY, args, env);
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

// The real times (ms) of one benchmark's repetitions in Google Benchmark's JSON output.
std::vector<double> BenchmarkTimesMs(const std::string& json, const std::string& name) {
  std::vector<double> ms;
  const std::string key = "\"name\": \"" + name;
  for (size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
    const size_t end = json.find('}', at);
    const std::string entry = json.substr(at, end == std::string::npos ? end : end - at);
    if (entry.find("\"run_type\": \"iteration\"") == std::string::npos) continue;
    const size_t t = entry.find("\"real_time\": ");
    const size_t u = entry.find("\"time_unit\": \"");
    if (t == std::string::npos || u == std::string::npos) continue;
    double value = std::atof(entry.c_str() + t + 13);
    const std::string unit = entry.substr(u + 14, 2);
    value *= unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s\"" ? 1e3 : 1.0;
    ms.push_back(value);
  }
  return ms;
}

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
  double coldLoadMs = 0;      // maps: from the menu, after another map, so nothing of it is kept
  double coldBuildMs = 0;     // of coldLoadMs: building the scene
  double reloadMs = 0;        // the same scene again
  double buildMs = 0;         // of loadFromMenuMs: building the scene, before its first frame
  double headlessUs = 0;
  double fps = 0;
  double cpuMsPerFrame = 0;  // every thread's, the rasteriser's included: steadier than fps
};

// ---- Physics: a drone over a grid of box buildings, in the game's world and in bare Bullet ----

// The buildings: 6 x 6 and 4 to 16 high on a 10-unit grid, `columns` to a row, on a ground box.
struct CityGrid {
  int count;
  int columns;
  int rows() const { return (count + columns - 1) / columns; }
  Vec3 Position(int i) const {
    return {static_cast<float>(i % columns) * 10.0f, Height(i) * 0.5f,
            static_cast<float>(i / columns) * 10.0f};
  }
  static float Height(int i) { return 4.0f + static_cast<float>((i * 7) % 13); }
  Vec3 GroundCentre() const {
    return {static_cast<float>(columns - 1) * 5.0f, -0.5f, static_cast<float>(rows() - 1) * 5.0f};
  }
  Vec3 GroundSize() const {
    return {static_cast<float>(columns) * 10.0f + 20.0f, 1.0f,
            static_cast<float>(rows()) * 10.0f + 20.0f};
  }
};

const Vec3 kDroneStart{5, 25, 5};
const Vec3 kDroneSize{1, 0.3f, 1};
constexpr float kDroneDrag = 0.5f;

// What the flight model does each step: hold height, steer along a slow circle with a jitter.
Vec3 FlightForce(int step, const Vec3& at) {
  const float t = static_cast<float>(step) * Time::kFixedStep * 0.1f;
  const Vec3 toward = Vec3(95 + 80 * std::cos(t), at.y, 70 + 60 * std::sin(t)) - at;
  return {toward.x * 0.5f + 0.3f * std::sin(t * 13.0f), 9.81f + 0.2f * std::sin(t * 7.0f),
          toward.z * 0.5f + 0.3f * std::cos(t * 11.0f)};
}

// The game's way: a scene of objects with box colliders, the drone a rigid body, stepped as the
// engine loop steps it (its physics world's fixed step).
struct GamePhysics {
  explicit GamePhysics(const CityGrid& grid) : scene(services, 1) {
    services.time = &time;
    GameObject* ground = scene.CreateObject("ground");
    ground->transform().SetPosition(grid.GroundCentre());
    ground->AddComponent<BoxCollider>()->SetSize(grid.GroundSize());
    for (int i = 0; i < grid.count; ++i) {
      GameObject* b = scene.CreateObject("building");
      b->transform().SetPosition(grid.Position(i));
      b->AddComponent<BoxCollider>()->SetSize({6, CityGrid::Height(i), 6});
    }
    GameObject* d = scene.CreateObject("drone");
    d->transform().SetPosition(kDroneStart);
    d->AddComponent<BoxCollider>()->SetSize(kDroneSize);
    drone = d->AddComponent<RigidBody>();
    drone->SetDrag(kDroneDrag);
    scene.GetOrAddModule<PhysicsWorld>();
  }
  void Step(int step) {
    drone->AddForce(FlightForce(step, drone->position()));
    scene.RunFixedStep(Time::kFixedStep);
  }
  Time time;
  Services services;
  Scene scene;
  RigidBody* drone = nullptr;
};

// The floor: Bullet alone with the same world (broadphase, solver, pools, filter groups), the
// same boxes as static objects and the same drone, stepped once per fixed step.
struct BarePhysics {
  static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  static float Damping(float drag) {  // the game's drag as Bullet's damping, per fixed step
    const double dt = Time::kFixedStep;
    return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt));
  }
  static constexpr int kStatic = btBroadphaseProxy::StaticFilter;
  static constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
  static constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;

  explicit BarePhysics(const CityGrid& grid)
      : config(Pools()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    auto addStatic = [this](const Vec3& at, const Vec3& size) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world.addCollisionObject(object.get(), kStatic, kDynamic | kTrigger);
      object->forceActivationState(ISLAND_SLEEPING);
      objects.push_back(std::move(object));
    };
    addStatic(grid.GroundCentre(), grid.GroundSize());
    for (int i = 0; i < grid.count; ++i) addStatic(grid.Position(i), {6, CityGrid::Height(i), 6});
    shapes.push_back(std::make_unique<btBoxShape>(
        btVector3(kDroneSize.x, kDroneSize.y, kDroneSize.z) * 0.5f));
    btVector3 inertia(0, 0, 0);
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion::getIdentity(), btVector3(kDroneStart.x, kDroneStart.y, kDroneStart.z));
    drone = std::make_unique<btRigidBody>(info);
    drone->setFlags(drone->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    drone->forceActivationState(DISABLE_DEACTIVATION);
    const float inner = 0.5f * kDroneSize.y;
    drone->setCcdMotionThreshold(inner);
    drone->setCcdSweptSphereRadius(inner);
    world.addRigidBody(drone.get(), kDynamic, btBroadphaseProxy::AllFilter);
    drone->setGravity(btVector3(0, -9.81f, 0));
    drone->setDamping(Damping(kDroneDrag), Damping(0.05f));
  }
  ~BarePhysics() {
    world.removeRigidBody(drone.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  void Step(int step) {
    const btVector3& p = drone->getWorldTransform().getOrigin();
    const Vec3 f = FlightForce(step, Vec3(p.x(), p.y(), p.z()));
    drone->applyCentralForce(btVector3(f.x, f.y, f.z));
    world.stepSimulation(Time::kFixedStep, 0, Time::kFixedStep);
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btRigidBody> drone;
};

struct PhysicsFigures {
  double gameUs = 0;
  double bareUs = 0;
};

// The step's time in each way, rounds of the same steps taken in turn so both see the same
// machine; the median round's time per step.
PhysicsFigures MeasurePhysics(const CityGrid& grid, int runs) {
  GamePhysics game(grid);
  BarePhysics bare(grid);
  int gameStep = 0, bareStep = 0;
  const Clock::time_point t0 = Clock::now();
  for (; gameStep < 200; ++gameStep) game.Step(gameStep);  // builds the world, warms the pools
  const double warmUs = Ms(Clock::now() - t0) * 1000.0 / 200.0;
  for (; bareStep < 200; ++bareStep) bare.Step(bareStep);
  const int steps = std::clamp(static_cast<int>(200000.0 / std::max(warmUs, 1.0)), 200, 20000);
  std::vector<double> gameUs, bareUs;
  for (int round = 0; round < runs; ++round) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < steps; ++i) game.Step(gameStep++);
    gameUs.push_back(Ms(Clock::now() - start) * 1000.0 / steps);
    start = Clock::now();
    for (int i = 0; i < steps; ++i) bare.Step(bareStep++);
    bareUs.push_back(Ms(Clock::now() - start) * 1000.0 / steps);
  }
  return {Median(gameUs), Median(bareUs)};
}

// ---- The store's floor: SQLite alone committing the same writes in the same way ----

// The store's table, its WAL log and synchronous=NORMAL, its upsert as a prepared statement, and
// each frame's four writes in one BEGIN IMMEDIATE ... COMMIT.
class BareSqlite {
 public:
  explicit BareSqlite(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
          " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID"}) {
      if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return;
    }
    const char* upsert =
        "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival,"
        " fval = excluded.fval, sval = excluded.sval";
    ok_ = sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_,
                             nullptr) == SQLITE_OK &&
          sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) ==
              SQLITE_OK &&
          sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
              SQLITE_OK;
  }
  ~BareSqlite() {
    for (sqlite3_stmt* s : {begin_, commit_, upsert_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  BareSqlite(const BareSqlite&) = delete;
  BareSqlite& operator=(const BareSqlite&) = delete;
  bool ok() const { return ok_; }

  // type: 1 int, 2 float, 3 string, as the store's table keeps them.
  void Put(const char* key, int type, int i, double f, const std::string& s) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, type);
    type == 1 ? sqlite3_bind_int(upsert_, 3, i) : sqlite3_bind_null(upsert_, 3);
    type == 2 ? sqlite3_bind_double(upsert_, 4, f) : sqlite3_bind_null(upsert_, 4);
    type == 3 ? sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC)
              : sqlite3_bind_null(upsert_, 5);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }
  void Frame(int i, const std::string& text) {
    sqlite3_step(begin_);
    sqlite3_reset(begin_);
    Put("reportInt", 1, i, 0, text);
    Put("reportBest", 1, i * 2, 0, text);
    Put("reportTime", 2, 0, static_cast<double>(static_cast<float>(i) * 0.5f), text);
    Put("reportText", 3, 0, 0, text);
    sqlite3_step(commit_);
    sqlite3_reset(commit_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool ok_ = false;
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
  auto section = [&rows](const char* title) { rows.push_back({title, "", "", "", {}}); };

  // ---- Children first: a child's peak (ru_maxrss) counts the image it was forked from too,
  // until its exec replaces it, so they start before this process loads anything itself.

  // The first menu frame: a fresh process and a fresh data folder, from fork to the line saying
  // the first frame was shown; warm (the shader cache holds the game's programs) and with the
  // shader cache off; beside the bare window, run by run in turn.
  Xvfb xvfb;
  struct Target {
    const char* name;
    std::vector<std::string> env;
  };
  std::vector<Target> targets = {{"offscreen", {"SDL_VIDEODRIVER=offscreen"}}};
  if (!xvfb.display().empty()) {
    targets.push_back({"Xvfb", {"SDL_VIDEODRIVER=x11", "DISPLAY=" + xvfb.display()}});
  }
  const std::string kNoCache = "MESA_SHADER_CACHE_DISABLE=true";
  long bareWindowKb = 0;  // the bare window's peak, offscreen: the floor under every peak below
  std::vector<std::pair<std::string, long>> menuPeaks;
  section("The first menu frame (from fork to shown)");
  for (const Target& t : targets) {
    auto withEnv = [&t](const std::vector<std::string>& more) {
      std::vector<std::string> env = t.env;
      env.insert(env.end(), more.begin(), more.end());
      return env;
    };
    int cold = 0;
    auto gameArgs = [&tmp, &cold] {
      return std::vector<std::string>{"--frames", "1", "--fps", "0", "--size", "1280x720",
                                      "--seed", "1", "--trace", "--data-dir",
                                      (tmp / ("cold-" + std::to_string(cold++))).string()};
    };
    RunGame(gameArgs(), t.env);  // the shader cache holds the game's programs from here on
    RunChild(PADPILOT_BARE_WINDOW, {}, t.env);
    std::vector<double> bare, bareNoCache, warm, noCache, bareKb, warmKb;
    std::string error;
    for (int i = 0; i < runs; ++i) {
      const ChildRun b = RunChild(PADPILOT_BARE_WINDOW, {}, t.env);
      const ChildRun bn = RunChild(PADPILOT_BARE_WINDOW, {}, withEnv({kNoCache}));
      const ChildRun w = RunGame(gameArgs(), t.env);
      const ChildRun n = RunGame(gameArgs(), withEnv({kNoCache}));
      for (const ChildRun* r : {&b, &bn, &w, &n}) {
        if (!r->ok) error = r->error;
      }
      if (b.ok) bare.push_back(b.firstFrameMs), bareKb.push_back(static_cast<double>(b.peakKb));
      if (bn.ok) bareNoCache.push_back(bn.firstFrameMs);
      if (w.ok) warm.push_back(w.firstFrameMs), warmKb.push_back(static_cast<double>(w.peakKb));
      if (n.ok) noCache.push_back(n.firstFrameMs);
    }
    const double floor = Median(bare);
    const std::string name = t.name;
    auto figure = [&](const std::string& what, const std::vector<double>& ms, double ratioGoal) {
      if (ms.empty()) {
        rows.push_back({what, "failed: " + error, "", "", false});
        return;
      }
      const double m = Median(ms);
      if (ratioGoal > 0) {
        rows.push_back({what, Fmt("%.0f ms", m), Ratio(m, floor), Fmt("<= %.1fx floor", ratioGoal),
                        floor > 0 && m <= ratioGoal * floor});
      } else {
        rows.push_back({what, Fmt("%.0f ms", m), Ratio(m, floor), "", {}});
      }
    };
    figure("floor: bare window's first frame, " + name, bare, 0);
    figure("  the same, empty shader cache", bareNoCache, 0);
    figure("first menu frame, warm, " + name, warm, 1.5);
    figure("first menu frame, empty shader cache, " + name, noCache, 2.5);
    if (name == "offscreen") bareWindowKb = static_cast<long>(Median(bareKb));
    menuPeaks.emplace_back("peak memory, first menu frame, " + name,
                           static_cast<long>(Median(warmKb)));
    menuPeaks.emplace_back("  floor: the bare window's, " + name,
                           static_cast<long>(Median(bareKb)));
  }
  if (xvfb.display().empty()) rows.push_back({"first menu frame under Xvfb", "no Xvfb here", "", "", {}});

  // The bare window's steady frame: cleared, presented and finished, offscreen.
  double floorFps = 0;
  {
    std::vector<double> fps;
    for (int i = 0; i < runs; ++i) {
      const ChildRun r = RunChild(PADPILOT_BARE_WINDOW, {"--frames", "600"}, {"SDL_VIDEODRIVER=offscreen"});
      int frames = 0;
      double seconds = 0;
      const size_t at = r.out.find("frames ");
      if (r.ok && at != std::string::npos &&
          std::sscanf(r.out.c_str() + at, "frames %d seconds %lf", &frames, &seconds) == 2 &&
          seconds > 0) {
        fps.push_back(frames / seconds);
      }
    }
    floorFps = Median(fps);
  }

  // bench_render's full UI frame (400 boxes, 24 panels, 40 lines of text) and its clear-only
  // frame, one repetition per run.
  std::vector<double> fullUiMs, clearOnlyMs;
  {
    const ChildRun r = RunChild(
        PADPILOT_BENCH_RENDER,
        {"--benchmark_filter=^BM_(ClearOnlyFrame|FullFrameBoxesUiAndText)",
         "--benchmark_format=json", "--benchmark_repetitions=" + std::to_string(runs)},
        {}, false);
    fullUiMs = BenchmarkTimesMs(r.out, "BM_FullFrameBoxesUiAndText");
    clearOnlyMs = BenchmarkTimesMs(r.out, "BM_ClearOnlyFrame");
  }

  // Peak memory: each scene drawn for 120 frames in a window, and a whole autopilot flight.
  std::vector<std::pair<std::string, long>> scenePeaks;
  for (int scene = 0; scene <= 4; ++scene) {
    const ChildRun r = RunGame({"--scene", std::to_string(scene), "--frames", "120", "--fps", "0",
                                "--trace", "--seed", "1", "--data-dir",
                                (tmp / "memory").string()},
                               {"SDL_VIDEODRIVER=offscreen"});
    scenePeaks.emplace_back(std::string("  ") + kSceneNames[scene] + ", 120 frames in a window",
                            r.peakKb);
  }
  long playerKb = 0;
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
    playerKb = RunGame(args, {"SDL_VIDEODRIVER=offscreen"}).peakKb;
  }
  long headlessKb = 0;
  std::string headlessWhat;
  for (const char* map : {"industrial", "mountains", "city", "havana"}) {
    const ChildRun r = RunGame({"--map", map, "--level", "3", "--autopilot", "--trace", "--seed",
                                "1", "--data-dir", (tmp / "memory").string()},
                               {});
    scenePeaks.emplace_back(std::string("  ") + map + " autopilot flight, headless", r.peakKb);
    if (r.peakKb > headlessKb) {
      headlessKb = r.peakKb;
      headlessWhat = map;
    }
  }

  // ---- In this process from here on.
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
      std::vector<double> fromMenu, reload, build, cold, coldBuild;
      for (int round = 0; round < runs; ++round) {
        // A map keeps its last build for the next load of the same map; after another map it is
        // built anew, as on a player's first flight of it in a run.
        timedLoad(scene % 4 + 1);
        timedLoad(0);
        cold.push_back(timedLoad(scene));
        coldBuild.push_back(buildMs.back());
        timedLoad(0);
        fromMenu.push_back(timedLoad(scene));
        build.push_back(buildMs.back());
        reload.push_back(timedLoad(scene));
      }
      figures[scene].loadFromMenuMs = Median(fromMenu);
      figures[scene].coldLoadMs = Median(cold);
      figures[scene].coldBuildMs = Median(coldBuild);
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

  section("Scene loads (the scene built, its first frame drawn, its first physics step)");
  for (int scene = 0; scene <= 4; ++scene) {
    const SceneFigures& f = figures[scene];
    const std::string name = kSceneNames[scene];
    if (emptyFps > 0) {
      if (scene > 0) {
        rows.push_back({name + ": first load from the menu (after another map)",
                        Fmt("%.1f ms", f.coldLoadMs) + Fmt(" (built in %.1f)", f.coldBuildMs), "",
                        "<= 50 ms", f.coldLoadMs <= 50});
      }
      rows.push_back({name + ": load " + (scene == 0 ? "from a map" : "from the menu again"),
                      Fmt("%.1f ms", f.loadFromMenuMs) + Fmt(" (built in %.1f)", f.buildMs), "",
                      "<= 50 ms", f.loadFromMenuMs <= 50});
      rows.push_back({name + ": reload", Fmt("%.1f ms", f.reloadMs), "", "<= 50 ms",
                      f.reloadMs <= 50});
    }
  }
  section("Frames at 1280x720 (floor: the bare window's clear-and-present frame)");
  if (floorFps > 0) {
    rows.push_back({"floor: bare window, cleared and presented", Fmt("%.0f fps", floorFps), "", "", {}});
  } else {
    rows.push_back({"floor: bare window", "failed", "", "", {}});
  }
  if (emptyFps > 0) {
    for (int scene = 0; scene <= 4; ++scene) {
      const SceneFigures& f = figures[scene];
      rows.push_back({std::string(kSceneNames[scene]) + ": frames per second",
                      Fmt("%.0f fps", f.fps) + Fmt(" (CPU %.1f ms a frame)", f.cpuMsPerFrame),
                      f.fps > 0 ? Ratio(floorFps, f.fps) : "", ">= 90 fps", f.fps >= 90});
    }
    rows.push_back({"empty frame (one camera, the sky)", Fmt("%.0f fps", emptyFps),
                    Ratio(floorFps, emptyFps), "", {}});
  } else {
    rows.push_back({"GL figures", "no GL ES 3.0 context: " + why, "", "", {}});
  }
  if (!fullUiMs.empty()) {
    const double ms = Median(fullUiMs);
    const double floorMs = floorFps > 0 ? 1000.0 / floorFps : 0;
    rows.push_back({"bench_render: full UI frame (boxes, panels, 40 lines)", Fmt("%.2f ms", ms),
                    Ratio(ms, floorMs), "<= 10x floor", floorMs > 0 && ms <= 10 * floorMs});
    if (!clearOnlyMs.empty()) {
      const double clear = Median(clearOnlyMs);
      rows.push_back({"bench_render: clear-only frame", Fmt("%.2f ms", clear), Ratio(clear, floorMs),
                      "", {}});
    }
  } else {
    rows.push_back({"bench_render: full UI frame", "failed", "", "", false});
  }

  section("Headless frame (the null renderer, the loop of --headless)");
  for (int scene = 0; scene <= 4; ++scene) {
    const SceneFigures& f = figures[scene];
    rows.push_back({std::string(kSceneNames[scene]) + ": headless frame",
                    Fmt("%.1f us", f.headlessUs), "", "<= 10 us", f.headlessUs <= 10});
  }

  // Physics: the game's step among the colliders against bare Bullet's among the same.
  section("Physics step, a drone over box buildings (floor: bare Bullet, the same colliders)");
  for (const auto& [count, goal] : {std::pair<int, double>{300, 1.2}, {30000, 1.5}}) {
    const PhysicsFigures p = MeasurePhysics({count, count <= 300 ? 20 : 200}, runs);
    const std::string n = count == 300 ? "300" : "30,000";
    rows.push_back({"floor: bare Bullet step, " + n + " colliders", Fmt("%.2f us", p.bareUs), "",
                    "", {}});
    rows.push_back({"physics step, " + n + " colliders", Fmt("%.2f us", p.gameUs),
                    Ratio(p.gameUs, p.bareUs), Fmt("<= %.1fx floor", goal),
                    p.bareUs > 0 && p.gameUs <= goal * p.bareUs});
  }

  // Store commits: a landing's worth of writes each frame, committed at its end; bare SQLite's
  // commit of the same writes, in blocks of 100 frames taken in turn. Each run is 3000 frames of
  // each into fresh files; its p50 and p99, the median run's.
  section("Store commit of a frame's 4 writes (floor: bare SQLite, the same writes)");
  {
    std::vector<double> p50s, p99s, b50s, b99s;
    for (int run = 0; run < runs; ++run) {
      const std::filesystem::path dir = tmp / ("store-" + std::to_string(run));
      std::filesystem::create_directories(dir);
      auto store = Store::Open((dir / "store.db").string());
      BareSqlite bare((dir / "bare.db").string());
      std::vector<double> storeUs, bareUs;
      for (int block = 0; block < 30; ++block) {
        for (int k = 0; k < 100; ++k) {
          const int i = block * 100 + k;
          store->SetInt("reportInt", i);
          store->SetInt("reportBest", i * 2);
          store->SetFloat("reportTime", static_cast<float>(i) * 0.5f);
          store->SetString("reportText", std::to_string(i));
          const Clock::time_point t0 = Clock::now();
          store->Commit();
          storeUs.push_back(Ms(Clock::now() - t0) * 1000.0);
        }
        for (int k = 0; k < 100 && bare.ok(); ++k) {
          const int i = block * 100 + k;
          const std::string text = std::to_string(i);
          const Clock::time_point t0 = Clock::now();
          bare.Frame(i, text);
          bareUs.push_back(Ms(Clock::now() - t0) * 1000.0);
        }
      }
      p50s.push_back(Percentile(storeUs, 0.5));
      p99s.push_back(Percentile(storeUs, 0.99));
      b50s.push_back(Percentile(bareUs, 0.5));
      b99s.push_back(Percentile(bareUs, 0.99));
    }
    const double p50 = Median(p50s), p99 = Median(p99s), b50 = Median(b50s), b99 = Median(b99s);
    rows.push_back({"floor: bare SQLite commit, p50", Fmt("%.1f us", b50), "", "", {}});
    rows.push_back({"floor: bare SQLite commit, p99", Fmt("%.1f us", b99), "", "", {}});
    rows.push_back({"store commit, p50", Fmt("%.1f us", p50), Ratio(p50, b50), "", {}});
    rows.push_back({"store commit, p99", Fmt("%.1f us", p99), Ratio(p99, b99), "<= 1.1x floor",
                    b99 > 0 && p99 <= 1.1 * b99});
  }

  section("Peak memory (ru_maxrss; floor: the bare window's, offscreen)");
  for (const auto& [what, kb] : menuPeaks) {
    const bool isFloor = what.find("floor") != std::string::npos;
    rows.push_back({what, Fmt("%.1f MB", Mb(kb)), isFloor ? "" : Ratio(Mb(kb), Mb(bareWindowKb)),
                    isFloor ? "" : "<= 95 MB",
                    isFloor ? std::optional<bool>() : std::optional<bool>(Mb(kb) <= 95)});
  }
  rows.push_back({"peak memory, a player's way into a Havana flight", Fmt("%.1f MB", Mb(playerKb)),
                  Ratio(Mb(playerKb), Mb(bareWindowKb)), "<= 120 MB", Mb(playerKb) <= 120});
  rows.push_back({"peak memory headless (" + headlessWhat + " autopilot flight)",
                  Fmt("%.1f MB", Mb(headlessKb)), "", "< 150 MB", Mb(headlessKb) < 150});
  for (const auto& [what, kb] : scenePeaks) {
    rows.push_back({what, Fmt("%.1f MB", Mb(kb)),
                    what.find("window") != std::string::npos ? Ratio(Mb(kb), Mb(bareWindowKb)) : "",
                    "", {}});
  }

  std::filesystem::remove_all(tmp);

  const std::string cores =
      allCores ? "all cores" : "cores " + std::to_string(coreA) + "," + std::to_string(coreB);
  std::printf("Pad Pilot performance report: %s, LP_NUM_THREADS=%s, median of %d runs\n",
              cores.c_str(), std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "unset",
              runs);
  std::printf("x floor: the figure over the machine's floor under it, measured in this run\n");
  int missed = 0;
  for (const Row& r : rows) {
    if (r.value.empty()) {
      std::printf("\n%s\n%-56s %-36s %-8s %-16s\n", r.what.c_str(), "measure", "value", "x floor",
                  "goal");
      continue;
    }
    const char* mark = !r.met ? "" : *r.met ? "ok" : "MISSED";
    if (r.met && !*r.met) ++missed;
    std::printf("%-56s %-36s %-8s %-16s %s\n", r.what.c_str(), r.value.c_str(), r.ratio.c_str(),
                r.goal.c_str(), mark);
  }
  std::printf("\n%d goal%s missed\n", missed, missed == 1 ? "" : "s");
  return 0;
}
