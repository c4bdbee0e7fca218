/*
 * Requests, shows and destroys a scene's banner and interstitial, and builds the request that the
 * rewarded videos use too. Awake asks for a banner if both consent keys are stored; RequestAds
 * asks without that test. An interstitial takes two passes through showInterstialOnce: the first
 * requests it, and the loaded notice calls again to show it. The ad pointers are used only while
 * sdk() is non-null, because the ads belong to the SDK.
 */
#include "ads/AdMobVandrel.h"

#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "state/GameSettings.h"
#include "state/Keys.h"

namespace pp {

AdsSdk* AdMobVandrel::sdk() const { return services().ads; }

bool AdMobVandrel::ConsentKnown() const {
  const Store& store = *services().store;
  return store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa);
}

// Reads the store on each call, so an answer changed since the last request is in the next one.
// The component serves only to reach the services.
AdRequest AdMobVandrel::CreateAdRequest(const Component& from) {
  const Services& s = from.services();
  const Store& store = *s.store;
  const std::string rating = store.GetString(keys::kKvMaxAdContentRating);
  const int npa = store.GetInt(keys::kKvNpa);
  AdRequest request;
  request.AddTestDevice(AdRequest::kTestDeviceSimulator);
  request.AddTestDevice(settings::Get(s.settings, settings::kTestDeviceId));
  // The under-age tag wins over npa. Tag 1 with npa 1 sends the rating and the tag; tag 0 with npa
  // 1 sends the rating and npa; with both 0 only the rating goes out.
  if (store.GetInt(keys::kKvTagForUnderAgeOfConsent) == 1) {
    request.AddExtra("max_ad_content_rating", rating);
    request.AddExtra("tag_for_under_age_of_consent", "true");  // never "npa" for a child
  } else {
    request.AddExtra("max_ad_content_rating", rating);
    if (npa == 1) request.AddExtra("npa", "1");
  }
  return request;
}

void AdMobVandrel::Awake() {
  if (ConsentKnown()) RequestBanner();
}

void AdMobVandrel::OnDestroy() {
  if (!sdk()) return;  // the app is closing and the SDK has gone first
  if (banner) banner->Destroy();
  banner = nullptr;
  if (interstitial) interstitial->Destroy();
  interstitial = nullptr;
}

void AdMobVandrel::RequestAds() { RequestBanner(); }

bool AdMobVandrel::bannerShown() const { return banner && sdk() && banner->visible(); }

void AdMobVandrel::showBanner() {
  if (banner && sdk()) banner->Show();
}

void AdMobVandrel::hiddeBanner() {
  if (banner && sdk()) banner->Hide();
}

// A call while an interstitial is still loading goes to the else branch, which destroys that ad
// and starts a new one.
void AdMobVandrel::showInterstialOnce() {
  if (interstitial && sdk() && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
}

void AdMobVandrel::HandleOnAdLoaded() { showInterstialOnce(); }

void AdMobVandrel::RequestBanner() {
  AdsSdk* ads = sdk();
  if (!ads) return;
  // The old banner goes first, so repeated requests leave one banner and not a stack of them.
  if (banner) banner->Destroy();
  banner = ads->CreateBanner(settings::Get(services().settings, settings::kBannerUnitId));
  banner->LoadAd(CreateAdRequest(*this));
}

void AdMobVandrel::RequestInterstitial() {
  AdsSdk* ads = sdk();
  if (!ads) return;
  if (interstitial) interstitial->Destroy();
  interstitial =
      ads->CreateInterstitial(settings::Get(services().settings, settings::kInterstitialUnitId));
  // Set before LoadAd, so that the notice has its handler however soon the ad loads.
  interstitial->OnAdLoaded = [this] { HandleOnAdLoaded(); };  // the ad dies with this component
  interstitial->LoadAd(CreateAdRequest(*this));
  ++interstitialRequests_;
}

}  // namespace pp
