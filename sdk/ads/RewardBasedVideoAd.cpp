#include "sdk/ads/RewardBasedVideoAd.h"

#include <algorithm>

#include "sdk/ads/AdsSdk.h"

namespace pp {

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  sdk_.Record(AdKind::RewardedVideo, unitId, request);
  if (loading_) return;  // one load at a time; a loaded video stays ready while it refreshes
  loading_ = true;
  sdk_.Schedule(AdKind::RewardedVideo, this);
}

void RewardBasedVideoAd::Show() {
  if (!loaded_) return;
  loaded_ = false;  // a shown video is no longer loaded
  sdk_.ShowVideo();
}

int RewardBasedVideoAd::Subscribe(Listener listener) {
  const int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void RewardBasedVideoAd::Unsubscribe(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

// Listeners may unsubscribe (or subscribe) from within a notice: each is looked up by id again,
// and the call runs on a copy so that removing its own entry is safe.
template <class Pick, class... Args>
void RewardBasedVideoAd::Notify(Pick pick, Args... args) {
  ids_.clear();
  for (const Entry& e : listeners_) ids_.push_back(e.id);
  for (int id : ids_) {
    for (const Entry& e : listeners_) {
      if (e.id != id) continue;
      auto call = pick(e.listener);
      if (call) call(args...);
      break;
    }
  }
}

void RewardBasedVideoAd::NotifyLoaded() {
  loading_ = false;
  loaded_ = true;
  Notify([](const Listener& l) { return l.onLoaded; });
}

void RewardBasedVideoAd::NotifyFailed() { loading_ = false; }  // a loaded video stays ready

void RewardBasedVideoAd::NotifyRewarded() {
  Notify([](const Listener& l) { return l.onRewarded; }, rewardType_, rewardAmount_);
}

void RewardBasedVideoAd::NotifyClosed() {
  Notify([](const Listener& l) { return l.onClosed; });
}

}  // namespace pp
