// libFuzzer: the input, split at NUL bytes, is padpilot's argv. Parsing must accept or refuse it
// with one line, never crash, and accepted options must be in their documented ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Turns raw bytes into an argument list, parses it and traps when the result breaks a promise of
// the parser. The trap ends the process, which is how libFuzzer notices a failure. A refused line
// is checked for its message only, an accepted one for its ranges and for options that exclude or
// need each other.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"padpilot"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    // Two NULs in a row give an empty argument, which the parser must cope with too.
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<const char*> argv;
  // The pointers are taken only once args is complete, since a later push_back could move the
  // strings.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  pp::Options options;
  const pp::ParseResult r = pp::ParseCommandLine(static_cast<int>(args.size()), argv.data(), options);
  if (!r.ok) {
    Check(!r.error.empty() && r.error.find('\n') == std::string::npos);  // one clear line
    return 0;
  }
  Check(options.frames >= -1);
  // A fixed step is optional; if given, 0 is refused and 1 is still allowed.
  Check(!options.fixedDt || (*options.fixedDt > 0.0f && *options.fixedDt <= 1.0f));
  Check(options.scene >= 0 && options.scene <= 5);
  Check(options.width >= pp::kMinWindowSide && options.width <= pp::kMaxWindowSide);
  Check(options.height >= pp::kMinWindowSide && options.height <= pp::kMaxWindowSide);
  Check(options.fps >= 0 && options.fps <= pp::kMaxFps);
  if (options.flight) {
    Check(options.flight->level >= 1 && options.flight->level <= pp::kLevelCount);
    Check(options.flight->drone >= 1 && options.flight->drone <= pp::kDroneCount);
    Check(options.flight->difficulty >= 1 && options.flight->difficulty <= 3);
    Check(!options.sceneGiven);
  }
  Check(!(options.headless && !options.screenshot.empty()));
  Check(!options.autopilot || options.flight);
  return 0;
}
