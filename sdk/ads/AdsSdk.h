// A stand-in for the mobile advertising SDK that serves offline test ads. Each load completes
// after a set latency on the engine's game clock, or fails at a set rate; every notification
// reaches the game at the start of a frame, on the main thread. Shown ads are drawn over the
// game by its overlay, which takes the frame's touches and back key while a full-screen ad is
// open. Every request is kept in a log.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/RewardBasedVideoAd.h"

namespace pp {

class AdRequest;
class BannerView;
class InterstitialAd;

enum class AdKind { Banner, Interstitial, RewardedVideo };

// One ad request as the network received it.
struct AdLogEntry {
  AdKind kind;
  std::string unitId;
  std::vector<std::string> testDevices;
  std::vector<std::pair<std::string, std::string>> extras;
  float time;  // game clock when it was made
};

class AdsSdk final : public EngineSystem {
 public:
  struct Options {
    float loadSeconds = 1.0f;   // 0: a load completes at the start of the next frame
    float failRate = 0.0f;      // share of loads that fail, 0 to 1
    uint32_t seed = 1;          // the failures' own generator: the game's stays untouched
    float videoSeconds = 15.0f;            // a rewarded video's length
    float interstitialCloseSeconds = 5.0f; // the close button's delay, at most 5
    int64_t showVideoAtFrame = -1;  // development: show the loaded video at that frame, for a look
  };

  AdsSdk(Engine& engine, Options options);
  ~AdsSdk() override;  // touches nothing of the engine: it may go before or after it
  // (Scenes that outlive it must stop using their handles: main clears services().ads first.)
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // A new bottom banner of the standard size for the unit, owned here until its Destroy.
  BannerView* CreateBanner(const std::string& unitId);
  // A new interstitial for the unit, owned here until its Destroy.
  InterstitialAd* CreateInterstitial(const std::string& unitId);
  // The app's one rewarded-video service.
  RewardBasedVideoAd& rewardBasedVideo() { return video_; }

  // Completes due loads, runs the open ad's countdown and close button, takes its touches.
  void DeliverNotifications() override;

  const std::vector<AdLogEntry>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::string FormatLog() const;  // one line per request, as --ads-log prints it
  static const char* KindName(AdKind kind);

  enum class Showing { None, Interstitial, RewardedVideo };
  Showing showing() const { return showing_; }
  bool bannerOnScreen() const { return overlay_.bannerShown(); }
  AdOverlay& overlay() { return overlay_; }
  Scene& overlayScene() { return overlay_.scene(); }  // for the renderer
  const Options& options() const { return options_; }
  void SetOptions(Options options);  // latency and failures of later loads, later ads' timing
  int bannerCount() const { return static_cast<int>(banners_.size()); }  // not yet destroyed
  int interstitialCount() const { return static_cast<int>(interstitials_.size()); }
  int interstitialsShown() const { return interstitialsShown_; }
  int videosShown() const { return videosShown_; }

 private:
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardBasedVideoAd;

  struct Pending {
    AdKind kind;
    const void* target;  // the banner or interstitial; the video service for videos
    float due;
    bool fails;
  };

  float Now() const;
  void Record(AdKind kind, const std::string& unitId, const AdRequest& request);
  void Schedule(AdKind kind, const void* target);  // the load completes or fails when due
  void Forget(const void* target);  // a banner or interstitial is being destroyed
  void DestroyBanner(BannerView* banner);
  void DestroyInterstitial(InterstitialAd* ad);
  void ShowInterstitial(InterstitialAd& ad);
  void ShowVideo();
  void ClosePage();
  void UpdatePage();
  void RefreshBanner();
  void Complete(const Pending& p);

  Engine& engine_;
  Options options_;
  std::mt19937 rng_;
  RewardBasedVideoAd video_;
  AdOverlay overlay_;
  std::vector<AdLogEntry> log_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // reused each frame
  std::vector<std::unique_ptr<BannerView>> banners_;  // creation order
  std::vector<std::unique_ptr<InterstitialAd>> interstitials_;
  Showing showing_ = Showing::None;
  InterstitialAd* shownInterstitial_ = nullptr;
  float shownAt_ = 0;
  bool rewardGranted_ = false;
  int64_t frames_ = 0;  // notices delivered so far, one per frame
  int interstitialsShown_ = 0;
  int videosShown_ = 0;
};

}  // namespace pp
