// padpilot: the game's entry point. Parses the command line, opens the saved game, runs the loop
// in a window, or headless with the null renderer and no sound.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/Autopilot.h"
#include "app/NovicePilot.h"
#include "app/ChosenFlight.h"
#include "app/CommandLine.h"
#include "app/ScriptedCalls.h"
#include "app/ScriptedTaps.h"
#include "app/StoreNotice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Memory.h"
#include "engine/core/Settings.h"
#include "engine/device/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "landing/LandingPoint.h"
#include "scenes/AssetCheck.h"
#include "scenes/AssetFolder.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "sdk/gameservices/ServicesDatabase.h"

#ifndef PADPILOT_FONTS_FROM_BIN
#define PADPILOT_FONTS_FROM_BIN "../share/padpilot/fonts"
#endif

namespace {

volatile std::sig_atomic_t g_quit = 0;

void OnSignal(int) { g_quit = 1; }

void ApplyWrites(pp::Store& store, const std::vector<pp::StoreWrite>& writes) {
  for (const pp::StoreWrite& w : writes) {
    switch (w.kind) {
      case pp::StoreWrite::Kind::Int: store.SetInt(w.key, w.intValue); break;
      case pp::StoreWrite::Kind::Float: store.SetFloat(w.key, w.floatValue); break;
      case pp::StoreWrite::Kind::String: store.SetString(w.key, w.stringValue); break;
    }
  }
  store.Commit();
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The screenshot's folder must exist before any frame is played, so a long run is not wasted.
bool CheckScreenshotPath(const std::string& path) {
  const std::filesystem::path p(path);
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) {
    std::fprintf(stderr, "padpilot: --screenshot: '%s' is a folder, not a file name\n", path.c_str());
    return false;
  }
  const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : ".";
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "padpilot: --screenshot: the folder '%s' does not exist\n",
                 dir.string().c_str());
    return false;
  }
  return true;
}

// --trace: after a frame (its writes committed), one flushed line on stdout for the first frame
// and for each landing screen that shows, so a test knows what the saved state holds by then.
class Tracer {
 public:
  explicit Tracer(bool on) : on_(on) {}
  void AfterFrame(pp::Engine& engine) {
    if (!on_) return;
    if (!firstFrameSeen_) {
      firstFrameSeen_ = true;
      Line("first-frame");
    }
    const bool shown = LandingScreenShown(engine.scenes().current());
    if (shown && !landingShown_) Line("landing-screen");
    landingShown_ = shown;  // a reloaded scene starts without it
  }

 private:
  static bool LandingScreenShown(const pp::Scene* scene) {
    pp::GameObject* pad = scene ? scene->FindWithTag("cylinder") : nullptr;
    const pp::LandingPoint* point = pad ? pad->GetComponent<pp::LandingPoint>() : nullptr;
    if (!point || !point->landingCameraActivated) return false;
    const pp::GameObject* camera = point->landingCamera.get();
    return camera && camera->activeSelf();  // a too-fast touchdown turns it off at once
  }
  static void Line(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  bool on_;
  bool firstFrameSeen_ = false;
  bool landingShown_ = false;
};

// --fonts names the fonts' folder; else an installed game carries its fonts
// (PADPILOT_FONTS_FROM_BIN from the binary's folder) and a build tree uses the system's. The
// folder used goes into `folder`.
std::unique_ptr<pp::FontLibrary> LoadFonts(const std::string& given, std::string& folder) {
  if (!given.empty()) {  // --fonts
    folder = given;
    return pp::FontLibrary::Load(given + "/DejaVuSans.ttf", given + "/DejaVuSans-Bold.ttf");
  }
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path dir = exe.parent_path() / PADPILOT_FONTS_FROM_BIN;
    const std::filesystem::path regular = dir / "DejaVuSans.ttf";
    const std::filesystem::path bold = dir / "DejaVuSans-Bold.ttf";
    if (std::filesystem::is_regular_file(regular, ec) && std::filesystem::is_regular_file(bold, ec)) {
      folder = dir.lexically_normal().string();
      return pp::FontLibrary::Load(regular.string(), bold.string());
    }
  }
  folder = pp::FontLibrary::kDefaultFolder;
  return pp::FontLibrary::LoadDefault();
}

