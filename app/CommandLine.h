// The padpilot command line: parsed into options, or refused with one clear line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/Map.h"

namespace pp {

// A flight chosen on the command line instead of in the menu.
struct FlightChoice {
  Map map = Map::Industrial;
  int level = 1;       // 1..20
  int drone = 1;       // 1..7
  int difficulty = 1;  // 1 Beginner, 2 Advanced, 3 Expert
};

struct StoreWrite {
  enum class Kind { Int, Float, String } kind;
  std::string key;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

struct Options {
  bool headless = false;
  bool help = false;
  int64_t frames = -1;               // -1: until quit
  std::optional<float> fixedDt;      // seconds per frame; headless runs default to 1/60
  std::optional<uint64_t> seed;      // none: seeded from the wall clock
  std::string dataDir;               // empty: the default location
  std::string settingsFile;          // empty: settings.ini in the data folder, if there is one
  int scene = 0;
  bool sceneGiven = false;
  std::optional<FlightChoice> flight;  // --map; with --level, --drone, --difficulty
  bool autopilot = false;            // --autopilot: fly the chosen flight, print its result
  bool window = false;               // --window: the autopilot flies in a window
  bool trace = false;                // --trace: a line on stdout at the moments tests wait for
  std::vector<StoreWrite> writes;    // in the order given, before the first scene loads
  // The window; headless runs have none.
  int width = 1280;                  // landscape by default
  int height = 720;
  bool fullscreen = false;
  int fps = 60;                      // 0: as fast as it goes
  std::string screenshot;            // empty: none; else a PNG of the last frame at exit
};

constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 7680;
constexpr int kMaxFps = 1000;

struct ParseResult {
  bool ok = false;
  std::string error;  // one line, without the program name
};

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& out);
std::string UsageText();  // what --help prints
std::string DefaultDataDir(const char* xdgDataHome, const char* home);  // "" when neither helps

}  // namespace pp
