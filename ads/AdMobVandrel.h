// The banner and interstitial advertising of a scene. Each scene asks for its own bottom banner
// when created (once both consent answers are saved), and touchdowns ask for an interstitial that
// shows as soon as it has loaded. Every request carries the saved consent answers.
#pragma once

#include "engine/core/Component.h"

namespace pp {

class AdRequest;
class AdsSdk;
class BannerView;
class InterstitialAd;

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
  // The SDK's notice that the interstitial has loaded: shows it.
  void HandleOnAdLoaded();

  void Awake() override;
  void OnDestroy() override;

  BannerView* banner = nullptr;            // the banner of this scene; owned by the SDK
  InterstitialAd* interstitial = nullptr;  // the interstitial requested last in this scene

  // The banner is on screen: it exists, has loaded and is not hidden.
  bool bannerShown() const;
  int interstitialRequests() const { return interstitialRequests_; }  // requests made this scene

  // The request every ad of the game carries: test devices and the saved consent answers.
  static AdRequest CreateAdRequest(const Component& from);

 private:
  void RequestBanner();
  void RequestInterstitial();
  bool ConsentKnown() const;
  AdsSdk* sdk() const;  // null in a scene without the SDK: nothing is requested

  int interstitialRequests_ = 0;
};

}  // namespace pp
