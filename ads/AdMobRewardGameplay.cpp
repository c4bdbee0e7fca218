/*
 * Carries the shared rewarded video through a map scene and pays its reward on the landing pad.
 * The service's notices change the pad's picture or set flags; Update does the paying on the next
 * frame, then asks for another video. Calls to the service after Awake go through service(), which
 * gives null when the SDK is absent, so requests and shows then do nothing.
 */
#include "ads/AdMobRewardGameplay.h"

#include "ads/AdMobVandrel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "landing/Controls.h"
#include "landing/LandingPoint.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdsSdk.h"
#include "state/GameSettings.h"
#include "state/Keys.h"

namespace pp {

bool AdMobRewardGameplay::ConsentKnown() const {
  const Store& store = *services().store;
  return store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa);
}

// The pointer saved in Awake refers to an object of the SDK, so services().ads is looked at anew
// on each call before the pointer is handed out.
RewardBasedVideoAd* AdMobRewardGameplay::service() const {
  return services().ads ? rewardBasedVideo : nullptr;
}

void AdMobRewardGameplay::Awake() {
  if (AdsSdk* ads = services().ads) {
    rewardBasedVideo = &ads->rewardBasedVideo();
    RewardBasedVideoAd::Listener listener;
    listener.onRewarded = [this](const std::string&, double) { HandleRewardBasedVideoRewarded(); };
    listener.onLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    listener.onClosed = [this] { HandleRewardBasedVideoClosed(); };
    subscription_ = rewardBasedVideo->Subscribe(std::move(listener));
  }
  if (GameObject* prize = scene().Find("PrizeWheelButton")) {
    if (auto* image = prize->GetComponent<Image>()) image->SetEnabled(false);
    if (auto* button = prize->GetComponent<Button>()) button->SetEnabled(false);
  }
  if (ConsentKnown()) RequestRewardBasedVideo();
}

void AdMobRewardGameplay::OnDestroy() {
  if (RewardBasedVideoAd* video = service()) video->Unsubscribe(subscription_);
  subscription_ = 0;
}

void AdMobRewardGameplay::RequestRewardBasedVideo() {
  RewardBasedVideoAd* video = service();
  if (!video) return;
  // Counts requests handed to the service, whether or not a video then loads; a call without a
  // service is not counted.
  ++videoRequests_;
  video->LoadAd(AdMobVandrel::CreateAdRequest(*this),
                settings::Get(services().settings, settings::kRewardedUnitId));
}

bool AdMobRewardGameplay::GetIsloaded() const {
  const RewardBasedVideoAd* video = service();
  return video && video->IsLoaded();
}

void AdMobRewardGameplay::ShowRewardedAd() {
  if (!GetIsloaded()) return;
  shownRewarded_ = false;
  // Needs no null check: GetIsloaded just returned true, which it does only with a service
  // present.
  service()->Show();
}

LandingPoint* AdMobRewardGameplay::Pad() const {
  GameObject* pad = scene().FindWithTag("cylinder");
  return pad ? pad->GetComponent<LandingPoint>() : nullptr;
}

void AdMobRewardGameplay::HandleRewardBasedVideoRewarded() {
  // The two flags end at different moments: rewarded lasts until Update has paid, shownRewarded_
  // until the video closes. One flag could not serve both, as either event may come first.
  rewarded = true;
  shownRewarded_ = true;
}

void AdMobRewardGameplay::HandleRewardBasedVideoLoaded() {
  if (LandingPoint* landing = Pad()) landing->SetLoadedImage();
}

void AdMobRewardGameplay::HandleRewardBasedVideoClosed() {
  const bool paid = shownRewarded_;
  shownRewarded_ = false;
  if (paid) return;  // the reward's own update asks for the next video
  // Reached only for a video closed without a reward. The picture changes before the request, so a
  // loaded notice that follows can set it back.
  if (LandingPoint* landing = Pad()) landing->SetUnLoadedImage();  // dead until the next loads
  if (ConsentKnown()) RequestRewardBasedVideo();
}

void AdMobRewardGameplay::Update() {
  if (!rewarded) return;
  if (LandingPoint* landing = Pad()) {
    // The doubling comes before the save; swapped, the save would run on the points as they were.
    landing->DoubleGold();
    landing->SaveGold();
  }
  if (GameObject* internal = scene().Find("InternalServices")) {
    if (auto* controls = internal->GetComponent<Controls>()) controls->ShowSuccessButtons();
  }
  // A missing pad or missing controls skips only its own step; the flag is still cleared, so the
  // reward is not paid again next frame.
  rewarded = false;
  RequestRewardBasedVideo();
}

}  // namespace pp
