// The rewarded video of the menu: a watched video opens the prize wheel. The prize button is usable
// only while a video is loaded; a reward disables it, and the next frame opens the wheel and asks
// for the next video. A video closed before its reward is used up all the same: the button goes
// dead-looking and the next video is asked for at once.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pp {

class RewardBasedVideoAd;

class AdMobReward : public Component {
 public:
  // Asks the shared video service for a video for the rewarded unit.
  void RequestRewardBasedVideo();
  // Shows the loaded video; with none loaded, the service-not-available message.
  void ShowRewardedAd();
  // The service's notice that the watched video granted its reward.
  void HandleRewardBasedVideoRewarded();
  // The service's notice that a video has loaded: the prize button becomes usable.
  void HandleRewardBasedVideoLoaded();
  // The service's notice that the shown video went away, with or without its reward.
  void HandleRewardBasedVideoClosed();

  void Awake() override;
  // The prize button is usable exactly while a video is loaded, whatever was built after Awake.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the app's one video service
  std::string rewardType;                          // not used
  bool rewarded = false;  // a reward waits to be handed out by the next frame

 private:
  int subscription_ = 0;        // this component's hold on the service's notices (0: none)
  bool shownRewarded_ = false;  // the video on show has granted its reward
};

}  // namespace pp
