/*
 * Plays the game with random input until the frame budget is used up or an invariant fails. Run
 * picks one gesture at a time; the gestures send their input through the harness and advance
 * through Frame, the one place that steps it, so the checks bracket each step. Frame also notices
 * scene loads, which drop what belonged to the old scene and may hand the fingers to an autopilot.
 * The random choices come from one generator, so adding or reordering a draw changes what a seed
 * plays.
 */
#include "tests/monkey/Monkey.h"

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"
#include "flight/ControlInput.h"
#include "hangar/PrizeWheel.h"
#include "tests/harness/Harness.h"
#include "tests/monkey/GameInvariants.h"

namespace pp {

// Hands the frame's input to an autopilot while one is flying, and to nobody otherwise.
class PilotRelay : public EngineSystem {
 public:
  void PollInput(Input& input) override {
    // A finished autopilot stays in place but gets no more input calls; Run then plays by hand
    // until a scene load replaces it.
    if (pilot && !pilot->finished()) pilot->PollInput(input);
  }
  bool flying() const { return pilot && !pilot->finished(); }
  std::unique_ptr<Autopilot> pilot;
};

namespace {

constexpr int kMenuScene = 0;
constexpr float kAutopilotTimeout = 120.0f;  // game seconds before the autopilot gives up
constexpr int kZoneGrid = 16;                // pixels between the probes of the zone scan
constexpr int kBirthYearBase = 2026;         // the harness's pinned date
constexpr float kFramesPerSecond = 60.0f;    // the harness's step

}  // namespace

Monkey::Monkey(Harness& h, GameInvariants& watch, uint32_t seed, float autopilotChance)
    : h_(h),
      watch_(watch),
      rng_(seed),
      autopilotChance_(autopilotChance),
      relay_(std::make_unique<PilotRelay>()) {
  // The engine gets a plain pointer while relay_ keeps the ownership, so the harness must not be
  // stepped after this Monkey is destroyed.
  h_.engine().AddSystem(relay_.get());
}

// Defined here because the unique_ptr needs the complete PilotRelay, which the header only
// declares.
Monkey::~Monkey() = default;

int Monkey::Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool Monkey::Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng_) < p; }

Vec2 Monkey::RandomPoint() {
  const Display& d = h_.engine().display();
  // A braced list is evaluated from left to right, so x is drawn before y and a seed gives the
  // same points.
  return {static_cast<float>(Uniform(0, d.width - 1)),
          static_cast<float>(Uniform(0, d.height - 1))};
}

bool Monkey::Frame() {
  // A gesture may call this without asking whether the run is over: with no budget left, nothing
  // is stepped. With a budget of 1 the frame is played and false returned, so false does not mean
  // that no frame ran.
  if (budget_ <= 0 || watch_.failed()) return false;
  watch_.BeforeFrame();
  h_.Step(1);
  ++stats_.frames;
  --budget_;
  watch_.AfterFrame(stats_.frames);
  NoticeScene();
  return !watch_.failed() && budget_ > 0;
}

void Monkey::NoticeScene() {
  // The count also catches a reload of the same scene, where the index would not change.
  const int loads = h_.engine().scenes().loadCount();
  if (loads == lastLoadCount_) return;
  lastLoadCount_ = loads;
  ++stats_.sceneLoads;
  const int index = h_.scene().index();
  stats_.scenesSeen.insert(index);
  zoneCentres_.clear();  // the new scene's controls measure themselves at their start
  // Must come before the reset: flying() is false once the pilot is gone, and its fingers would
  // stay held.
  if (relay_->flying()) h_.engine().input().CancelAll();  // its fingers go with it
  relay_->pilot.reset();
  if (index != kMenuScene && Chance(autopilotChance_)) {
    relay_->pilot = std::make_unique<Autopilot>(h_.engine(), kAutopilotTimeout);
    ++stats_.autopilotFlights;
  }
}

