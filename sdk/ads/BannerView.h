// A banner of the standard size (320 x 50) at the bottom of the screen, owned by the SDK. It
// appears once its ad has loaded unless hidden; Destroy removes it and drops a pending load.
#pragma once

#include <string>

namespace pp {

class AdRequest;
class AdsSdk;

class BannerView {
 public:
  static constexpr int kWidth = 320;  // the standard banner, in density-independent pixels
  static constexpr int kHeight = 50;

  BannerView(AdsSdk& sdk, std::string unitId);  // made by AdsSdk::CreateBanner
  ~BannerView() = default;
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Asks the network for a banner ad; it appears when it arrives (unless hidden).
  void LoadAd(const AdRequest& request);
  // Shows the banner again after Hide.
  void Show();
  // Takes the banner off the screen; a later load stays hidden too.
  void Hide();
  // Removes the banner for good; the handle is invalid afterwards.
  void Destroy();

  const std::string& unitId() const { return unitId_; }
  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  bool visible() const { return loaded_ && !hidden_; }  // on screen now

 private:
  friend class AdsSdk;
  AdsSdk& sdk_;
  std::string unitId_;
  bool loaded_ = false;
  bool hidden_ = false;
};

}  // namespace pp
