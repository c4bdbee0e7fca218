// The settings the game leaves to its settings file, each with the value used when the file does
// not give one. The file is `settings.ini` in the data folder, or the one named by --settings.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace pp::settings {

struct Setting {
  std::string_view key;
  std::string_view fallback;
};

// The menu.
inline constexpr Setting kStoreAppId{"store_app_id", "com.padpilot.game"};  // the store page's id
inline constexpr Setting kSocialPage{"social_page", "https://www.facebook.com/padpilotgame"};
inline constexpr Setting kProductName{"product_name", "Pad Pilot"};  // the consent dialog's title

// Advertising: the three unit ids and the device that gets test ads.
inline constexpr Setting kBannerUnitId{"ad_banner_unit", "ca-app-pub-3940256099942544/6300978111"};
inline constexpr Setting kInterstitialUnitId{"ad_interstitial_unit",
                                             "ca-app-pub-3940256099942544/1033173712"};
inline constexpr Setting kRewardedUnitId{"ad_rewarded_unit", "ca-app-pub-3940256099942544/5224354917"};
inline constexpr Setting kTestDeviceId{"ad_test_device", "PADPILOT-DESKTOP-TEST-DEVICE"};

// Game services.
inline constexpr Setting kServicesDebug{"services_debug", "0"};  // "1": the services log their calls
inline constexpr Setting kLeaderboardId{"leaderboard_id", "CgkIpadpilot_EAIQAQ"};  // landing points
inline constexpr Setting kAchievementApprentice{"achievement_apprentice", "CgkIpadpilot_EAIQAg"};
inline constexpr Setting kAchievementExpert{"achievement_expert", "CgkIpadpilot_EAIQAw"};
inline constexpr Setting kAchievementMaster{"achievement_master", "CgkIpadpilot_EAIQBA"};
inline constexpr Setting kAchievementIndustrial{"achievement_industrial", "CgkIpadpilot_EAIQBQ"};
inline constexpr Setting kAchievementMountains{"achievement_mountains", "CgkIpadpilot_EAIQBg"};
inline constexpr Setting kAchievementCity{"achievement_city", "CgkIpadpilot_EAIQBw"};
inline constexpr Setting kAchievementIsland{"achievement_island", "CgkIpadpilot_EAIQCA"};

// The setting's value: the file's, or its fallback when the file gives none (or there are no
// settings at all, as in a bare test scene).
std::string Get(const Settings* settings, const Setting& setting);

}  // namespace pp::settings