// What the start-up thread makes while the window opens. status >= 0: main returns it, the
// reason said on stderr.
struct Prepared {
  int status = -1;
  std::string dataDir;
  std::unique_ptr<pp::Store> store;
  pp::Settings settings;
  std::string fontFolder;
  std::unique_ptr<pp::FontLibrary> fonts;
  std::unique_ptr<pp::GameSprites> atlas;
  std::unique_ptr<pp::ServicesDatabase> servicesDatabase;
};

// Touches nothing of SDL's or GL's: the store, the settings, the fonts and the atlas are read
// and the game services' file opened, in that order, stopping at the first that stops the game.
void Prepare(const pp::Options& options, Prepared& out) {
  std::string& dataDir = out.dataDir;
  dataDir = options.dataDir;
  if (dataDir.empty()) dataDir = pp::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dataDir.empty()) {
    std::fprintf(stderr, "padpilot: neither XDG_DATA_HOME nor HOME is set; this game will not be saved "
                         "(use --data-dir DIR)\n");
    out.store = pp::Store::OpenInMemory();
  } else {
    out.store = pp::Store::Open(dataDir + "/store.db");
  }
  ApplyWrites(*out.store, options.writes);

  // The settings file is optional: every setting has its default.
  const std::string settingsFile = !options.settingsFile.empty() ? options.settingsFile
                                   : dataDir.empty()             ? std::string()
                                                                 : dataDir + "/settings.ini";
  if (!settingsFile.empty()) {
    std::string error;
    const pp::Settings::FileLoad read = out.settings.LoadFile(settingsFile, &error);
    if (read != pp::Settings::FileLoad::Read) std::fprintf(stderr, "padpilot: %s\n", error.c_str());
    // A named file that cannot be read is a bad value; settings.ini in the data folder leaves the
    // defaults.
    if (read == pp::Settings::FileLoad::Refused && !options.settingsFile.empty()) {
      out.status = 2;
      return;
    }
  }

  out.fonts = LoadFonts(options.fontsDir, out.fontFolder);  // says what is missing
  if (!out.fonts && !options.headless) {  // a window without its font shows no words
    out.status = 1;
    return;
  }

  std::string spritesError;  // the atlas made at build time, shared by every scene
  out.atlas = pp::GameSprites::Load(pp::assets::Folder(), spritesError);
  if (!out.atlas) {
    std::fprintf(stderr, "padpilot: %s\n", spritesError.c_str());
    out.status = 1;
    return;
  }
  const std::string servicesFile = dataDir.empty() ? std::string() : dataDir + "/gameservices.db";
  out.servicesDatabase = std::make_unique<pp::ServicesDatabase>(servicesFile);
}

// The window, its GL context and the backend's programs, on the main thread. error: why not.
struct WindowStart {
  pp::Window window;
  std::unique_ptr<pp::GlBackend> gl;
  std::string error;
};

void OpenWindow(const pp::Options& options, WindowStart& out) {
  pp::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  if (!out.window.Open(wo, out.error)) {
    out.error += " (run with --headless to play without a window)";
    return;
  }
  out.gl = pp::GlBackend::Create();
  if (!out.gl) out.error = "this OpenGL ES driver cannot draw the game";
}

bool StopAsked(const pp::Device& device, const pp::Pilot* pilot) {
  return g_quit || device.quitRequested() || (pilot && pilot->finished());
}

// The SDKs' overlays (a shown ad, the leaderboard screen) draw over every scene; so does the
// line saying the game cannot save.
pp::Scene* g_storeNotice = nullptr;
void AddSdkOverlays(pp::RenderSystem& render, pp::Services& services) {
  if (services.ads) render.AddOverlay(&services.ads->overlayScene());
  if (services.gameServices) render.AddOverlay(&services.gameServices->overlayScene());
  if (g_storeNotice) render.AddOverlay(g_storeNotice);
}

int RunHeadless(pp::Engine& engine, const pp::Options& options, const pp::Device& device,
                pp::Pilot* pilot) {
  pp::NullBackend backend;
  pp::RenderSystem render(backend);
  AddSdkOverlays(render, engine.services());
  engine.AddSystem(&render);
  if (!engine.scenes().LoadNow(options.scene)) return 2;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const float dt = options.fixedDt ? *options.fixedDt : 1.0f / 60.0f;
  Tracer tracer(options.trace);
  for (int64_t frame = 0;
       !StopAsked(device, pilot) && (options.frames < 0 || frame < options.frames); ++frame) {
    engine.Frame(dt);
    tracer.AfterFrame(engine);
  }
  return 0;
}

