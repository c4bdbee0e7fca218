/*
 * Keeps a banner's flags and has the SDK redraw the strip after each change.
 */
#include "sdk/ads/BannerView.h"

#include "sdk/ads/AdsSdk.h"

namespace pp {

BannerView::BannerView(AdsSdk& sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}

void BannerView::LoadAd(const AdRequest& request) {
  sdk_.Record(AdKind::Banner, unitId_, request);
  loaded_ = false;  // a new load replaces what the view showed
  sdk_.Schedule(AdKind::Banner, this);
  // Until the load completes, the strip empties or falls back to another visible banner.
  sdk_.RefreshBanner();
}

void BannerView::Show() {
  hidden_ = false;
  sdk_.RefreshBanner();
}

void BannerView::Hide() {
  hidden_ = true;
  sdk_.RefreshBanner();
}

void BannerView::Destroy() { sdk_.DestroyBanner(this); }

}  // namespace pp
