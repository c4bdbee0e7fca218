/*
 * Simulates ad loads and full-screen ads on the game clock. Schedule queues a load with its due
 * time and its outcome already drawn; on each frame DeliverNotifications first serves the open
 * page, then moves due loads from pending_ to due_ and hands them to Complete, which updates the
 * target and runs the game's callbacks. Those callbacks may create, show or destroy ads midway, so
 * Forget has to clear the raw pointers in pending_, due_ and shownInterstitial_ before an ad is
 * freed. Interstitials and videos share one page, guarded by showing_.
 */
#include "sdk/ads/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"

namespace pp {

namespace {

constexpr float kMaxInterstitialCloseSeconds = 5.0f;  // the player can always leave by then

}  // namespace

AdsSdk::AdsSdk(Engine& engine, Options options)
    : engine_(engine), rng_(options.seed), video_(*this), overlay_(engine.services()) {
  SetOptions(options);
  overlay_.onClose = [this] { ClosePage(); };
}

// Loads already queued keep their due time and outcome, while an open page's countdown reads the
// new lengths. A new seed changes nothing here, since rng_ is seeded only in the constructor.
void AdsSdk::SetOptions(Options options) {
  options_ = options;
  options_.loadSeconds = std::max(0.0f, options_.loadSeconds);
  options_.failRate = std::clamp(options_.failRate, 0.0f, 1.0f);
  options_.videoSeconds = std::max(0.0f, options_.videoSeconds);
  // A delay of 8 becomes 5, and -1 becomes 0.
  options_.interstitialCloseSeconds =
      std::clamp(options_.interstitialCloseSeconds, 0.0f, kMaxInterstitialCloseSeconds);
}

AdsSdk::~AdsSdk() = default;

float AdsSdk::Now() const { return engine_.time().time(); }

BannerView* AdsSdk::CreateBanner(const std::string& unitId) {
  // Held by pointer, so the handle returned here and the targets in pending_ stay valid when the
  // vector grows.
  banners_.push_back(std::make_unique<BannerView>(*this, unitId));
  return banners_.back().get();
}

InterstitialAd* AdsSdk::CreateInterstitial(const std::string& unitId) {
  interstitials_.push_back(std::make_unique<InterstitialAd>(*this, unitId));
  return interstitials_.back().get();
}

void AdsSdk::DestroyBanner(BannerView* banner) {
  Forget(banner);
  auto it = std::find_if(banners_.begin(), banners_.end(),
                         [banner](const auto& b) { return b.get() == banner; });
  if (it == banners_.end()) return;
  std::unique_ptr<BannerView> gone = std::move(*it);  // freed once the list is consistent
  banners_.erase(it);
  // Runs after the erase, so an older visible banner can take over the strip.
  RefreshBanner();
}

void AdsSdk::DestroyInterstitial(InterstitialAd* ad) {
  Forget(ad);
  auto it = std::find_if(interstitials_.begin(), interstitials_.end(),
                         [ad](const auto& a) { return a.get() == ad; });
  if (it == interstitials_.end()) return;
  std::unique_ptr<InterstitialAd> gone = std::move(*it);
  interstitials_.erase(it);
}

void AdsSdk::Record(AdKind kind, const std::string& unitId, const AdRequest& request) {
  log_.push_back({kind, unitId, request.testDevices(), request.extras(), Now()});
}

void AdsSdk::Schedule(AdKind kind, const void* target) {
  // The outcome is fixed now, not when the load is due. At a rate of 0 the test stops early and
  // draws nothing from rng_.
  const bool fails = options_.failRate > 0 &&
                     std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < options_.failRate;
  pending_.push_back({kind, target, Now() + options_.loadSeconds, fails});
}

void AdsSdk::Forget(const void* target) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [target](const Pending& p) { return p.target == target; }),
                 pending_.end());
  // Entries here are blanked, not erased, because DeliverNotifications may be looping over due_ by
  // index.
  for (Pending& p : due_) {
    if (p.target == target) p.target = nullptr;  // being delivered this frame: skipped
  }
  if (shownInterstitial_ == target) {  // destroyed while on screen: the page goes with it
    // OnAdClosed does not run on this path; only ClosePage calls it.
    shownInterstitial_ = nullptr;
    showing_ = Showing::None;
    overlay_.ClosePage();
  }
}

void AdsSdk::RefreshBanner() {
  const BannerView* shown = nullptr;  // the newest visible banner is the one on screen
  // There is no early exit, so the last visible banner in creation order wins: with A and B
  // visible B is shown, and hiding B brings A back.
  for (const auto& b : banners_) {
    if (b->visible()) shown = b.get();
  }
  overlay_.SetBanner(shown != nullptr, shown ? shown->unitId() : std::string_view());
}

void AdsSdk::ShowInterstitial(InterstitialAd& ad) {
  // Returns before the ad is touched, so a refused interstitial stays loaded for another try.
  if (showing_ != Showing::None) return;  // one full-screen ad at a time
  ad.loaded_ = false;                     // shown, it is used up
  shownInterstitial_ = &ad;
  showing_ = Showing::Interstitial;
  // Must be set before UpdatePage, which measures the elapsed time from it.
  shownAt_ = Now();
  ++interstitialsShown_;
  overlay_.OpenPage("Test Ad", "Interstitial  \xC2\xB7  " + ad.unitId());
  UpdatePage();
}

