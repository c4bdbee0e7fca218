/*
 * Ties the shared rewarded-video service to the menu's prize button. Awake turns the button off,
 * subscribes to three notices and asks for a video if both consent keys are stored. A loaded
 * notice turns the button on; a reward notice only sets flags, and the next Update opens the wheel
 * and asks for another video. The close notice uses shownRewarded_ to tell a paid video from an
 * abandoned one, so that just one of the two paths makes the next request.
 */
#include "ads/AdMobReward.h"

#include "ads/AdMobVandrel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/ControlButtons.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdsSdk.h"
#include "state/GameSettings.h"
#include "state/Keys.h"

namespace pp {

namespace {

void SetPrizeButton(const Scene& scene, bool on) {
  GameObject* prize = scene.Find("PrizeWheelButton");
  if (!prize) return;
  if (auto* image = prize->GetComponent<Image>()) image->SetEnabled(on);  // the image first
  if (auto* button = prize->GetComponent<Button>()) button->SetEnabled(on);
}

ControlButtons* ButtonsOn(const Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  return o ? o->GetComponent<ControlButtons>() : nullptr;
}

}  // namespace

void AdMobReward::Awake() {
  if (AdsSdk* ads = services().ads) {
    rewardBasedVideo = &ads->rewardBasedVideo();
    RewardBasedVideoAd::Listener listener;
    listener.onRewarded = [this](const std::string&, double) { HandleRewardBasedVideoRewarded(); };
    listener.onLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    listener.onClosed = [this] { HandleRewardBasedVideoClosed(); };
    // The three lambdas capture this, so the subscription has to end before the component does;
    // OnDestroy ends it with the number kept here.
    subscription_ = rewardBasedVideo->Subscribe(std::move(listener));
  }
  SetPrizeButton(scene(), false);
  const Store& store = *services().store;
  // Tests that the answers exist, not what they are: a stored npa of 0 counts as answered.
  if (store.HasKey(keys::kKvMaxAdContentRating) && store.HasKey(keys::kKvNpa)) {
    RequestRewardBasedVideo();
  }
}

void AdMobReward::Start() {
  // A video loaded before Awake subscribed has sent its notice already, so the button's state is
  // read from the service. With a reward waiting, the button stays off.
  if (!rewarded) SetPrizeButton(scene(), services().ads && rewardBasedVideo && rewardBasedVideo->IsLoaded());
}

void AdMobReward::OnDestroy() {
  if (services().ads && rewardBasedVideo) rewardBasedVideo->Unsubscribe(subscription_);
  subscription_ = 0;
}

void AdMobReward::RequestRewardBasedVideo() {
  if (!services().ads || !rewardBasedVideo) return;
  rewardBasedVideo->LoadAd(AdMobVandrel::CreateAdRequest(*this),
                           settings::Get(services().settings, settings::kRewardedUnitId));
}

void AdMobReward::ShowRewardedAd() {
  if (services().ads && rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    // Cleared before Show, so a reward left from an earlier video cannot make this one's closing
    // look paid.
    shownRewarded_ = false;
    rewardBasedVideo->Show();
  } else if (ControlButtons* quit = ButtonsOn(scene(), "QuitButton")) {
    quit->ShowServiceIsNotAvailable();
  }
}

void AdMobReward::HandleRewardBasedVideoRewarded() {
  rewarded = true;
  shownRewarded_ = true;
  SetPrizeButton(scene(), false);
}

void AdMobReward::HandleRewardBasedVideoLoaded() { SetPrizeButton(scene(), true); }

void AdMobReward::HandleRewardBasedVideoClosed() {
  const bool paid = shownRewarded_;
  shownRewarded_ = false;
  if (paid) return;                // the reward's own update asks for the next video
  SetPrizeButton(scene(), false);  // no video until the next one loads
  RequestRewardBasedVideo();
}

void AdMobReward::Update() {
  if (!rewarded) return;
  if (ControlButtons* prize = ButtonsOn(scene(), "PrizeWheelButton")) prize->ShowWheelDialog();
  // Cleared even when the prize button was not found, so one reward gives one attempt at the
  // dialog and one request.
  rewarded = false;
  RequestRewardBasedVideo();
}

}  // namespace pp
