/*
 * Turns a script of named taps into finger events, with one PollInput call per frame: each call
 * first lifts what the previous one put down, then presses the taps due at frame_, which counts
 * calls from 0.
 */
#include "app/ScriptedTaps.h"

#include <cstdio>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "engine/ui/UiGeometry.h"

namespace pp {

ScriptedTaps::ScriptedTaps(Engine& engine, std::vector<ScriptedTap> taps)
    : engine_(engine), taps_(std::move(taps)) {}

void ScriptedTaps::PollInput(Input& input) {
  for (int finger : lifting_) input.FingerUp(finger);
  lifting_.clear();
  const Scene* scene = engine_.scene();
  const Display& display = engine_.display();
  for (const ScriptedTap& tap : taps_) {
    if (tap.frame != frame_ || failed_) continue;
    const GameObject* object = scene ? scene->Find(tap.name) : nullptr;
    Vec2 centre;
    if (!object || !ScreenCenterOf(*object, display.width, display.height, centre)) {
      std::fprintf(stderr, "padpilot: --press: no UI element %s on screen at frame %lld\n",
                   Quoted(tap.name).c_str(), static_cast<long long>(tap.frame));
      failed_ = true;  // the rest of the script would tap what this tap did not open
      if (Device* device = engine_.services().device) device->Quit();
      continue;
    }
    // A fresh id per tap keeps taps due in the same frame apart: the first two go down as 900 and
    // 901, and the next call lifts both.
    const int finger = nextFinger_++;
    input.FingerDown(finger, centre);
    lifting_.push_back(finger);
  }
  ++frame_;
}

}  // namespace pp
