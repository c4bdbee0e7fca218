// What must hold after every frame of any play, checked from the store, the scene and the ads
// SDK's request log:
// - gold is never negative, and it changes only in a frame where one of three things happened:
//   a claim on a map scene (the pad's touchdown has been handled, the change equals the landing's
//   points — doubled already for the double claim — the leaderboard total grew by the same, and
//   it is the first claim of that landing), an unlock in the menu (exactly one drone flag went
//   from 0 to 1 in that frame and the gold fell by that drone's price), or the prize wheel's prize
//   in the menu (the prize label is shown, reads the change, the change is one of the wheel's
//   sector amounts, and it is the first credit since the label was last hidden);
// - every level, map and drone flag that was ever 1 stays 1;
// - no ad request exists before both consent answers are saved; banner and interstitial requests
//   carry the saved rating and, for a player under the age of consent, the under-age tag and no
//   personalisation extra, otherwise the non-personalised extra exactly when it was chosen
//   (rewarded videos alike); every request names the simulator test device first.
// The first fault found is kept with the frame it happened in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

class Harness;
class Scene;
struct AdLogEntry;

class GameInvariants {
 public:
  explicit GameInvariants(Harness& h);

  void BeforeFrame();              // remembers the state the next frame starts from
  void AfterFrame(int64_t frame);  // checks that frame; keeps the first fault

  bool failed() const { return !fault_.empty(); }
  const std::string& fault() const { return fault_; }  // with the frame it happened in
  int64_t claims() const { return claims_; }
  int64_t unlocks() const { return unlocks_; }
  int64_t prizes() const { return prizes_; }
  int64_t adRequests() const { return adRequests_; }

 private:
  void Fail(int64_t frame, const std::string& what);
  bool ClaimExplains(int delta, int leaderboardDelta);
  bool UnlockExplains(int delta);
  bool PrizeExplains(int delta);
  void CheckFlags(int64_t frame);
  void CheckAds(int64_t frame);
  std::string CheckRequest(const AdLogEntry& e) const;
  void WatchLanding();
  void WatchPrizeLabel();

  Harness& h_;
  std::vector<std::string> flagKeys_;  // every level, map and drone flag
  std::vector<int> flagOne_;           // 1: that flag was seen at 1
  std::vector<int> droneBefore_;       // drone flags 1..7 when the frame started
  int goldBefore_ = 0;
  int leaderboardBefore_ = 0;
  bool landingClaimed_ = false;  // the current landing's points have reached the gold
  bool prizeCredited_ = false;   // the shown prize label has been credited
  std::string fault_;
  int64_t claims_ = 0;
  int64_t unlocks_ = 0;
  int64_t prizes_ = 0;
  int64_t adRequests_ = 0;
};

}  // namespace pp
