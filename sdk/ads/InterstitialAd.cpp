/*
 * Guards the loaded flag and leaves the rest to the SDK.
 */
#include "sdk/ads/InterstitialAd.h"

#include "sdk/ads/AdsSdk.h"

namespace pp {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId)
    : sdk_(sdk), unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
  // A reload gives up the ad that was ready, so Show does nothing meanwhile.
  loaded_ = false;
  sdk_.Record(AdKind::Interstitial, unitId_, request);
  sdk_.Schedule(AdKind::Interstitial, this);
}

void InterstitialAd::Show() {
  if (!loaded_) return;
  sdk_.ShowInterstitial(*this);
}

void InterstitialAd::Destroy() { sdk_.DestroyInterstitial(this); }

}  // namespace pp
