/*
 * Turns the argument list into Options, or into a one-line error. ParseUnescaped walks the
 * arguments once from left to right, storing each value as it is accepted, and checks combinations
 * of options only after the walk. It stops at the first error, so Options may be partly filled
 * when ok is false. The small parsers above it accept a text only if the whole of it converts and
 * fits its range. ParseCommandLine wraps the walk and escapes control bytes in the error.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "app/ScriptedCalls.h"
#include "engine/core/FileRead.h"
#include "state/Keys.h"

namespace pp {
namespace {

// Both limits are inclusive, and out is written only on success, so a caller's default survives a
// refusal.
bool ParseInt64(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  // The empty test also guards s[0] below. An int64_t needs at most 20 characters with its sign,
  // so 32 leaves room for leading zeros.
  if (text.empty() || text.size() > 32) return false;
  std::string s(text);
  // strtoll sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // The end pointer refuses leftovers: "12x" stops at the x, and a lone "-" does not move at all.
  // Leading blanks need their own test because strtoll skips them. The cast is needed because
  // isspace is undefined for negative values.
  if (errno != 0 || end != s.c_str() + s.size() || std::isspace(static_cast<unsigned char>(s[0]))) {
    return false;
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseUint64(std::string_view text, uint64_t& out) {
  // Demanding a digit first refuses blanks and signs. strtoull would take "-1" and return
  // 18446744073709551615 without an error.
  if (text.empty() || text.size() > 32 || text[0] < '0' || text[0] > '9') return false;
  std::string s(text);
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size()) return false;
  out = v;
  return true;
}

// Takes whatever strtof reads in full, exponents included, as long as the result is finite; out
// stays untouched on failure.
bool ParseFloat(std::string_view text, float& out) {
  if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0]))) {
    return false;
  }
  std::string s(text);
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // ERANGE also marks an underflow, whose result is still the nearest float (a subnormal, or 0).
  const bool underflow = errno == ERANGE && std::fabs(v) <= std::numeric_limits<float>::min();
  // "1e39" overflows to infinity with ERANGE and is refused, while "1e-50" also sets ERANGE but
  // counts as underflow and is accepted as 0. The isfinite test is for "inf" and "nan", which
  // strtof accepts without an error.
  if ((errno != 0 && !underflow) || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// WxH, each side a whole number of pixels in [kMinWindowSide, kMaxWindowSide].
bool ParseSize(std::string_view text, int& w, int& h) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
  // the height, which ParseInt64 refuses.
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int64_t a = 0, b = 0;
  // Both sides are parsed into locals first, so w and h change together or not at all.
  if (!ParseInt64(text.substr(0, x), kMinWindowSide, kMaxWindowSide, a) ||
      !ParseInt64(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, b)) {
    return false;
  }
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// The article is part of the text because ParseWrite puts it straight into a sentence, as in "is
// an int key".
const char* TypeName(Store::ValueType t) {
  switch (t) {
    case Store::ValueType::Int: return "an int";
    case Store::ValueType::Float: return "a float";
    case Store::ValueType::String: return "a string";
    case Store::ValueType::None: break;
  }
  return "an unknown";
}

// KEY=V for a saved key of the game, of the option's type.
bool ParseWrite(std::string_view option, std::string_view arg, StoreWrite::Kind kind,
                StoreWrite& out, std::string& error) {
  // Splits at the first '=', so a string value may contain more of them: "a=b=c" is key a with
  // value "b=c". An empty key is refused here. An empty value goes on, to be refused by the number
  // parsers and accepted for a string.
  const size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = std::string(option) + " wants KEY=VALUE, got " + Quoted(arg);
    return false;
  }
  out.kind = kind;
  out.key = std::string(arg.substr(0, eq));
  const std::string_view value = arg.substr(eq + 1);
  const Store::ValueType want = kind == StoreWrite::Kind::Int     ? Store::ValueType::Int
                                : kind == StoreWrite::Kind::Float ? Store::ValueType::Float
                                                                  : Store::ValueType::String;
  const keys::KeyInfo* info = nullptr;
  for (const keys::KeyInfo& k : keys::AllKeys()) {
    if (k.name == out.key) info = &k;
  }
  // Only names listed in AllKeys can be written, so a mistyped key is an error and not a stray
  // entry in the store.
  if (!info) {
    error = Quoted(out.key) + " is not a saved key of the game";
    return false;
  }
  // Compared before the value is parsed, so the wrong option for a key is reported as that and not
  // as a bad number.
  if (info->type != want) {
    error = Quoted(out.key) + " is " + TypeName(info->type) + " key; " + std::string(option) +
            " writes " + TypeName(want);
    return false;
  }
  int64_t i = 0;
  switch (kind) {
    case StoreWrite::Kind::Int:
      // Parsed as 64 bits but limited to the 32-bit range, so the cast below loses nothing:
      // 2147483647 passes and 2147483648 is refused.
      if (!ParseInt64(value, std::numeric_limits<int32_t>::min(),
                      std::numeric_limits<int32_t>::max(), i)) {
        error = std::string(option) + ": " + Quoted(value) + " is not a 32-bit integer";
        return false;
      }
      out.intValue = static_cast<int>(i);
      return true;
    case StoreWrite::Kind::Float:
      if (!ParseFloat(value, out.floatValue)) {
        error = std::string(option) + ": " + Quoted(value) + " is not a finite number";
        return false;
      }
      return true;
    case StoreWrite::Kind::String:
      out.stringValue = std::string(value);
      return true;
  }
  // Each listed kind returns inside the switch; this line covers a value outside the enum.
  return false;
}

}  // namespace

// Ranges and defaults are typed into this text by hand. A change to a limit the parser uses, such
// as kLevelCount, kMaxFps or the window sides, has to be repeated here, and in the error messages
// that spell the numbers out.
std::string UsageText() {
  return "usage: padpilot [options]\n"
         "  --headless            no window, no sound: the same loop with a fixed step\n"
         "  --frames N            stop after N frames\n"
         "  --fixed-dt S          seconds per frame instead of the measured time (headless: 1/60)\n"
         "  --seed N              seed of the game's random generator\n"
         "  --data-dir DIR        where the saved game lives (default $XDG_DATA_HOME/padpilot,\n"
         "                        else ~/.local/share/padpilot)\n"
         "  --settings FILE       the settings file (default settings.ini in the data folder)\n"
         "  --fonts DIR           the folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf (default the\n"
         "                        installed game's, else the system's)\n"
         "  --assets DIR          the folder of the game's pictures and sounds made by the build\n"
         "                        (default the installed game's, else the build tree's)\n"
         "  --scene N             first scene: 0 menu, 1 Industrial, 2 Mountains, 3 City, 4 Havana,\n"
         "                        5 the UI gallery (development)\n"
         "  --map M               fly map M (industrial, mountains, city, havana) at once, with the\n"
         "                        choices stored as the menu would store them (first run included)\n"
         "  --level L             its level, 1 to 20 (default 1)\n"
         "  --drone D             the drone, 1 to 7 (default 1), unlocked for the flight\n"
         "  --difficulty K        1 Beginner, 2 Advanced, 3 Expert (default 1)\n"
         "  --autopilot           with --map: fly the flight by the autopilot, claim the landing,\n"
         "                        print one JSON line of the result and exit (headless; a flight\n"
         "                        that has not ended after 180 s of game time is a timeout);\n"
         "                        Industrial's level 1 before the guided first flight is done is\n"
         "                        that guide, played through its dialogs (outcome \"tutorial\")\n"
         "  --novice              like --autopilot, flown by a novice pilot with a player's limits:\n"
         "                        it sees only the screen, 250 ms late, and holds each press at\n"
         "                        least 120 ms with at most two zones at once\n"
         "  --window              with --autopilot: fly it in a window\n"
         "  --stop-at-dialog N    with --autopilot on the guided first flight: stop when its\n"
         "                        dialog N (1 to 4) shows, untapped (for a --screenshot of it)\n"
         "  --trace               print first-frame and landing-screen lines on stdout as they\n"
         "                        happen (the landing's progress is saved by then)\n"
         "  --set-int KEY=V       write a saved key before the first scene loads (may repeat)\n"
         "  --set-float KEY=V\n"
         "  --set-string KEY=V\n"
         "  --press NAME@N        tap the UI element NAME in frame N (from 0) as a finger would,\n"
         "                        e.g. --press MoreMenuButton@20 (may repeat; development)\n"
         "  --call HANDLER@N      run the menu's handler HANDLER in frame N: ShowWheelDialog,\n"
         "                        SpinWheel, ShowDialogAge, ShowInvalidYear, ShowDialogEuConsent,\n"
         "                        ShowServiceIsNotAvailable (may repeat; development)\n"
         "  --size WxH            window size in pixels (default 1280x720; each side 320 to 7680)\n"
         "  --fullscreen          start in desktop fullscreen (F11 toggles it while playing)\n"
         "  --fps N               frames per second the window paces itself to (default 60;\n"
         "                        0 runs unpaced; at most 1000)\n"
         "  --screenshot FILE     at exit, write the last rendered frame to FILE as a PNG\n"
         "                        (not with --headless)\n"
         "  --ads-log             at exit, print every ad request (kind, unit, test devices, extras)\n"
         "  --ads-latency S       seconds until a test ad has loaded (default 1, 0 to 60)\n"
         "  --ads-fail-rate P     share of ad loads that fail, 0 to 1 (default 0)\n"
         "  --services-offline    the game services cannot be reached: sign-in and reports fail\n"
         "  --ads-show-video N    show the loaded rewarded video in frame N (from 0) over the\n"
         "                        scene, for a --screenshot of it (development)\n"
         "  --help                this text\n";
}

// Only absolute paths count, so a null, empty or relative variable is passed over: with "data" and
// "/home/u" the result is "/home/u/.local/share/padpilot". An empty result means neither variable
// was usable, and the caller has to handle that.
std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/padpilot";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/padpilot";
  return "";
}

// Each early return leaves ok unset with the reason in error; only the last lines set ok. The
// views point into argv, so whatever goes into Options as text is copied to a std::string.
static ParseResult ParseUnescaped(int argc, const char* const* argv, Options& out) {
  ParseResult r;
  bool mapGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Both "--frames 10" and "--frames=10" work. The split is at the first '=', so
      // "--set-int=KEY=5" leaves "KEY=5" whole for ParseWrite.
      const size_t eq = arg.find('=');
      if (eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    // For options without a value: "--trace=1" is an error, not a way to switch tracing on.
    auto flag = [&]() {
      if (inlineValue) r.error = std::string(name) + " takes no value";
      return !inlineValue;
    };
    // Takes the inline value if there is one, otherwise the next argument, moving i so the loop
    // does not read it again as an option. The next argument is taken even if it starts with
    // dashes: "--seed --trace" fails as a bad seed. An inline value may be empty, as in
    // "--data-dir=", which is why the path options test for that.
    auto value = [&](std::string_view& v) {
      if (inlineValue) {
        v = *inlineValue;
        return true;
      }
      if (i + 1 >= argc) {
        r.error = std::string(name) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (name == "--help" || name == "-h") {
      if (!flag()) return r;
      // Parsing goes on after --help, so a later bad argument still makes the whole line fail.
      out.help = true;
    } else if (name == "--headless") {
      if (!flag()) return r;
      out.headless = true;
    } else if (name == "--autopilot") {
      if (!flag()) return r;
      // Tests novice and not autopilot, because --novice sets both and only novice tells the two
      // pilots apart.
      if (out.novice) {
        r.error = "--autopilot and --novice exclude each other";
        return r;
      }
      out.autopilot = true;
    } else if (name == "--novice") {
      if (!flag()) return r;
      if (out.autopilot) {
        r.error = "--autopilot and --novice exclude each other";
        return r;
      }
      out.autopilot = true;  // a pilot flies the flight; the novice is that pilot
      out.novice = true;
    } else if (name == "--window") {
      if (!flag()) return r;
      out.window = true;
    } else if (name == "--trace") {
      if (!flag()) return r;
      out.trace = true;
    } else if (name == "--ads-log") {
      if (!flag()) return r;
      out.adsLog = true;
    } else if (name == "--ads-show-video") {
      int64_t n = 0;
      if (!value(v)) return r;
      if (!ParseInt64(v, 0, std::numeric_limits<int64_t>::max(), n)) {
        r.error = "--ads-show-video: " + Quoted(v) + " is not a frame number";
        return r;
      }
      out.adsShowVideoAt = n;
    } else if (name == "--services-offline") {
      if (!flag()) return r;
      out.servicesOffline = true;
    } else if (name == "--ads-latency" || name == "--ads-fail-rate") {
      float f = 0;
      if (!value(v)) return r;
      // One branch serves two options; this flag picks the upper limit, the wording of the error
      // and the field to write. NaN never reaches the comparisons, since ParseFloat refuses it.
      const bool latency = name == "--ads-latency";
      if (!ParseFloat(v, f) || f < 0.0f || f > (latency ? 60.0f : 1.0f)) {
        r.error = std::string(name) + ": " + Quoted(v) +
                  (latency ? " is not a time in [0, 60] seconds" : " is not a share in [0, 1]");
        return r;
      }
      (latency ? out.adsLatency : out.adsFailRate) = f;
    } else if (name == "--frames") {
      int64_t n = 0;
      if (!value(v)) return r;
      if (!ParseInt64(v, 0, std::numeric_limits<int64_t>::max(), n)) {
        r.error = "--frames: " + Quoted(v) + " is not a whole number of frames";
        return r;
      }
      out.frames = n;
    } else if (name == "--fixed-dt") {
      float dt = 0;
      if (!value(v)) return r;
      // Zero is excluded and 1 allowed. A tiny value such as "1e-50" parses to 0 and is refused
      // here too.
      if (!ParseFloat(v, dt) || dt <= 0.0f || dt > 1.0f) {
        r.error = "--fixed-dt: " + Quoted(v) + " is not a frame time in (0, 1] seconds";
        return r;
      }
      out.fixedDt = dt;
    } else if (name == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return r;
      if (!ParseUint64(v, s)) {
        r.error = "--seed: " + Quoted(v) + " is not a non-negative integer";
        return r;
      }
      out.seed = s;
    } else if (name == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir: the folder name is empty";
        return r;
      }
      out.dataDir = std::string(v);
    } else if (name == "--settings") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--settings: the file name is empty";
        return r;
      }
      out.settingsFile = std::string(v);
    } else if (name == "--fonts") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--fonts: the folder name is empty";
        return r;
      }
      out.fontsDir = std::string(v);
    } else if (name == "--assets") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--assets: the folder name is empty";
        return r;
      }
      out.assetsDir = std::string(v);
    } else if (name == "--scene") {
      int64_t n = 0;
      if (!value(v)) return r;
      if (!ParseInt64(v, 0, 5, n)) {
        r.error = "--scene: " + Quoted(v) + " is not a scene (0 to 5)";
        return r;
      }
      out.scene = static_cast<int>(n);
      // Kept apart from the number because 0 is itself a valid scene, so the value alone cannot
      // show that the option was given.
      out.sceneGiven = true;
    } else if (name == "--map") {
      if (!value(v)) return r;
      // The starting value is only a placeholder; known decides whether a name matched. The match
      // is exact, so "City" is refused.
      Map map = Map::Industrial;
      bool known = false;
      for (Map m : kAllMaps) {
        if (v == PrefixOf(m)) {
          map = m;
          known = true;
        }
      }
      if (!known) {
        r.error = "--map: " + Quoted(v) + " is not a map (industrial, mountains, city, havana)";
        return r;
      }
      // Whichever flight option comes first creates the choice with its defaults and later ones
      // fill it in, so "--level 3 --map city" and the reverse order give the same flight. As
      // --level alone creates one too, mapGiven records whether a map was named.
      if (!out.flight) out.flight = FlightChoice{};
      out.flight->map = map;
      mapGiven = true;
    } else if (name == "--level" || name == "--drone" || name == "--difficulty") {
      if (!value(v)) return r;
      // The three options share this branch and start at 1; the name picks the upper limit here
      // and the field to write below.
      const int64_t hi = name == "--level" ? kLevelCount : name == "--drone" ? kDroneCount : 3;
      int64_t n = 0;
      if (!ParseInt64(v, 1, hi, n)) {
        r.error = std::string(name) + ": " + Quoted(v) + " is not 1 to " + std::to_string(hi);
        return r;
      }
      if (!out.flight) out.flight = FlightChoice{};
      (name == "--level" ? out.flight->level : name == "--drone" ? out.flight->drone
                                                                 : out.flight->difficulty) =
          static_cast<int>(n);
    } else if (name == "--set-int" || name == "--set-float" || name == "--set-string") {
      if (!value(v)) return r;
      const auto kind = name == "--set-int"     ? StoreWrite::Kind::Int
                        : name == "--set-float" ? StoreWrite::Kind::Float
                                                : StoreWrite::Kind::String;
      StoreWrite w{kind, {}, 0, 0.0f, {}};
      if (!ParseWrite(name, v, kind, w, r.error)) return r;
      // Writes are kept in the order given, repeats of a key included.
      out.writes.push_back(std::move(w));
    } else if (name == "--size") {
      if (!value(v)) return r;
      // The limits are checked in ParseSize; on failure the width and height keep their earlier
      // values.
      if (!ParseSize(v, out.width, out.height)) {
        r.error = "--size: " + Quoted(v) + " is not WxH with each side 320 to 7680 pixels";
        return r;
      }
    } else if (name == "--fullscreen") {
      if (!flag()) return r;
      out.fullscreen = true;
    } else if (name == "--fps") {
      int64_t n = 0;
      if (!value(v)) return r;
      // 0 is let through because it stands for running unpaced.
      if (!ParseInt64(v, 0, kMaxFps, n)) {
        r.error = "--fps: " + Quoted(v) + " is not a frame rate from 0 to 1000";
        return r;
      }
      out.fps = static_cast<int>(n);
    } else if (name == "--press") {
      if (!value(v)) return r;
      // Splits at the last '@', so an element's name may contain one: "a@b@20" is a@b in frame 20.
      // An empty name is refused by the test for position 0, and an empty frame by ParseInt64.
      const size_t at = v.rfind('@');
      int64_t frame = 0;
      if (at == std::string_view::npos || at == 0 ||
          !ParseInt64(v.substr(at + 1), 0, std::numeric_limits<int32_t>::max(), frame)) {
        r.error = "--press: " + Quoted(v) + " is not NAME@FRAME (a UI element's name, a frame from 0)";
        return r;
      }
      out.presses.push_back({std::string(v.substr(0, at)), frame});
    } else if (name == "--call") {
      if (!value(v)) return r;
      const size_t at = v.rfind('@');
      int64_t frame = 0;
      if (at == std::string_view::npos || at == 0 ||
          !ParseInt64(v.substr(at + 1), 0, std::numeric_limits<int32_t>::max(), frame)) {
        r.error = "--call: " + Quoted(v) + " is not HANDLER@FRAME (a menu handler, a frame from 0)";
        return r;
      }
      const std::string_view handler = v.substr(0, at);
      // Checked while parsing, so a mistyped handler stops the program at the command line and not
      // silently at its frame. The error lists the names that would work.
      if (!ScriptedCalls::Knows(handler)) {
        r.error = "--call: " + Quoted(handler) + " is not a menu handler it can run (" +
                  ScriptedCalls::Names() + ")";
        return r;
      }
      out.calls.push_back({std::string(handler), frame});
    } else if (name == "--stop-at-dialog") {
      int64_t n = 0;
      if (!value(v)) return r;
      // The range starts at 1 because 0 in stopAtGuideDialog means the option was not given, which
      // the check after the loop relies on.
      if (!ParseInt64(v, 1, 4, n)) {
        r.error = "--stop-at-dialog: " + Quoted(v) + " is not a guide dialog from 1 to 4";
        return r;
      }
      out.stopAtGuideDialog = static_cast<int>(n);
    } else if (name == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot: the file name is empty";
        return r;
      }
      out.screenshot = std::string(v);
    } else {
      // Quotes the whole argument, including any "=value" part, as the user typed it.
      r.error = "unknown option " + Quoted(arg) + " (see --help)";
      return r;
    }
  }
  // The combination checks wait until all arguments are read, so the order of options does not
  // matter to them. The first one that fails gives the error.
  if (out.headless && !out.screenshot.empty()) {
    r.error = "--screenshot needs a window; it cannot be used with --headless";
    return r;
  }
  if (out.flight && !mapGiven) {
    r.error = "--level, --drone and --difficulty choose a flight: give its --map too";
    return r;
  }
  // Covers --novice as well, since that option sets autopilot too; the same holds for the other
  // checks on autopilot below.
  if (out.autopilot && !mapGiven) {
    r.error = "--autopilot flies a chosen flight: give its --map";
    return r;
  }
  if (out.stopAtGuideDialog != 0 && !out.autopilot) {
    r.error = "--stop-at-dialog only matters with --autopilot";
    return r;
  }
  if (out.window && !out.autopilot) {
    r.error = "--window only matters with --autopilot (a window is the default otherwise)";
    return r;
  }
  if (out.window && out.headless) {
    r.error = "--window and --headless exclude each other";
    return r;
  }
  // Needs its own check because headless is not yet set for an autopilot run. The error can thus
  // name --window as the remedy, where the first check would blame a --headless the user never
  // typed.
  if (out.autopilot && !out.window && !out.screenshot.empty()) {
    r.error = "--screenshot with --autopilot needs --window";
    return r;
  }
  // Has to stay below the checks on headless, which are about what the user typed, not about this
  // implied setting.
  if (out.autopilot && !out.window) out.headless = true;  // a test flight needs no window
  // A flight without a map has been refused above, so the message can speak of --map.
  if (out.flight && out.sceneGiven) {
    r.error = "--map starts that map's scene; leave out --scene";
    return r;
  }
  r.ok = true;
  return r;
}

// The error quotes the arguments: their control bytes are shown escaped, so it stays one line.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& out) {
  // Options and ok pass through unchanged; only the error text is rewritten, and on success it is
  // empty and the loop does nothing.
  ParseResult r = ParseUnescaped(argc, argv, out);
  std::string shown;
  for (const char c : r.error) {
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, compare as large numbers and
    // are kept. As negative chars they would fall below 0x20 and be escaped.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) {
      shown += c;
      continue;
    }
    static const char kHex[] = "0123456789abcdef";
    shown += "\\x";
    // High half first, then low: a newline, 0x0a, gives 0 and 10 and is shown as \x0a.
    shown += kHex[b >> 4];
    shown += kHex[b & 15];
  }
  r.error = std::move(shown);
  return r;
}

}  // namespace pp
