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

// --press NAME@N: the UI element's name and the frame (counted from 0) its tap goes down in.
struct ScriptedTap {
  std::string name;
  int64_t frame = 0;
};

struct Options {
  bool headless = false;
  bool help = false;
  int64_t frames = -1;               // -1: until quit
  std::optional<float> fixedDt;      // seconds per frame; headless runs default to 1/60
  std::optional<uint64_t> seed;      // none: seeded from the wall clock
  std::string dataDir;               // empty: the default location
  std::string settingsFile;          // empty: settings.ini in the data folder, if there is one
  std::string fontsDir;              // empty: the installed game's fonts, else the system's
  std::string assetsDir;             // empty: the installed game's asset files, else the build's
  int scene = 0;
  bool sceneGiven = false;
  std::optional<FlightChoice> flight;  // --map; with --level, --drone, --difficulty
  bool autopilot = false;            // --autopilot: fly the chosen flight, print its result
  bool novice = false;               // --novice: the pilot (autopilot above) is the novice
  bool window = false;               // --window: the autopilot flies in a window
  int stopAtGuideDialog = 0;         // --stop-at-dialog: the autopilot stops on that guide dialog
  bool trace = false;                // --trace: a line on stdout at the moments tests wait for
  std::vector<StoreWrite> writes;    // in the order given, before the first scene loads
  std::vector<ScriptedTap> presses;  // --press: taps on named UI elements at given frames
  std::vector<ScriptedTap> calls;    // --call: menu handlers run at given frames (development)
  // The window; headless runs have none.
  int width = 1280;                  // landscape by default
  int height = 720;
  bool fullscreen = false;
  int fps = 60;                      // 0: as fast as it goes
  std::string screenshot;            // empty: none; else a PNG of the last frame at exit
  bool adsLog = false;               // --ads-log: print every ad request at exit
  float adsLatency = 1.0f;           // --ads-latency: seconds until a test ad has loaded
  float adsFailRate = 0.0f;          // --ads-fail-rate: share of ad loads that fail
  bool servicesOffline = false;      // --services-offline: sign-in and reports fail
  int64_t adsShowVideoAt = -1;       // --ads-show-video N: show the loaded video in frame N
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
