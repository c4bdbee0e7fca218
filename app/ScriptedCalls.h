// --call: runs a handler of the menu's ControlButtons at a given frame, so a run can open a dialog
// that no tap reaches at once (the prize wheel follows a rewarded video) before its screenshot.
// Only the handlers named in Names() can be called (the command line refuses others). A call in a
// scene without the menu's service object is a broken script: it is reported on stderr, the run
// stops and failed() is set, for an exit status of 2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace pp {

// The handlers --call can run (the command line checks names against these, with no menu linked).
inline constexpr std::string_view kCallableHandlers[] = {
    "ShowWheelDialog",     "SpinWheel",           "ShowDialogAge",
    "ShowInvalidYear",     "ShowDialogEuConsent", "ShowServiceIsNotAvailable",
};

class ScriptedCalls : public EngineSystem {
 public:
  ScriptedCalls(Engine& engine, std::vector<ScriptedTap> calls);
  void DeliverNotifications() override;
  bool failed() const { return failed_; }

  static bool Knows(std::string_view handler) {
    for (std::string_view h : kCallableHandlers) {
      if (h == handler) return true;
    }
    return false;
  }
  static std::string Names() {  // for a message: "A, B, C"
    std::string names;
    for (std::string_view h : kCallableHandlers) names += (names.empty() ? "" : ", ") + std::string(h);
    return names;
  }

 private:
  Engine& engine_;
  std::vector<ScriptedTap> calls_;
  int64_t frame_ = 0;
  bool failed_ = false;
};

}  // namespace pp
