#include "ads/AdMobRewardGameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "landing/Controls.h"
#include "landing/LandingPoint.h"
#include "state/Keys.h"

namespace pp {

bool AdMobRewardGameplay::ConsentKnown() const {
  const Store& store = *services().store;
  return store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa);
}

void AdMobRewardGameplay::Awake() {
  rewardBasedVideo =
      true;  // the one service of the app; its notices reach this component while it lives
  if (GameObject* prize = scene().Find("PrizeWheelButton")) {
    if (auto* image = prize->GetComponent<Image>()) image->SetEnabled(false);
    if (auto* button = prize->GetComponent<Button>()) button->SetEnabled(false);
  }
  if (ConsentKnown()) RequestRewardBasedVideo();
}

void AdMobRewardGameplay::RequestRewardBasedVideo() {
  ++videoRequests_;  // the request carries only the test devices; without a network it never loads
}

void AdMobRewardGameplay::ShowRewardedAd() {
  if (!videoLoaded_) return;
  videoLoaded_ = false;  // a shown video is no longer loaded
}

void AdMobRewardGameplay::HandleRewardBasedVideoRewarded() { rewarded = true; }

void AdMobRewardGameplay::HandleRewardBasedVideoLoaded() {
  videoLoaded_ = true;
  if (GameObject* pad = scene().FindWithTag("cylinder")) {
    if (auto* landing = pad->GetComponent<LandingPoint>()) landing->SetLoadedImage();
  }
}

void AdMobRewardGameplay::Update() {
  if (!rewarded) return;
  if (GameObject* pad = scene().FindWithTag("cylinder")) {
    if (auto* landing = pad->GetComponent<LandingPoint>()) {
      landing->DoubleGold();
      landing->SaveGold();
    }
  }
  if (GameObject* internal = scene().Find("InternalServices")) {
    if (auto* controls = internal->GetComponent<Controls>()) controls->ShowSuccessButtons();
  }
  rewarded = false;
  RequestRewardBasedVideo();
}

}  // namespace pp
