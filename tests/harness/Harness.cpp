#include "tests/harness/Harness.h"

#include <cstdio>
#include <cstdlib>

namespace pp {

Harness::Harness(uint64_t seed, float fixedDt) : Harness(Store::OpenInMemory(), seed, fixedDt) {}

Harness::Harness(std::unique_ptr<Store> store, uint64_t seed, float fixedDt)
    : store_(std::move(store)), engine_(std::make_unique<Engine>(store_.get(), seed)), dt_(fixedDt) {}

Harness::~Harness() {
  engine_.reset();  // the scene goes before the store it may write to
}

void Harness::Register(int index, SceneManager::Builder builder) {
  engine_->scenes().Register(index, std::move(builder));
}

void Harness::Load(int index) {
  if (!engine_->scenes().LoadNow(index)) {
    std::fprintf(stderr, "harness: scene %d is not registered\n", index);
    std::abort();
  }
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(dt_);
}

void Harness::StepSeconds(float seconds) { Step(static_cast<int>(seconds / dt_ + 0.5f)); }

void Harness::FingerDown(int finger, float x, float y) { engine_->input().FingerDown(finger, {x, y}); }

void Harness::FingerMove(int finger, float x, float y) { engine_->input().FingerMove(finger, {x, y}); }

void Harness::FingerUp(int finger) { engine_->input().FingerUp(finger); }

void Harness::Tap(float x, float y) {
  const int finger = tapFinger_++;
  FingerDown(finger, x, y);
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

}  // namespace pp