int RunWindowed(pp::Engine& engine, const pp::Options& options, pp::Device& device,
                pp::Window& window, pp::GlBackend* gl, pp::AudioSystem* audio, pp::Store& store,
                pp::Pilot* pilot, const pp::GameSprites& sprites) {
  std::string error;
  pp::RenderSystem render(*gl);
  AddSdkOverlays(render, engine.services());
  pp::SdlPlatform platform(engine, &window);  // the display is current from here on
  render.AddOverlay(&platform.overlayScene());  // the gamepad's pointer, over the SDKs' too
  platform.SetPointerRing(sprites.sprite(pp::sprites::kPointerRing));
  platform.SetCaptureSource(gl);
  pp::FramePacer pacer(options.fps);
  platform.SetPauseHandler([&](bool paused) {
    if (audio) audio->SetPaused(paused);
    if (!paused) pacer.Resume();  // the pause's length is never a frame time
    store.Commit();
  });
  engine.AddSystem(&render);
  engine.AddSystem(&platform);  // after the renderer: it shows what was drawn
  if (!engine.scenes().LoadNow(options.scene)) return 2;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const bool wantShot = !options.screenshot.empty();
  int64_t frame = 0;
  Tracer tracer(options.trace);
  for (;;) {
    platform.PumpEvents();
    if (StopAsked(device, pilot) || platform.quitRequested()) break;
    if (options.frames >= 0 && frame >= options.frames) break;
    if (platform.paused()) {
      platform.WaitForEvent(100);
      continue;
    }
    pp::FramePacer::Sleep(pacer.WaitSeconds(Now()));
    const float measured = pacer.BeginFrame(Now());
    if (wantShot && frame + 1 == options.frames) platform.CaptureNextFrame();
    engine.Frame(options.fixedDt ? *options.fixedDt : measured);
    tracer.AfterFrame(engine);
    // The sound device opens once the first frame shows: the menu's ambience starts a frame late.
    if (frame == 0 && audio) audio->OpenDevice();
    ++frame;
  }

  int status = 0;
  if (wantShot) {
    pp::Screenshot& shot = platform.screenshot();
    if (!shot.captured() && engine.scene()) {
      render.Render(*engine.scene());  // quit before a known last frame: draw the same state again
      shot.Capture(*gl);
    }
    if (!shot.Save(options.screenshot, error)) {
      std::fprintf(stderr, "padpilot: %s\n", error.c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  pp::KeepHeapCompact();
  pp::Options options;
  const pp::ParseResult parsed = pp::ParseCommandLine(argc, argv, options);
  if (!parsed.ok) {
    std::fprintf(stderr, "padpilot: %s\n", parsed.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(pp::UsageText().c_str(), stdout);
    return 0;
  }
  if (!options.screenshot.empty() && !CheckScreenshotPath(options.screenshot)) return 2;
  pp::assets::UseFolder(options.assetsDir);  // --assets; else the installed game's, or the build's
  std::string assetFault;
  if (!pp::assets::CheckFiles(assetFault)) {  // every picture and sound there, before any window
    std::fprintf(stderr, "padpilot: %s\n", assetFault.c_str());
    return 1;
  }

  // A window opens on this thread while a start-up thread reads what the game needs besides
  // (the store, the settings, the fonts, the sprites, the game services' file); each failure is
  // reported in the order it always was, after the join, and before the window's own.
  // The menu's sounds are made on a third thread: they take about as long as the rest together.
  Prepared prepared;
  WindowStart windowStart;
  if (options.headless) {
    Prepare(options, prepared);
  } else {
    std::thread menuSounds;
    const bool menuFirst = options.scene == 0 && !options.flight;  // scene 0: the menu
    if (menuFirst) menuSounds = std::thread(pp::PrepareMenuScene);
    std::thread worker([&options, &prepared] { Prepare(options, prepared); });
    OpenWindow(options, windowStart);
    worker.join();
    if (menuSounds.joinable()) menuSounds.join();
  }
  if (options.trace && prepared.fonts) std::printf("fonts %s\n", prepared.fontFolder.c_str());
  if (prepared.status >= 0) return prepared.status;
  if (!options.headless && !windowStart.error.empty()) {
    std::fprintf(stderr, "padpilot: %s\n", windowStart.error.c_str());
    return 1;
  }
  const std::string& dataDir = prepared.dataDir;
  pp::Store* store = prepared.store.get();
  pp::Settings& settings = prepared.settings;
  const std::unique_ptr<pp::FontLibrary>& fonts = prepared.fonts;

  // What the scenes reach through their services; each outlives the engine and so its scenes.
  pp::Device device;
  if (options.flight) {
    options.scene = pp::ApplyChosenFlight(*store, *options.flight, device.SystemLanguage());
    // Before the guided first flight is done, the autopilot plays it on Industrial's level 1
    // (--set-int kv_tutorialCompleted=1 flies that level as an ordinary one).
  }
  // Headless gets a mixer with no device: sources keep their state and the master volume its
  // value, and nothing is heard. A window opens the sound device after its first frame, silent
  // if there is none.
  const std::unique_ptr<pp::AudioSystem> audio = pp::AudioSystem::CreateSilent();

  const uint64_t seed = options.seed ? *options.seed
                                     : static_cast<uint64_t>(std::chrono::steady_clock::now()
                                                                 .time_since_epoch()
                                                                 .count());
  const pp::GameSprites& sprites = *prepared.atlas;
  if (options.trace) {  // the atlas read; pictures and sounds are read at first use, so a test
    std::printf("assets %s\n", pp::assets::Folder().c_str());  // may take them away from here
    std::fflush(stdout);
  }
  int status = 0;
  {
    pp::Engine engine(store, seed);
    pp::Services& services = engine.services();
    services.device = &device;
    services.fonts = fonts.get();
    services.audio = audio.get();
    services.settings = &settings;
    pp::RegisterScenes(engine.scenes(), sprites);
    // The stand-ins for the mobile SDKs: notices at the start of a frame, on the game clock.
    pp::AdsSdk::Options adsOptions;
    adsOptions.loadSeconds = options.adsLatency;
    adsOptions.failRate = options.adsFailRate;
    adsOptions.seed = static_cast<uint32_t>(seed);
    adsOptions.showVideoAtFrame = options.adsShowVideoAt;
    pp::AdsSdk ads(engine, adsOptions);
    pp::GameServicesSdk::Options servicesOptions;
    if (!dataDir.empty()) servicesOptions.databasePath = dataDir + "/gameservices.db";
    servicesOptions.offline = options.servicesOffline;
    pp::GameServicesSdk gameServices(engine, servicesOptions, std::move(prepared.servicesDatabase));
    services.ads = &ads;
    services.gameServices = &gameServices;
    engine.AddSystem(&ads);
    engine.AddSystem(&gameServices);
    pp::StoreNotice storeNotice(engine);
    engine.AddSystem(&storeNotice);
    g_storeNotice = &storeNotice.scene();
    pp::ScriptedTaps presses(engine, options.presses);  // --press
    engine.AddSystem(&presses);
    pp::ScriptedCalls calls(engine, options.calls);  // --call
    engine.AddSystem(&calls);
    std::unique_ptr<pp::Pilot> pilot;
    if (options.novice) {
      auto novice = std::make_unique<pp::NovicePilot>(engine);
      novice->StopAtGuideDialog(options.stopAtGuideDialog);
      pilot = std::move(novice);
    } else if (options.autopilot) {
      auto autopilot = std::make_unique<pp::Autopilot>(engine);
      autopilot->StopAtGuideDialog(options.stopAtGuideDialog);
      pilot = std::move(autopilot);
    }
    if (pilot) engine.AddSystem(pilot.get());  // first: its fingers are part of each frame's input
    status = options.headless
                 ? RunHeadless(engine, options, device, pilot.get())
                 : RunWindowed(engine, options, device, windowStart.window, windowStart.gl.get(),
                               audio.get(), *store, pilot.get(), sprites);
    if (presses.failed() || calls.failed()) status = 2;  // a development script that broke
    if (pilot && status == 0 && options.flight) {
      pp::AutopilotResult result = pilot->result();
      if (!pilot->finished()) {  // stopped by --frames or a signal: the game time flown so far
        result.outcome = "timeout";
        result.time = engine.time().time();
      }
      std::printf("%s\n", pp::Autopilot::ToJson(*options.flight, result).c_str());
    }
    if (options.adsLog) std::fputs(ads.FormatLog().c_str(), stdout);
    g_storeNotice = nullptr;
    services.ads = nullptr;  // the SDKs go before the engine and its last scene
    services.gameServices = nullptr;
  }
  store->Commit();
  return status;
}
