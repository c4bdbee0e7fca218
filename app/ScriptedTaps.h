// --press: taps UI elements by name at given frames, as a finger would (down in that frame, up in
// the next), so a run can open a dialog before its screenshot. A name that is not on screen at its
// frame is a broken script: it is reported on stderr, the run stops (no later tap is given) and
// failed() is set, for an exit status of 2.
#pragma once

#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace pp {

class ScriptedTaps : public EngineSystem {
 public:
  ScriptedTaps(Engine& engine, std::vector<ScriptedTap> taps);
  void PollInput(Input& input) override;
  bool failed() const { return failed_; }

 private:
  Engine& engine_;
  std::vector<ScriptedTap> taps_;
  std::vector<int> lifting_;  // fingers that went down in the previous frame
  int64_t frame_ = 0;
  int nextFinger_ = 900;  // away from the platform's own finger ids
  bool failed_ = false;
};

}  // namespace pp
