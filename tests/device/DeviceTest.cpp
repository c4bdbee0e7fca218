// The device: the language from the locale variables, the local date, and opening links only
// of the allowed kinds, as one argument of a launcher that no shell ever sees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Device.h"

namespace pp {
namespace {

using Env = std::map<std::string, std::string>;

// The returned function refers to env and hands out pointers into its strings, so env must outlive
// the Device that uses it. An unset variable gives null and one set to nothing gives "", a
// difference the language lookup is tested on.
Device::EnvLookup LookupIn(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

TEST(DeviceLanguageTest, ALocaleNamesItsLanguageByItsTwoLetterCode) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The part before the first '_', '-', '.' or '@' has to be exactly two letters and comes back in
  // lower case: "LT_lt.UTF-8" gives "lt", while "fil_PH", "en1" and "C" give an empty string.
  const Case cases[] = {
      {"pt_BR.UTF-8", "pt"},
      {"de_DE@euro", "de"},
      {"en_US", "en"},
      {"fr", "fr"},
      {"LT_lt.UTF-8", "lt"},
      {"ru_RU.KOI8-R", "ru"},
      {"es-ES", "es"},
      {"de.UTF-8", "de"},
      {"sr@latin", "sr"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"fil_PH", ""},
      {"e", ""},
      {"1a_B", ""},
      {"en1", ""},
      {"english", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language) << '"' << c.locale << '"';
  }
}

TEST(DeviceLanguageTest, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
  struct Case {
    Env env;
    const char* language;
  };
  // A variable set to an empty string counts as unset and passes the question on, but one set to
  // "C" answers it.
  const Case cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de"},
      {{{"LC_MESSAGES", ""}, {"LANG", "pt_BR.UTF-8"}}, "pt"},
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, ""},   // set to C: no language, LANG not asked
      {{{"LC_CTYPE", "lt_LT"}, {"LANGUAGE", "lt"}}, ""},  // neither is asked
      {{}, ""},
  };
  for (const Case& c : cases) {
    // The lookup stands in for the real environment, so the result does not depend on the
    // machine's own locale.
    const Device device(LookupIn(c.env));
    EXPECT_EQ(device.SystemLanguage(), c.language);
  }
}

