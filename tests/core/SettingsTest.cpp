#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "state/GameSettings.h"

namespace pp {
namespace {

TEST(SettingsTest, ReadsKeyValueLinesAndKeepsDefaultsForTheRest) {
  Settings s;
  std::string error;
  EXPECT_TRUE(s.LoadText("# a comment\n\n store_app_id = com.example.x \r\nproduct_name=Drone = Fun\n",
                         "test", &error));
  EXPECT_EQ(settings::Get(&s, settings::kStoreAppId), "com.example.x");
  EXPECT_EQ(settings::Get(&s, settings::kProductName), "Drone = Fun");  // the first '=' splits
  EXPECT_EQ(settings::Get(&s, settings::kSocialPage), settings::kSocialPage.fallback);
  EXPECT_EQ(settings::Get(nullptr, settings::kProductName), "Pad Pilot");
}

TEST(SettingsTest, AMalformedLineIsNamedAndSkipped) {
  Settings s;
  std::string error;
  EXPECT_FALSE(s.LoadText("product_name = A\nno equals sign\n= no key\nad_test_device = B\n", "game.ini",
                          &error));
  EXPECT_EQ(error, "game.ini:2: expected \"key = value\", skipped");  // the first one is named
  EXPECT_EQ(s.Get("product_name", ""), "A");
  EXPECT_EQ(s.Get("ad_test_device", ""), "B");  // lines after a bad one still count
  EXPECT_FALSE(s.Has("no equals sign"));
}

TEST(SettingsTest, AMissingFileIsNoErrorAndAFileIsRead) {
  Settings s;
  std::string error;
  const auto dir = std::filesystem::temp_directory_path() / "padpilot-settings-test";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(s.LoadFile((dir / "absent.ini").string(), &error), Settings::FileLoad::Read);
  EXPECT_TRUE(error.empty());
  const auto path = dir / "settings.ini";
  std::ofstream(path) << "social_page = https://example.org/p\n";
  EXPECT_EQ(s.LoadFile(path.string(), &error), Settings::FileLoad::Read);
  EXPECT_EQ(settings::Get(&s, settings::kSocialPage), "https://example.org/p");
  std::filesystem::remove_all(dir);
}

// What is not a settings file is refused whole and at once, with one line naming it: a FIFO would
// block the start, a device never ends, a folder or an unreadable file has no lines to give.
TEST(SettingsTest, WhatIsNotARegularFileOfASensibleSizeIsRefusedAtOnce) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("padpilot-settings-refused-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it to read would wait for ever
  const std::string large = (dir / "large.ini").string();
  std::ofstream(large) << std::string(Settings::kMaxFileBytes, '#') << "\nproduct_name = X\n";
  const std::string locked = (dir / "locked.ini").string();
  std::ofstream(locked) << "product_name = X\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const bool lockedIsUnreadable = access(locked.c_str(), R_OK) != 0;  // root reads anything
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {fifo, "named pipe (FIFO)"},
      {"/dev/zero", "a device"},
      {dir.string(), "a folder"},
      {large, "larger than the 1 MiB"},
      {locked, "unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.path == locked && !lockedIsUnreadable) continue;
    Settings s;
    std::string error;
    EXPECT_EQ(s.LoadFile(c.path, &error), Settings::FileLoad::Refused);
    EXPECT_NE(error.find("'" + c.path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(s.Has("product_name"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
