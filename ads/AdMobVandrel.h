// The banner and interstitial advertising of a scene. No advertising network is wired into the game
// yet, so no banner or interstitial ever loads: every request is kept as its handle state only and
// nothing is shown. The operations and the consent rule (nothing before both answers are saved)
// are the ones the scenes call.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class AdMobVandrel : public Component {
 public:
  // Requests the banner again; called once the age gate and consent answers are saved.
  void RequestAds();
  // Shows the banner, if there is one.
  void showBanner();
  // Hides the banner, if there is one.
  void hiddeBanner();
  // Shows the interstitial if one has loaded, otherwise requests one.
  void showInterstialOnce();
  // The network's notice that the interstitial has loaded: shows it.
  void HandleOnAdLoaded();

  void Awake() override;
  void OnDestroy() override;

  bool banner = false;        // a banner view exists in this scene
  bool interstitial = false;  // an interstitial has been requested in this scene

  bool bannerShown() const {
    return bannerShown_;
  }  // the banner is on screen (never, until loaded)
  int interstitialRequests() const { return interstitialRequests_; }  // requests made this scene

 private:
  void RequestBanner();
  void RequestInterstitial();
  bool ConsentKnown() const;

  bool bannerLoaded_ = false;  // no network: never becomes true
  bool bannerShown_ = false;
  bool interstitialLoaded_ = false;  // no network: never becomes true
  int interstitialRequests_ = 0;
};

}  // namespace pp