void Monkey::Run(int64_t frames) {
  budget_ = frames;
  if (lastLoadCount_ < 0) NoticeScene();  // the scene the test loaded
  while (budget_ > 0 && !watch_.failed()) {
    if (relay_->flying()) {  // the autopilot has the fingers; the checks still run every frame
      Frame();
      continue;
    }
    // Drawn anew in each frame, so about one frame in 200 still gets a gesture during the wait.
    if ((WheelTurning() || VideoPlaying()) && Chance(0.995f)) {
      // mostly let a spin run out to its prize and a video to its reward
      Frame();
      continue;
    }
    // Shares in percent: 50 control taps, 10 taps anywhere, 7 drags, 15 held zones, 5 back
    // presses, 8 typing, 5 idle. In the menu the held zones become control taps, which makes those
    // 65.
    const int roll = Uniform(0, 99);
    if (roll < 50) {
      TapControl();
    } else if (roll < 60) {
      TapAnywhere();
    } else if (roll < 67) {
      Drag();
    } else if (roll < 82) {
      HoldZones();
    } else if (roll < 87) {
      h_.PressBack();
      ++stats_.otherGestures;
      Frame();
    } else if (roll < 95) {
      TypeSomething();
    } else {
      for (int n = Uniform(1, 90); n > 0 && Frame(); --n) {
      }
    }
  }
  stats_.videosShown = h_.ads().videosShown();
  stats_.interstitialsShown = h_.ads().interstitialsShown();
}

void Monkey::Tap(Vec2 p) {
  const int finger = nextFinger_++;
  h_.FingerDown(finger, p.x, p.y);
  Frame();
  h_.FingerUp(finger);  // lifted even when the run stops here: nothing stays held
  Frame();
}

bool Monkey::VideoPlaying() {
  if (h_.ads().showing() == AdsSdk::Showing::None) {
    adShownAt_ = -1;
    return false;
  }
  // The clock starts at the first call that sees the ad, for an interstitial too. With
  // videoSeconds at 5 a video counts as playing for (5 + 1) * 60 = 360 frames; after that the
  // normal gestures resume and can tap its controls.
  if (adShownAt_ < 0) adShownAt_ = stats_.frames;
  const float seconds = h_.ads().options().videoSeconds + 1.0f;  // then its close button is due
  return h_.ads().showing() == AdsSdk::Showing::RewardedVideo &&
         static_cast<float>(stats_.frames - adShownAt_) < seconds * kFramesPerSecond;
}

void Monkey::TapControl() {
  // An open full-screen ad takes the touches: its own controls are the ones to reach then.
  Scene& scene = h_.ads().showing() == AdsSdk::Showing::None ? h_.scene() : h_.ads().overlayScene();
  EventSystem* events = scene.module<EventSystem>();
  const Display& d = h_.engine().display();
  reachable_.clear();
  for (size_t i = 0; i < scene.objectCount(); ++i) {
    GameObject* o = scene.objectAt(i);
    if (!o->activeInHierarchy()) continue;
    onObject_.clear();
    o->GetComponents<Selectable>(onObject_);
    for (Selectable* s : onObject_) {
      Vec2 c;
      if (!s->IsInteractable() || !ScreenCenterOf(*o, d.width, d.height, c)) continue;
      // A control covered by another one is dropped, since a tap at its centre would go elsewhere.
      // Without an EventSystem none is reachable and the tap goes anywhere.
      if (events && events->ControlAt(c) == s) reachable_.push_back(s);
    }
  }
  if (reachable_.empty()) {
    TapAnywhere();
    return;
  }
  Selectable* s = reachable_[Uniform(0, static_cast<int>(reachable_.size()) - 1)];
  Vec2 c;
  ScreenCenterOf(s->gameObject(), d.width, d.height, c);
  ++stats_.controlTaps;
  Tap(c);
}

void Monkey::TapAnywhere() {
  ++stats_.otherGestures;
  Tap(RandomPoint());
}