void AdsSdk::ShowVideo() {
  if (showing_ != Showing::None) return;
  showing_ = Showing::RewardedVideo;
  shownAt_ = Now();
  rewardGranted_ = false;
  ++videosShown_;
  overlay_.OpenPage("Test Video", "Watch to the end for your reward");
  overlay_.SetCloseShown(true);  // a video can always be left, for nothing
  UpdatePage();
}

// The close button and the back key both end here, so the interstitial's delay holds for either.
void AdsSdk::ClosePage() {
  const Showing was = showing_;
  InterstitialAd* ad = shownInterstitial_;
  if (was == Showing::Interstitial && !overlay_.closeShown()) return;  // not yet closable
  // The state is cleared before any callback runs, so a callback can open the next ad straight
  // away.
  showing_ = Showing::None;
  shownInterstitial_ = nullptr;
  overlay_.ClosePage();
  if (was == Showing::Interstitial && ad && ad->OnAdClosed) {
    // Runs from a copy, since the callback may destroy the ad that holds the original.
    auto call = ad->OnAdClosed;
    call();
  } else if (was == Showing::RewardedVideo) {
    video_.NotifyClosed();
  }
}

void AdsSdk::UpdatePage() {
  const float elapsed = Now() - shownAt_;
  char line[64];
  if (showing_ == Showing::Interstitial) {
    const float left = options_.interstitialCloseSeconds - elapsed;
    if (left > 0) {
      // Rounded up, so the count never shows 0: with a delay of 5 and 1.2 seconds elapsed, 3.8 are
      // left and the line reads 4.
      std::snprintf(line, sizeof line, "Close in %d s", static_cast<int>(std::ceil(left)));
      overlay_.SetCountdown(line);
    } else {
      overlay_.SetCountdown("");
      overlay_.SetCloseShown(true);
    }
  } else if (showing_ == Showing::RewardedVideo) {
    const float left = options_.videoSeconds - elapsed;
    if (left > 0) {
      std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(left)));
      overlay_.SetCountdown(line);
    } else if (!rewardGranted_) {
      // Set before the notice and reset by ShowVideo, so one showing rewards once, however long
      // the page then stays open.
      rewardGranted_ = true;  // watched to the end
      overlay_.SetCountdown("Reward granted");
      video_.NotifyRewarded();
    }
  }
}

void AdsSdk::Complete(const Pending& p) {
  switch (p.kind) {
    case AdKind::Banner: {
      // kind is the only record of the target's real type, so Schedule must be given a matching
      // pair.
      auto* banner = static_cast<BannerView*>(const_cast<void*>(p.target));
      banner->loaded_ = !p.fails;
      RefreshBanner();
      break;
    }
    case AdKind::Interstitial: {
      auto* ad = static_cast<InterstitialAd*>(const_cast<void*>(p.target));
      // Updated before the callback, so OnAdLoaded can call Show at once.
      ad->loaded_ = !p.fails;
      auto call = p.fails ? ad->OnAdFailedToLoad : ad->OnAdLoaded;  // may destroy the ad
      if (call) call();
      break;
    }
    case AdKind::RewardedVideo:
      if (p.fails) {
        video_.NotifyFailed();
      } else {
        video_.NotifyLoaded();
      }
      break;
  }
}

void AdsSdk::DeliverNotifications() {
  Input& input = engine_.input();
  // frames_ starts at 0, so the default of -1 never matches.
  if (frames_++ == options_.showVideoAtFrame) video_.Show();  // nothing when none has loaded
  if (showing_ != Showing::None) {
    UpdatePage();
    overlay_.RunPointerEvents();  // the close button
    // showing_ is tested again because the close button may have closed the page a moment ago.
    if (input.backPressed() && showing_ != Showing::None) ClosePage();
    // Also reached when the page has just closed, so the press that closed it does not act on the
    // game.
    input.Claim();  // the game sees neither the touches nor the back key of this frame
  }

  const float now = Now();
  due_.clear();
  // Due loads are set apart first, so a load requested by a callback waits for the next frame even
  // with a latency of 0.
  for (const Pending& p : pending_) {
    if (p.due <= now) due_.push_back(p);
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [now](const Pending& p) { return p.due <= now; }),
                 pending_.end());
  // A notice may destroy or create ads: Forget blanks destroyed targets in due_ as well.
  for (size_t i = 0; i < due_.size(); ++i) {
    // Read at its turn, so a target blanked by an earlier callback is seen as null and skipped.
    const Pending p = due_[i];
    if (p.target) Complete(p);
  }
  due_.clear();
}

// A line looks like "1.500 banner unit devices=A,B extras=k=v"; empty lists leave nothing after
// their equals sign.
std::string AdsSdk::FormatLog() const {
  std::string out;
  for (const AdLogEntry& e : log_) {
    char head[64];
    std::snprintf(head, sizeof head, "%.3f %s ", static_cast<double>(e.time), KindName(e.kind));
    out += head;
    out += e.unitId;
    out += " devices=";
    for (size_t i = 0; i < e.testDevices.size(); ++i) {
      if (i) out += ',';
      out += e.testDevices[i];
    }
    out += " extras=";
    for (size_t i = 0; i < e.extras.size(); ++i) {
      if (i) out += ',';
      out += e.extras[i].first + '=' + e.extras[i].second;
    }
    out += '\n';
  }
  return out;
}

const char* AdsSdk::KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded_video";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace pp
