/*
 * Runs a whole engine inside a test, with silent audio, a controlled device and in-process ad and
 * game services, and drives it frame by frame. The constructor builds these parts, hands pointers
 * to them to the engine's services and adds both SDKs as systems. A test then registers a scene
 * builder, loads it by index and moves time on with Step, which gives every frame the same length.
 * Touches, keys and text go to the engine's input, and Tap and Hold also run the frames in which
 * the scene can react to them.
 */
#include "tests/harness/Harness.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiGeometry.h"

namespace pp {

// Every harness made this way gets a new in-memory store, so no saved value passes from one test
// to another.
Harness::Harness(uint64_t seed, float fixedDt) : Harness(Store::OpenInMemory(), seed, fixedDt) {}

namespace {

// Loaded once for the whole test program: every harness shares the same read-only faces.
FontLibrary* SharedFonts() {
  static std::unique_ptr<FontLibrary> fonts = FontLibrary::LoadDefault();
  return fonts.get();
}

}  // namespace

// Takes a store that the caller may have filled. The parameter is empty once moved from, so the
// engine is given store_.get(). The device lookup answers null for every name, which keeps the
// machine's own environment out of the tests.
Harness::Harness(std::unique_ptr<Store> store, uint64_t seed, float fixedDt)
    : store_(std::move(store)),
      audio_(AudioSystem::CreateSilent()),
      device_(std::make_unique<Device>([](const char*) -> const char* { return nullptr; })),
      engine_(std::make_unique<Engine>(store_.get(), seed)),
      dt_(fixedDt) {
  // A fixed day keeps results that depend on the date the same on every run.
  device_->FixToday({2026, 6, 15});
  // "true" is the Unix command that does nothing and succeeds, so opening a link starts no
  // browser.
  device_->SetLinkLauncher("true");
  // A reference, so the assignments here and further down reach the engine itself.
  Services& s = engine_->services();
  s.audio = audio_.get();
  s.device = device_.get();
  s.fonts = SharedFonts();
  s.settings = &settings_;
  AdsSdk::Options adsOptions;
  adsOptions.loadSeconds = 0;  // zero latency: a load completes at the start of the next frame
  adsOptions.seed = static_cast<uint32_t>(seed);
  ads_ = std::make_unique<AdsSdk>(*engine_, adsOptions);
  GameServicesSdk::Options servicesOptions;  // in memory
  servicesOptions.replySeconds = 0;
  gameServices_ = std::make_unique<GameServicesSdk>(*engine_, servicesOptions);
  s.ads = ads_.get();
  s.gameServices = gameServices_.get();
  engine_->AddSystem(ads_.get());
  engine_->AddSystem(gameServices_.get());
}

Harness::~Harness() {
  engine_.reset();  // the scene goes before the store it may write to
}

void Harness::Register(int index, SceneManager::Builder builder) {
  engine_->scenes().Register(index, std::move(builder));
}

// Aborts the whole test program for an unregistered index, since nothing after it could run
// without a scene.
void Harness::Load(int index) {
  if (!engine_->scenes().LoadNow(index)) {
    std::fprintf(stderr, "harness: scene %d is not registered\n", index);
    std::abort();
  }
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(dt_);
}

// Adding 0.5 before the cast rounds to the nearest frame: with frames of 0.02 seconds, 1 second
// gives 50 and 0.05 gives 3.
void Harness::StepSeconds(float seconds) { Step(static_cast<int>(seconds / dt_ + 0.5f)); }

void Harness::Resize(int width, int height) {
  Display& d = engine_->display();
  d.width = width;
  d.height = height;
  // A square display counts as landscape.
  d.orientation = width >= height ? Orientation::LandscapeLeft : Orientation::Portrait;
}

void Harness::FingerDown(int finger, float x, float y) { engine_->input().FingerDown(finger, {x, y}); }

void Harness::FingerMove(int finger, float x, float y) { engine_->input().FingerMove(finger, {x, y}); }

void Harness::FingerUp(int finger) { engine_->input().FingerUp(finger); }

void Harness::Tap(float x, float y) {
  // Each tap uses a new finger number, so two taps in a row are not taken for one finger.
  const int finger = tapFinger_++;
  FingerDown(finger, x, y);
  // The frame between down and up lets the scene see the press before the release.
  Step();
  FingerUp(finger);
  Step();
}

void Harness::Hold(float x, float y, int frames) {
  const int finger = tapFinger_++;
  FingerDown(finger, x, y);
  Step(frames);
  FingerUp(finger);
  Step();
}

void Harness::PressBack() { engine_->input().PressBack(); }

void Harness::Type(std::string_view utf8) { engine_->input().TypeText(utf8); }

void Harness::Backspace() { engine_->input().Backspace(); }

// Taps the screen point at the object's centre, so a control lying above it would get the touch.
// It returns false without tapping if the object is missing or has no centre on screen, and it
// uses the current display size, so it also works after Resize.
bool Harness::TapObject(std::string_view name) {
  GameObject* object = scene().Find(name);
  Vec2 center;
  const Display& display = engine_->display();
  if (!object || !ScreenCenterOf(*object, display.width, display.height, center)) return false;
  Tap(center.x, center.y);
  return true;
}

}  // namespace pp
