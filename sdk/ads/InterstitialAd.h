// A full-screen ad shown between two moments of play, owned by the SDK. It loads once; shown, it
// is used up. The player closes it with its close button, which appears after at most five
// seconds. Destroy drops a pending load and closes it if shown.
#pragma once

#include <functional>
#include <string>

namespace pp {

class AdRequest;
class AdsSdk;

class InterstitialAd {
 public:
  InterstitialAd(AdsSdk& sdk, std::string unitId);  // made by AdsSdk::CreateInterstitial
  ~InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // Asks the network for the ad; OnAdLoaded or OnAdFailedToLoad follows at a frame's start.
  void LoadAd(const AdRequest& request);
  // Whether a loaded ad waits to be shown.
  bool IsLoaded() const { return loaded_; }
  // Shows the loaded ad over the game; nothing when none is loaded.
  void Show();
  // Removes the ad for good; the handle is invalid afterwards.
  void Destroy();

  std::function<void()> OnAdLoaded;        // the load completed
  std::function<void()> OnAdFailedToLoad;  // the load failed; nothing is shown
  std::function<void()> OnAdClosed;        // the player closed the shown ad

  const std::string& unitId() const { return unitId_; }

 private:
  friend class AdsSdk;
  AdsSdk& sdk_;
  std::string unitId_;
  bool loaded_ = false;
};

}  // namespace pp