void Monkey::Drag() {
  ++stats_.otherGestures;
  const int finger = nextFinger_++;
  const Vec2 from = RandomPoint();
  const Vec2 to = RandomPoint();
  const int steps = Uniform(2, 40);
  h_.FingerDown(finger, from.x, from.y);
  bool going = Frame();
  for (int i = 1; i <= steps && going; ++i) {
    // Even steps that end on the target: from 100 to 300 in 4 steps gives 150, 200, 250 and 300.
    const float t = static_cast<float>(i) / steps;
    h_.FingerMove(finger, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    going = Frame();
  }
  h_.FingerUp(finger);
  if (going) Frame();
}

void Monkey::FindZoneCentres() {
  zoneCentres_.clear();
  GameObject* internal = h_.scene().Find("InternalServices");
  ControlInput* ci = internal ? internal->GetComponent<ControlInput>() : nullptr;
  if (!ci) return;
  const Display& d = h_.engine().display();
  for (int z = 0; z < ControlInput::kZoneCount; ++z) {
    float sx = 0, sy = 0;
    int n = 0;
    // Averages the probes that hit the zone. They lie at 8, 24, 40 and so on, so a zone covering x
    // from 0 to 47 gets 24 as its centre x. A zone that no probe hits gets no centre. A 1280 x 720
    // screen takes 80 * 45 = 3600 probes per zone.
    for (int y = kZoneGrid / 2; y < d.height; y += kZoneGrid) {
      for (int x = kZoneGrid / 2; x < d.width; x += kZoneGrid) {
        if (ci->ZoneContains(static_cast<ControlInput::Zone>(z), static_cast<float>(x),
                             static_cast<float>(y))) {
          sx += static_cast<float>(x);
          sy += static_cast<float>(y);
          ++n;
        }
      }
    }
    if (n > 0) zoneCentres_.push_back({sx / static_cast<float>(n), sy / static_cast<float>(n)});
  }
}

void Monkey::HoldZones() {
  if (h_.scene().index() == kMenuScene) {
    TapControl();  // the menu has no flight pads: its buttons instead
    return;
  }
  // The centres are kept until the next scene load clears them; an empty result is searched for
  // again at the next call.
  if (zoneCentres_.empty()) FindZoneCentres();
  if (zoneCentres_.empty()) {
    TapAnywhere();
    return;
  }
  ++stats_.otherGestures;
  const int fingers = Uniform(1, 3);
  int ids[3];
  for (int f = 0; f < fingers; ++f) {
    ids[f] = nextFinger_++;
    const Vec2 c = zoneCentres_[Uniform(0, static_cast<int>(zoneCentres_.size()) - 1)];
    h_.FingerDown(ids[f], c.x + static_cast<float>(Uniform(-10, 10)),
                  c.y + static_cast<float>(Uniform(-10, 10)));
  }
  for (int n = Uniform(5, 150); n > 0 && Frame(); --n) {
  }
  for (int f = 0; f < fingers; ++f) h_.FingerUp(ids[f]);
  Frame();
}

bool Monkey::WheelTurning() {
  if (h_.scene().index() != kMenuScene) return false;
  GameObject* o = h_.scene().Find("PrizeWheelFonasImage");
  PrizeWheel* wheel = o ? o->GetComponent<PrizeWheel>() : nullptr;
  return wheel && (wheel->wheelRotationActive || wheel->showDialog);
}

void Monkey::FocusTextField() {
  Scene& scene = h_.scene();
  EventSystem* events = scene.module<EventSystem>();
  const Display& d = h_.engine().display();
  for (size_t i = 0; i < scene.objectCount(); ++i) {
    GameObject* o = scene.objectAt(i);
    InputField* field = o->activeInHierarchy() ? o->GetComponent<InputField>() : nullptr;
    Vec2 c;
    if (!field || !field->IsInteractable() || !ScreenCenterOf(*o, d.width, d.height, c)) continue;
    // Takes the first field in object order that a tap reaches; if there is none, no frame is
    // played.
    if (events && events->ControlAt(c) == field) {
      Tap(c);
      return;
    }
  }
}

void Monkey::TypeSomething() {
  ++stats_.otherGestures;
  if (Chance(0.5f)) FocusTextField();  // typing reaches only a focused field
  const int kind = Uniform(0, 3);
  std::string text;
  if (kind <= 1) {  // a year of birth, for ages from the future to well past 99
    // Uniform(-3, 110) gives the years from 2029 down to 1916.
    text = std::to_string(kBirthYearBase - Uniform(-3, 110));
    if (Chance(0.2f)) text = " " + text + " ";
  } else if (kind == 2) {
    static const char kChars[] = "0123456789 abcxyzABC-+";
    // sizeof counts the closing zero byte: 23 bytes for 22 characters, so the last index drawn is
    // 21.
    for (int n = Uniform(1, 6); n > 0; --n) text += kChars[Uniform(0, sizeof(kChars) - 2)];
  } else {
    for (int n = Uniform(1, 6); n > 0; --n) h_.Backspace();
    Frame();
    return;
  }
  h_.Type(text);
  if (!Frame()) return;
  if (Chance(0.5f)) TapControl();  // often the confirm right after the year
}

}  // namespace pp
