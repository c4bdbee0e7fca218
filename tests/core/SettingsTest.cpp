#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
  EXPECT_TRUE(s.LoadFile((dir / "absent.ini").string(), &error));
  EXPECT_TRUE(error.empty());
  const auto path = dir / "settings.ini";
  std::ofstream(path) << "social_page = https://example.org/p\n";
  EXPECT_TRUE(s.LoadFile(path.string(), &error));
  EXPECT_EQ(settings::Get(&s, settings::kSocialPage), "https://example.org/p");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
