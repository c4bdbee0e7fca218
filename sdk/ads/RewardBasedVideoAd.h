// The app's one rewarded-video service: loads a video for an ad unit, tells whether one is
// loaded and shows it. A video watched to its end grants the reward; one closed earlier grants
// nothing. Listeners subscribe while they live; notices arrive at the start of a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp {

class AdRequest;
class AdsSdk;

class RewardBasedVideoAd {
 public:
  struct Listener {
    std::function<void()> onLoaded;                                // a video is ready
    std::function<void(const std::string&, double)> onRewarded;    // reward type and amount
    std::function<void()> onClosed;                                // the shown video went away
  };

  explicit RewardBasedVideoAd(AdsSdk& sdk) : sdk_(sdk) {}
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  // Asks the network for a video; ignored while one is loading. A loaded video stays ready
  // meanwhile (a failed refresh keeps it), and the loaded notice follows the new one.
  void LoadAd(const AdRequest& request, const std::string& unitId);
  // Whether a video waits to be shown.
  bool IsLoaded() const { return loaded_; }
  // Shows the loaded video over the game; nothing when none is loaded.
  void Show();

  // Adds a listener; the returned id (never 0) removes it.
  int Subscribe(Listener listener);
  // Removes a listener; unknown ids are ignored.
  void Unsubscribe(int id);

  bool loading() const { return loading_; }
  const std::string& rewardType() const { return rewardType_; }
  double rewardAmount() const { return rewardAmount_; }

 private:
  friend class AdsSdk;
  struct Entry {
    int id;
    Listener listener;
  };
  template <class Pick, class... Args>
  void Notify(Pick pick, Args... args);
  void NotifyLoaded();
  void NotifyFailed();
  void NotifyRewarded();
  void NotifyClosed();

  AdsSdk& sdk_;
  std::vector<Entry> listeners_;
  std::vector<int> ids_;  // reused by every notice
  int nextId_ = 1;
  bool loading_ = false;
  bool loaded_ = false;
  std::string rewardType_ = "coins";
  double rewardAmount_ = 1.0;
};

}  // namespace pp
