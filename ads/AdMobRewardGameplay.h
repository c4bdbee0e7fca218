// The rewarded video of a map scene: watching one doubles the landing's points before they are
// claimed. No advertising network is wired into the game yet, so no video ever loads:
// GetIsloaded() stays false, ShowRewardedAd() shows nothing and the double claim stays disabled.
// The reward path (next frame after a reward: double, save, leave state) is in place for when one
// is.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pp {

class AdMobRewardGameplay : public Component {
 public:
  // Asks the shared video service for a video.
  void RequestRewardBasedVideo();
  // Shows the loaded video; nothing when none is loaded.
  void ShowRewardedAd();
  // Whether a video is loaded and can be shown.
  bool GetIsloaded() const { return videoLoaded_; }
  // The service's notice that the watched video granted its reward.
  void HandleRewardBasedVideoRewarded();
  // The service's notice that a video has loaded: the double claim becomes usable.
  void HandleRewardBasedVideoLoaded();

  void Awake() override;
  void Update() override;

  bool rewardBasedVideo = false;  // the shared service has been taken
  std::string rewardType;         // not used
  bool rewarded = false;          // a reward waits to be handed out by the next frame

  int videoRequests() const { return videoRequests_; }  // requests made by this component

 private:
  bool ConsentKnown() const;

  bool videoLoaded_ = false;  // no network: never becomes true
  int videoRequests_ = 0;
};

}  // namespace pp
