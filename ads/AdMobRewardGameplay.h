// The rewarded video of a map scene: watching one doubles the landing's points before they are
// claimed. The app's one video service keeps a video loaded across scenes, so one loaded in the
// menu serves the next landing. The reward is handed out by the next frame's update. A video
// closed before its reward is used up all the same: the double claim shows its disabled picture
// and the next video is asked for at once.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pp {

class LandingPoint;
class RewardBasedVideoAd;

class AdMobRewardGameplay : public Component {
 public:
  // Asks the shared video service for a video for the rewarded unit.
  void RequestRewardBasedVideo();
  // Shows the loaded video; nothing when none is loaded.
  void ShowRewardedAd();
  // Whether the service has a video loaded and ready to show.
  bool GetIsloaded() const;
  // The service's notice that the watched video granted its reward.
  void HandleRewardBasedVideoRewarded();
  // The service's notice that a video has loaded: the double claim becomes usable.
  void HandleRewardBasedVideoLoaded();
  // The service's notice that the shown video went away, with or without its reward.
  void HandleRewardBasedVideoClosed();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the app's one video service
  std::string rewardType;                          // not used
  bool rewarded = false;  // a reward waits to be handed out by the next frame

  int videoRequests() const { return videoRequests_; }  // requests made by this component

 private:
  bool ConsentKnown() const;
  RewardBasedVideoAd* service() const;  // null once the SDK has gone (or in a bare scene)
  LandingPoint* Pad() const;            // the pad's, on the object tagged "cylinder"

  int subscription_ = 0;  // this component's hold on the service's notices (0: none)
  int videoRequests_ = 0;
  bool shownRewarded_ = false;  // the video on show has granted its reward
};

}  // namespace pp
