#include "ads/AdMobVandrel.h"

#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "state/Keys.h"

namespace pp {

bool AdMobVandrel::ConsentKnown() const {
  const Store& store = *services().store;
  return store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa);
}

void AdMobVandrel::Awake() {
  if (ConsentKnown()) RequestBanner();
}

void AdMobVandrel::OnDestroy() {
  banner = false;  // the banner goes first, then the interstitial
  bannerLoaded_ = false;
  bannerShown_ = false;
  interstitial = false;
  interstitialLoaded_ = false;
}

void AdMobVandrel::RequestAds() { RequestBanner(); }

void AdMobVandrel::showBanner() {
  // A requested banner is on screen once the network fills it; with no network it stays empty.
  if (banner && bannerLoaded_) bannerShown_ = true;
}

void AdMobVandrel::hiddeBanner() {
  if (!banner) return;
  bannerShown_ = false;
}

void AdMobVandrel::showInterstialOnce() {
  if (interstitial && interstitialLoaded_) {
    interstitialLoaded_ = false;  // a shown interstitial is used up
    return;
  }
  RequestInterstitial();
}

void AdMobVandrel::HandleOnAdLoaded() {
  interstitialLoaded_ = true;
  showInterstialOnce();
}

void AdMobVandrel::RequestBanner() {
  banner = true;  // replaces any earlier banner; its load never completes without a network
  bannerLoaded_ = false;
  bannerShown_ = false;
}

void AdMobVandrel::RequestInterstitial() {
  interstitial = true;  // replaces the earlier one; stays unloaded without a network
  interstitialLoaded_ = false;
  ++interstitialRequests_;
}

}  // namespace pp
