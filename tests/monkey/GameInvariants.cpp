/*
 * Judges one frame at a time by comparing the store as it stood before the frame with the store
 * after it, so the two public calls must bracket exactly one frame. A gold change is offered to
 * the claim, unlock and prize rules in turn. The claim and prize rules set a mark so that one
 * event cannot explain a second change, and the Watch methods clear it once the event is over.
 * Flags and ad requests are checked after the gold.
 */
#include "tests/monkey/GameInvariants.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "hangar/PrizeWheel.h"
#include "landing/LandingPoint.h"
#include "sdk/ads/AdsSdk.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {

namespace {

constexpr int kDrones = 7;
constexpr int kMenuScene = 0;

LandingPoint* PadOf(Scene& scene) {
  GameObject* pad = scene.FindWithTag("cylinder");
  return pad ? pad->GetComponent<LandingPoint>() : nullptr;
}

Text* PrizeLabel(Scene& scene) {
  GameObject* o = scene.Find("PrizeText");
  return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

GameInvariants::GameInvariants(Harness& h) : h_(h) {
  for (Map map : kAllMaps) {
    flagKeys_.push_back(keys::MapUnlocked(map));
    for (int level = 1; level <= kLevelCount; ++level)
      flagKeys_.push_back(keys::LevelUnlocked(map, level));
  }
  for (int n = 1; n <= kDrones; ++n) flagKeys_.push_back(keys::DroneUnlocked(n));
  flagOne_.assign(flagKeys_.size(), 0);
  // One slot more than there are drones, so that the drone number itself is the index; slot 0
  // stays unused.
  droneBefore_.assign(kDrones + 1, 0);
}

void GameInvariants::BeforeFrame() {
  const Store& st = h_.store();
  goldBefore_ = st.GetInt(keys::kOverallScore);
  leaderboardBefore_ = st.GetInt(keys::kLeaderboardScore);
  for (int n = 1; n <= kDrones; ++n) droneBefore_[n] = st.GetInt(keys::DroneUnlocked(n));
}

void GameInvariants::AfterFrame(int64_t frame) {
  if (failed()) return;
  const Store& st = h_.store();
  const int gold = st.GetInt(keys::kOverallScore);
  if (gold < 0) Fail(frame, "gold is negative: " + std::to_string(gold));
  const int delta = gold - goldBefore_;
  const int leaderboardDelta = st.GetInt(keys::kLeaderboardScore) - leaderboardBefore_;
  // The rules cannot overlap: a claim needs a scene other than the menu, an unlock needs a fall in
  // the menu and a prize a rise there. The first that matches also counts the event.
  if (delta != 0 && !ClaimExplains(delta, leaderboardDelta) && !UnlockExplains(delta) &&
      !PrizeExplains(delta)) {
    Fail(frame, "gold changed by " + std::to_string(delta) + " (from " +
                    std::to_string(goldBefore_) + ") in scene " +
                    std::to_string(h_.scene().index()) + " with no claim, unlock or prize");
  }
  // Both run even when the gold did not change, because a landing or a shown label can end in such
  // a frame.
  WatchLanding();
  WatchPrizeLabel();
  CheckFlags(frame);
  CheckAds(frame);
}

// Reads the pad as the frame left it. With levelScore at 300, gold and leaderboard must both have
// grown by 300; the same rise again while the pad still shows that landing finds landingClaimed_
// set and is refused.
bool GameInvariants::ClaimExplains(int delta, int leaderboardDelta) {
  Scene& scene = h_.scene();
  if (scene.index() == kMenuScene) return false;
  LandingPoint* pad = PadOf(scene);
  if (!pad || !pad->collisionTrigered || landingClaimed_) return false;
  if (pad->levelScore <= 0 || delta != pad->levelScore || leaderboardDelta != delta) return false;
  landingClaimed_ = true;
  ++claims_;
  return true;
}

bool GameInvariants::UnlockExplains(int delta) {
  Scene& scene = h_.scene();
  if (scene.index() != kMenuScene || delta >= 0) return false;
  GameObject* camera = scene.Find("Main Camera");
  DroneChoose* hangar = camera ? camera->GetComponent<DroneChoose>() : nullptr;
  if (!hangar) return false;
  int bought = 0;
  int price = 0;
  for (int n = 1; n <= kDrones; ++n) {
    if (droneBefore_[n] == 0 && h_.store().GetInt(keys::DroneUnlocked(n)) == 1) {
      ++bought;
      price = hangar->GetDroneCost(n);
    }
  }
  // With exactly one flag gone from 0 to 1, price belongs to that drone. Gold going from 50000 to
  // 30000 gives a delta of -20000 and fits only a price of 20000.
  if (bought != 1 || -delta != price) return false;
  ++unlocks_;
  return true;
}

bool GameInvariants::PrizeExplains(int delta) {
  Scene& scene = h_.scene();
  if (scene.index() != kMenuScene || delta <= 0 || prizeCredited_) return false;
  GameObject* wheelObject = scene.Find("PrizeWheelFonasImage");
  PrizeWheel* wheel = wheelObject ? wheelObject->GetComponent<PrizeWheel>() : nullptr;
  Text* label = PrizeLabel(scene);
  // The label must read the bare number: a delta of 500 needs the text "500", without sign or
  // unit.
  if (!wheel || !label || !label->enabled() || label->text() != std::to_string(delta)) return false;
  const int sectors[] = {wheel->prize1Reward, wheel->prize2Reward, wheel->prize3Reward,
                         wheel->prize4Reward, wheel->prize5Reward, wheel->prize6Reward,
                         wheel->prize7Reward, wheel->prize8Reward};
  if (std::find(std::begin(sectors), std::end(sectors), delta) == std::end(sectors)) return false;
  prizeCredited_ = true;
  ++prizes_;
  return true;
}

void GameInvariants::WatchLanding() {
  LandingPoint* pad = h_.scene().index() == kMenuScene ? nullptr : PadOf(h_.scene());
  if (!pad || !pad->collisionTrigered) landingClaimed_ = false;  // a new landing may be claimed
}

void GameInvariants::WatchPrizeLabel() {
  Text* label = h_.scene().index() == kMenuScene ? PrizeLabel(h_.scene()) : nullptr;
  if (!label || !label->enabled()) prizeCredited_ = false;  // the next shown prize may be credited
}

void GameInvariants::CheckFlags(int64_t frame) {
  const Store& st = h_.store();
  for (size_t i = 0; i < flagKeys_.size(); ++i) {
    const int v = st.GetInt(flagKeys_[i]);
    // A flag counts as earned once a check has seen it at 1. From then on another value is a
    // fault, 2 as much as 0; a flag not yet seen at 1 may hold anything.
    if (v == 1) {
      flagOne_[i] = 1;
    } else if (flagOne_[i]) {
      Fail(frame, flagKeys_[i] + " was 1 and is now " + std::to_string(v));
      return;
    }
  }
}

void GameInvariants::CheckAds(int64_t frame) {
  AdsSdk& ads = h_.ads();
  const std::vector<AdLogEntry>& log = ads.log();
  if (log.empty()) return;
  const Store& st = h_.store();
  const bool consent = st.HasKey(keys::kKvMaxAdContentRating) && st.HasKey(keys::kKvNpa);
  for (const AdLogEntry& e : log) {
    ++adRequests_;
    std::string wrong = consent ? CheckRequest(e) : "made before both consent answers were saved";
    if (!wrong.empty()) {
      Fail(frame, std::string(AdsSdk::KindName(e.kind)) + " request " + wrong);
      break;
    }
  }
  ads.ClearLog();  // each request is checked once; the log stays small over a long run
}

std::string GameInvariants::CheckRequest(const AdLogEntry& e) const {
  if (e.testDevices.size() != 2 || e.testDevices[0] != "SIMULATOR")
    return "does not name the simulator and the configured test device";
  using Extras = std::vector<std::pair<std::string, std::string>>;
  // Rewarded videos carry the same answers as the other ads: an under-age player's video request
  // must be tagged too.
  const Store& st = h_.store();
  // The extras that the saved answers call for. The under-age tag wins over npa: with both stored
  // as 1, only the rating and the tag are wanted. The lists are compared whole, so a surplus entry
  // or another order fails too.
  Extras want;
  want.emplace_back("max_ad_content_rating", st.GetString(keys::kKvMaxAdContentRating));
  if (st.GetInt(keys::kKvTagForUnderAgeOfConsent) == 1)
    want.emplace_back("tag_for_under_age_of_consent", "true");
  else if (st.GetInt(keys::kKvNpa) == 1)
    want.emplace_back("npa", "1");
  if (e.extras == want) return {};
  std::string got;
  for (const auto& [k, v] : e.extras) got += " " + k + "=" + v;
  return "carries the extras [" + got + " ] for the saved answers";
}

void GameInvariants::Fail(int64_t frame, const std::string& what) {
  // Keeps the earliest fault. Within a frame that follows the order of the checks, so a gold fault
  // hides a flag fault.
  if (fault_.empty()) fault_ = "frame " + std::to_string(frame) + ": " + what;
}

}  // namespace pp