TEST(DeviceDateTest, TheLocalDateFollowsTheTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied before the first setenv, which may invalidate the pointer that getenv returned. After
  // that, saved serves only to tell whether TZ was set at all.
  const std::string savedTz = saved ? saved : "";
  struct Case {
    // POSIX zone strings count hours west of UTC, so the sign looks reversed: EST5 is five hours
    // behind and JST-9 nine hours ahead. They need no zone database.
    const char* tz;
    long long at;
    LocalDate date;
  };
  const Case cases[] = {
      {"UTC0", 0, {1970, 1, 1}},
      {"UTC0", 951782400, {2000, 2, 29}},   // midnight of a leap day
      {"EST5", 951782400, {2000, 2, 28}},   // still the evening before in New York
      {"JST-9", 1704034800, {2024, 1, 1}},  // 15:00 UTC on New Year's Eve is New Year in Tokyo
  };
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    const LocalDate d = Device::DateAt(c.at);
    EXPECT_EQ(d.year, c.date.year) << c.tz << " " << c.at;
    EXPECT_EQ(d.month, c.date.month) << c.tz << " " << c.at;
    EXPECT_EQ(d.day, c.date.day) << c.tz << " " << c.at;
  }
  // A TZ that was unset must be unset again, because an empty TZ is a different setting from none.
  if (saved) {
    setenv("TZ", savedTz.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  const LocalDate today = Device().Today();
  EXPECT_GE(today.year, 2024);
  EXPECT_TRUE(today.month >= 1 && today.month <= 12);
  EXPECT_TRUE(today.day >= 1 && today.day <= 31);
}

TEST(DeviceLinkTest, OnlyMarketAndWebLinksPassTheCheck) {
  struct Case {
    // A std::string and not a C string, because one case holds a NUL. Its length of 21 is the 19
    // characters of the address, the NUL and the x; without the length the string would end at the
    // NUL and pass as a good link.
    std::string url;
    bool ok;
  };
  // To pass, a link needs one of the three schemes in any letter case, then "//" and something
  // other than a slash after it. Control characters are refused anywhere in the link, and so is
  // one of 5008 characters.
  const Case cases[] = {
      {"market://details?id=com.example.game", true},
      {"https://example.com/page?a=1&b=2", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"MaRkEt://details?id=x", true},
      {"https://example.com/$(touch /tmp/x);ls", true},  // odd but harmless: it is one argument
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"intent://x", false},
      {"", false},
      {"example.com", false},
      {"--help", false},
      {"-https://example.com", false},
      {":https://example.com", false},
      {"https:", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:/example.com", false},
      {"http:example.com", false},
      {"https://example.com\nhttps://other.com", false},
      {"https://example.com\r", false},
      {"https://exa\tmple.com", false},
      {std::string("https://example.com\0x", 21), false},
      {"https://example.com\x1b[2J", false},
      {"https://example.com\x7f", false},
      {"https://" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Device::IsOpenableLink(c.url), c.ok) << c.url;
}

// A scratch folder with a fake launcher that records the arguments it was given.
class LauncherTest : public ::testing::Test {
 protected:
  std::string dir;
  std::string record;

  void SetUp() override {
    // mkdtemp writes the chosen name over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pp-device-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Holds the arguments of the latest run only, while the calls file gets one more line per run,
    // so the two together tell what was passed and how often.
    record = dir + "/argv";
    // NUL-separated, so any byte an argument holds shows; written whole, then renamed.
    WriteScript("fake-open", "#!/bin/sh\necho run >> '" + dir +
                                 "/calls'\nprintf '%s\\0' \"$@\" > '" + record + ".tmp' && mv '" +
                                 record + ".tmp' '" + record + "'\n");
  }
  void TearDown() override {
    std::system(("rm -rf '" + dir + "'").c_str());  // a fixed path the test made itself
  }
  std::string WriteScript(const std::string& name, const std::string& text, mode_t mode = 0755) {
    const std::string path = dir + "/" + name;
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before its mode is set and before anything runs it.
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
    return path;
  }
  bool Exists(const std::string& name) const {
    return access((dir + "/" + name).c_str(), F_OK) == 0;
  }
  // The launcher runs on its own; wait (generously) for its record to appear.
  std::vector<std::string> RecordedArgs() {
    // Waits at most 2000 times 10 ms, about 20 s. If no record appears, the list comes back empty
    // and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 2000 && access(record.c_str(), F_OK) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    std::vector<std::string> args;
    size_t start = 0;
    // Each argument ends with a NUL, so "a\0b\0" gives "a" and "b". Spaces, quotes and newlines
    // stay inside their argument, and text after the last NUL is dropped.
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == '\0') {
        args.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    }
    return args;
  }
};

TEST_F(LauncherTest, TheUrlIsOneArgumentThatNoShellInterprets) {
  Device device;
  device.SetLinkLauncher(dir + "/fake-open");
  // Each touch sits behind a different shell construct: $(), backquotes, a semicolon and a pipe.
  // If a shell read the link, at least one of the four files would appear. The quotes, star and
  // tilde at the end would be changed by a shell as well.
  const std::string url = "https://example.com/?q=$(touch " + dir + "/pwned1)&r=`touch " + dir +
                          "/pwned2`;touch " + dir + "/pwned3|touch " + dir + "/pwned4 'x\" * ~";
  ASSERT_TRUE(device.OpenLink(url));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{url});
  // Checked only after the record has appeared, when the launcher has surely run.
  for (const char* f : {"pwned1", "pwned2", "pwned3", "pwned4"}) EXPECT_FALSE(Exists(f)) << f;

  // The middle process was reaped and the launcher belongs to init: no child is left to us.
  int status = 0;
  // With WNOHANG a result of 0 would mean a child that is still running, and a positive one a
  // child that was never reaped. Only -1 with ECHILD says there is none.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LauncherTest, ALauncherNameIsFoundInThePath) {
  // The scratch folder is in this PATH only, so finding the script shows that the search uses the
  // Device's own lookup. The missing folder in front must be passed over, not end the search.
  const Env env = {{"PATH", "/nonexistent:" + dir}};
  Device device(LookupIn(env));
  device.SetLinkLauncher("fake-open");
  ASSERT_TRUE(device.OpenLink("market://details?id=com.example.game"));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{"market://details?id=com.example.game"});
}

TEST_F(LauncherTest, ARefusedLinkStartsNothingAndSaysSoOnce) {
  Device device;
  device.SetLinkLauncher(dir + "/fake-open");
  for (const std::string url : {"file:///etc/passwd", "--help", "javascript:alert(1)"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(device.OpenLink(url));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
    // One newline means one line of message for each refused link.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // Waiting cannot prove that nothing was started, so a good link goes last. Once its record is
  // there, the script has already written its line to the calls file, and a refused link that had
  // started the launcher would show as a further "run".
  ASSERT_TRUE(device.OpenLink("https://example.com/after"));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{"https://example.com/after"});
  std::ifstream calls(dir + "/calls");
  const std::string all((std::istreambuf_iterator<char>(calls)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "run\n");  // the launcher ran for the good link only
}

TEST_F(LauncherTest, AMissingOrBrokenLauncherFailsWithAMessage) {
  const std::string notExecutable = WriteScript("plain", "#!/bin/sh\n", 0644);
  // Executable but in no format the system can run. The execvp family would pass such a file to a
  // shell, so a false result also shows that no shell is used as a fallback.
  const std::string noFormat = WriteScript("garbage", "\x01\x02\x03 not a program\n", 0755);
  // The four fail in different ways: no such file, no execute permission, an unknown format, and a
  // bare name that is nowhere in the PATH. Each must come back to the caller as false, even where
  // only the attempt to run the file can reveal it.
  for (const std::string& launcher :
       {dir + "/absent", notExecutable, noFormat, std::string("no-such-launcher-anywhere")}) {
    Device device;
    device.SetLinkLauncher(launcher);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(device.OpenLink("https://example.com")) << launcher;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("device:"), std::string::npos) << launcher;
  }
}

}  // namespace
}  // namespace pp
