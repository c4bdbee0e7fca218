#include "app/ScriptedCalls.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/core/Scene.h"
#include "menu/ControlButtons.h"

namespace pp {
namespace {

// The dialogs a screenshot may want open; a development aid, not every handler.
const struct {
  std::string_view name;
  void (ControlButtons::*handler)();
} kHandlers[] = {
    {"ShowWheelDialog", &ControlButtons::ShowWheelDialog},
    {"SpinWheel", &ControlButtons::SpinWheel},
    {"ShowDialogAge", &ControlButtons::ShowDialogAge},
    {"ShowInvalidYear", &ControlButtons::ShowInvalidYear},
    {"ShowDialogEuConsent", &ControlButtons::ShowDialogEuConsent},
    {"ShowServiceIsNotAvailable", &ControlButtons::ShowServiceIsNotAvailable},
};

}  // namespace

ScriptedCalls::ScriptedCalls(Engine& engine, std::vector<ScriptedTap> calls)
    : engine_(engine), calls_(std::move(calls)) {}

void ScriptedCalls::DeliverNotifications() {
  for (const ScriptedTap& call : calls_) {
    if (call.frame != frame_) continue;
    Scene* scene = engine_.scene();
    GameObject* hub = scene ? scene->Find("InternalServices") : nullptr;
    ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
    bool done = false;
    for (const auto& h : kHandlers) {
      if (buttons && h.name == call.name) {
        (buttons->*h.handler)();
        done = true;
      }
    }
    if (!done) {
      std::fprintf(stderr, "padpilot: --call: no menu handler '%s' at frame %lld\n",
                   call.name.c_str(), static_cast<long long>(call.frame));
    }
  }
  ++frame_;
}

}  // namespace pp
