// The landing pad of a map scene: measures its rings at scene start and, at the first body to enter
// its trigger, decides the touchdown once per scene: a crash for coming down too fast, or a scored
// landing (ring, precise and fast points) that records the level's bests, opens the next level or
// map, and offers the claim of its points.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Sprite.h"
#include "state/Map.h"

namespace pp {

class FlightClock;

class LandingPoint : public Component {
 public:
  LandingPoint();

  // Selects the crash message of a language code; "" counts as "en", unknown codes keep it.
  void SetLanguage(const std::string& lang);
  // Doubles the landing's points (after a rewarded video).
  void DoubleGold();
  // Adds the landing's points to the gold and the leaderboard total; once per landing.
  void SaveGold();
  // The double-claim button shows the video picture and takes taps.
  void SetLoadedImage();
  // The double-claim button shows the disabled picture and takes no taps.
  void SetUnLoadedImage();
  // Writes the claim amounts, switches to the claim state and sets up the double claim.
  void CheckRewardedAd();
  // Restarts the landing timer from the current game clock.
  void ResetTimeCounter();

  // The map and level of this scene's scored landing, as they were before it opened the next
  // level; false until a landing has been scored here.
  bool LandedLevel(Map* map, int* level) const;
  // Whether the landing screen became the end-of-game screen (the last level of the game).
  bool endOfGameShown() const { return endOfGame_; }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Vec2 landingPointCenter{0, 0};  // x: world x, y: world z of the pad centre at touchdown
  float landindPointRadius1 = 0;  // innermost ring
  float landindPointRadius2 = 0;
  float landindPointRadius3 = 0;
  float landindPointRadius4 = 0;
  float landindPointRadius5 = 0;  // half the pad's width
  bool landingCameraActivated = false;
  Ref<GameObject> landingCamera;  // carries the landing sound and the landing screen
  Ref<GameObject> crashCamera;    // carries the crash sound and the crash screen
  float initTimeConstant = 0;     // flight clock when the landing timer started
  float landingTime = 0;
  std::string crashMessageText;
  std::string crashMessageText_EN;
  std::string crashMessageText_LT;
  std::string crashMessageText_RU;
  std::string crashMessageText_ES;
  std::string crashMessageText_PR;
  std::string crashMessageText_DE;
  std::string crashMessageText_FR;
  int industrialMaxLevel = 20;
  int mountainsMaxLevel = 20;
  int cityMaxLevel = 20;
  int havanaMaxLevel = 20;
  int radius1PointsAdvancedIndustrial = 400;  // the point values serve every map and difficulty
  int radius2PointsAdvancedIndustrial = 350;
  int radius3PointsAdvancedIndustrial = 300;
  int radius4PointsAdvancedIndustrial = 250;
  int radius5PointsAdvancedIndustrial = 200;
  int fastAdvancedIndustrial = 400;
  int preciseAdvancedIndustrial = 400;
  std::array<float, 20> fastLandingTimeIndustrial{};  // flown on Havana; index = level - 1
  std::array<float, 20> fastLandingTimeMountains{};
  std::array<float, 20> fastLandingTimeCity{};
  std::array<float, 20> fastLandingTimeHavana{};  // flown on Industrial
  bool collisionTrigered = false;                 // the touchdown of this scene has been handled
  bool tutorialActive = false;
  Sprite revwardedVideoSprite;  // double claim while a video is ready
  Sprite disabledVideoSprite;   // double claim while none is
  int levelScore = 0;

 private:
  int CheckCircleIntersects(Vec2 point) const;  // ring 1..5, -1 outside ring 5
  bool CheckPointIsInCircle(Vec2 point, float r) const;
  void ActivateLandingCamera();
  int CheckPoints(int radiusNo) const;
  int CheckPointsPrecise() const;
  bool CheckStatusFast(float time) const;
  int CheckPointsFast(float time) const;
  const float* FastLimit() const;  // the limit of the map and level flown; null off a map or level

  void ShowEndOfGame();  // the landing screen becomes the end-of-game screen
  void SettleTheDrone(GameObject* drone);  // the flown drone, found once at the touchdown
  void SetPointsText(const char* name, int points);

  bool goldSaved_ = false;  // the points of this landing have reached the gold
  float FlightNow();        // the flight clock: the landing timer leaves out the quit question
  FlightClock* clock_ = nullptr;
  bool landed_ = false;  // a landing was scored on landedMap_'s landedLevel_
  Map landedMap_ = Map::Industrial;
  int landedLevel_ = 0;
  bool endOfGame_ = false;
};

}  // namespace pp
