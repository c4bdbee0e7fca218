// --call: runs a handler of the menu's ControlButtons at a given frame, so a run can open a dialog
// that no tap reaches at once (the prize wheel follows a rewarded video) before its screenshot.
// A handler that is not known, or a scene without the menu's service object, is reported once on
// stderr and skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace pp {

class ScriptedCalls : public EngineSystem {
 public:
  ScriptedCalls(Engine& engine, std::vector<ScriptedTap> calls);
  void DeliverNotifications() override;

 private:
  Engine& engine_;
  std::vector<ScriptedTap> calls_;
  int64_t frame_ = 0;
};

}  // namespace pp
