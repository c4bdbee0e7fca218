// What the game asks of the device it runs on: the system language, the local date, opening a
// link in the system's handler, and asking the app to end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pp {

struct LocalDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

class Device {
 public:
  using EnvLookup = std::function<const char*(const char*)>;  // like getenv: null when unset

  Device();                                   // reads the process environment
  explicit Device(EnvLookup env);             // tests hand in their own variables
  void SetLinkLauncher(std::string program);  // default "xdg-open"; a name is looked up in PATH
  const std::string& linkLauncher() const { return launcher_; }

  // ISO 639-1 code of the first of LC_ALL, LC_MESSAGES, LANG that is set and non-empty;
  // "" when that one names no language ("C", "POSIX").
  std::string SystemLanguage() const;
  static std::string LanguageOfLocale(std::string_view locale);  // "pt_BR.UTF-8" -> "pt"

  LocalDate Today() const;                         // the local calendar date now
  void FixToday(LocalDate date) { fixedToday_ = date; }  // tests and scripted runs pin the date
  static LocalDate DateAt(long long unixSeconds);  // the local date at that moment

  // Opens a market:, http: or https: link with the launcher, without a shell and without waiting;
  // refuses anything else with one message on stderr. True when the launcher was started.
  bool OpenLink(const std::string& url);
  static bool IsOpenableLink(std::string_view url);  // the scheme and character checks alone

  void Quit() { quitRequested_ = true; }  // the loop ends after the current frame
  bool quitRequested() const { return quitRequested_; }

 private:
  EnvLookup env_;
  std::string launcher_ = "xdg-open";
  bool quitRequested_ = false;
  LocalDate fixedToday_;  // year 0: not pinned
};

}  // namespace pp
