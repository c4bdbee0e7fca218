#include "app/ScriptedCalls.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "menu/ControlButtons.h"

namespace pp {
namespace {

// The dialogs a screenshot may want open, a development aid, in kCallableHandlers' order. Each
// returns null when it ran, or the reason the game's rules keep its dialog shut.
using Handler = const char* (*)(ControlButtons&);
constexpr Handler kHandlers[] = {
    [](ControlButtons& b) -> const char* { return b.ShowWheelDialog(), nullptr; },
    [](ControlButtons& b) -> const char* { return b.SpinWheel(), nullptr; },
    [](ControlButtons& b) -> const char* { return b.ShowDialogAge(), nullptr; },
    [](ControlButtons& b) -> const char* { return b.ShowInvalidYear(), nullptr; },
    // As the menu asks it: the age question first while no age is saved, never for a child.
    [](ControlButtons& b) -> const char* {
      return b.AskEuConsent() ? nullptr : "a player under the age of consent is never asked";
    },
    [](ControlButtons& b) -> const char* { return b.ShowServiceIsNotAvailable(), nullptr; },
};
static_assert(std::size(kHandlers) == std::size(kCallableHandlers));

}  // namespace

ScriptedCalls::ScriptedCalls(Engine& engine, std::vector<ScriptedTap> calls)
    : engine_(engine), calls_(std::move(calls)) {}

void ScriptedCalls::DeliverNotifications() {
  for (const ScriptedTap& call : calls_) {
    if (call.frame != frame_ || failed_) continue;
    Scene* scene = engine_.scene();
    GameObject* hub = scene ? scene->Find("InternalServices") : nullptr;
    ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
    if (!buttons) {
      std::fprintf(stderr, "padpilot: --call: %s needs the menu, which is not open at frame %lld\n",
                   Quoted(call.name).c_str(), static_cast<long long>(call.frame));
      failed_ = true;
      if (Device* device = engine_.services().device) device->Quit();
      continue;
    }
    for (size_t i = 0; i < std::size(kHandlers); ++i) {
      if (kCallableHandlers[i] != call.name) continue;
      if (const char* refused = kHandlers[i](*buttons)) {
        std::fprintf(stderr, "padpilot: --call: %s at frame %lld: %s; not shown\n",
                     Quoted(call.name).c_str(), static_cast<long long>(call.frame), refused);
      }
    }
  }
  ++frame_;
}

}  // namespace pp
