/*
 * Turns the first contact with the pad's trigger into a tutorial step, a crash or a scored
 * landing. Start measures the rings and starts the timer; OnTriggerEnter settles the drone,
 * switches to the landing view and sums ring, precise and fast points in levelScore. That sum goes
 * to the claim labels and the level's records at once, while this class adds it to the gold totals
 * only in SaveGold, so DoubleGold has to come first. The current level is read from the store
 * during scoring, which therefore has to finish before the unlock step.
 */
#include "landing/LandingPoint.h"

#include <cmath>

#include "ads/AdMobRewardGameplay.h"
#include "ads/AdMobVandrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/DroneProperties.h"
#include "flight/FlightClock.h"
#include "landing/PadRest.h"
#include "landing/Controls.h"
#include "landing/Tutorial.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "state/Progress.h"
#include "state/Saturating.h"

namespace pp {
namespace {

// Time limits for a fast landing, index = level - 1. These constants are named after the map
// flown, unlike two of the members they fill: Industrial level 1 has to be landed in under 11,
// level 3 in under 26.
constexpr std::array<float, 20> kIndustrialTimes{11, 10, 26, 14, 26, 14, 11, 12, 29, 11,
                                                 22, 32, 20, 24, 12, 26, 36, 23, 36, 23};
constexpr std::array<float, 20> kMountainsTimes{22, 25, 18, 20, 17, 14, 8,  20, 6,  27,
                                                26, 18, 19, 13, 19, 24, 13, 31, 33, 22};
constexpr std::array<float, 20> kCityTimes{14, 16, 21, 17, 18, 16, 12, 13, 17, 21,
                                           26, 27, 27, 25, 22, 29, 23, 23, 9,  26};
constexpr std::array<float, 20> kHavanaTimes{13, 18, 10, 21, 29, 24, 20, 22, 20, 18,
                                             34, 7,  13, 27, 24, 30, 27, 40, 15, 37};

const Vec3 kMountains6LandingCamera{0.02f, 12.11f, 16.91f};  // level 6's pad needs its own view
// Added to this component's own position, not the drone's, to place the crash camera.
const Vec3 kCrashCameraLift{0, 35, 0};

// Gives null for a missing object and for a missing component alike, so callers need one test.
// Find sees active objects only, so anything under a camera can be reached only while that camera
// is on.
template <class T>
T* ComponentOn(const Scene& scene, std::string_view name) {
  GameObject* o = scene.Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// Switches the component and leaves its object active, so the object can still be found by name
// later.
template <class T>
void SetEnabledOn(const Scene& scene, std::string_view name, bool on) {
  if (T* c = ComponentOn<T>(scene, name)) c->SetEnabled(on);
}

void SetTextOn(const Scene& scene, std::string_view name, const std::string& value) {
  if (Text* t = ComponentOn<Text>(scene, name)) t->SetText(value);
}

void PlayAudioOn(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) {
    if (auto* audio = o->GetComponent<AudioSource>()) audio->Play();
  }
}

}  // namespace

// The crossed Industrial and Havana tables are crossed back in FastLimit. Changing only one of the
// two places would give each of these maps the other's limits.
LandingPoint::LandingPoint()
    : crashMessageText_EN("Too fast! Drone has crashed!"),
      crashMessageText_LT("Per greitai! Dronas sudužo!"),
      crashMessageText_RU("Слишком быстро! Дрон разбился!"),
      crashMessageText_ES("¡Muy rápido! ¡El drone ha chocado!"),
      crashMessageText_PR("Rápido demais! O drone quebrou!"),
      crashMessageText_DE("Zu schnell! Drone ist abgestürzt!"),
      crashMessageText_FR("Trop\u00A0vite!\u00A0Drone\u00A0s\u2019est écrasé!"),
      fastLandingTimeIndustrial(
          kHavanaTimes),  // the Industrial and Havana fields hold each other's map
      fastLandingTimeMountains(kMountainsTimes),
      fastLandingTimeCity(kCityTimes),
      fastLandingTimeHavana(kIndustrialTimes) {
  // Stays in place when the saved code is one SetLanguage does not know.
  crashMessageText = crashMessageText_EN;
}

// Only picks the string and neither saves the code nor touches the screen. The text reaches
// "MessageCrash" in the too-fast branch of OnTriggerEnter, replacing the general crash message
// there.
void LandingPoint::SetLanguage(const std::string& lang) {
  if (lang.empty() || lang == "en")
    crashMessageText = crashMessageText_EN;
  else if (lang == "lt")
    crashMessageText = crashMessageText_LT;
  else if (lang == "ru")
    crashMessageText = crashMessageText_RU;
  else if (lang == "es")
    crashMessageText = crashMessageText_ES;
  else if (lang == "pr")
    crashMessageText = crashMessageText_PR;
  else if (lang == "de")
    crashMessageText = crashMessageText_DE;
  else if (lang == "fr")
    crashMessageText = crashMessageText_FR;
}

void LandingPoint::Start() {
  Store& store = *services().store;
  SetLanguage(store.GetString(keys::kLanguage));
  for (GameObject* cam : {landingCamera.get(), crashCamera.get()}) {
    if (cam) cam->SetActive(true);
  }
  for (GameObject* cam : {landingCamera.get(), crashCamera.get()}) {
    if (cam) cam->SetActive(false);  // both views start off
  }
  // The timer is a start mark on the flight clock; the landing time is the difference taken at
  // touchdown.
  initTimeConstant = FlightNow();

  // Without the mesh the width stays 0 and so do all radii, and a touchdown anywhere but the exact
  // centre then counts as outside the rings.
  float width = 0;  // the pad's full width along x
  if (auto* mesh = ComponentOn<MeshRenderer>(scene(), "Cylinder")) {
    width = mesh->worldBounds().size().x;
  }
  // Five bands of equal width from the centre to the edge: a pad 10 wide gives a band of 1 and
  // radii 1, 2, 3, 4 and 5.
  const float band = width * 0.5f / 5;
  landindPointRadius1 = band;
  landindPointRadius2 = 2 * band;
  landindPointRadius3 = 3 * band;
  landindPointRadius4 = 4 * band;
  landindPointRadius5 = width * 0.5f;

  if (landingCamera) landingCamera->SetActive(false);
  collisionTrigered = false;
  // Decided once at scene start, so a change of the completed key during the flight does not alter
  // how its touchdown is handled.
  tutorialActive = store.GetInt(keys::kCurrentScreen) == ScreenOf(Map::Industrial) &&
                   store.GetInt(keys::CurrentLevel(Map::Industrial)) == 1 &&
                   store.GetInt(keys::kKvTutorialCompleted) != 1;
}

void LandingPoint::OnTriggerEnter(Collider& /*other*/) {
  // Once per scene; the entering body is taken to be the flown drone.
  if (collisionTrigered) return;
  // Set before any of the exits below, so a tutorial, crashed or unscored touchdown uses up the
  // pad as well.
  collisionTrigered = true;
  Store& store = *services().store;
  Scene& s = scene();
  // The object name carries the stored number: 3 looks for "drone3".
  GameObject* drone = s.Find("drone" + std::to_string(store.GetInt(keys::kCurrentDrone)));

  // Reads the body's falling speed, so it comes before the body is frozen further down.
  SettleTheDrone(drone);
  // The tutorial flight's touchdown is the tutorial's own: no scoring, no camera change.
  if (tutorialActive) {
    if (GameObject* internal = s.Find("InternalServices")) {
      if (auto* tutorial = internal->GetComponent<Tutorial>()) tutorial->Step3Completed();
    }
    // Leaves without finish(), which keeps the flight camera on for the tutorial.
    return;
  }

  GameObject* mainCamera = s.Find("Main Camera");
  GameObject* internal = s.Find("InternalServices");

  // An interstitial from the fifth flight on, once both consent answers exist.
  if (store.GetInt(keys::kKvPlayClicked) >= 5 && store.HasKey(keys::kKvMaxAdContentRating) &&
      store.HasKey(keys::kKvNpa) && internal) {
    // Requested ahead of the crash check, so a wreck that touches the pad can bring one up too.
    if (auto* ads = internal->GetComponent<AdMobVandrel>()) ads->showInterstialOnce();
  }

  // A drone that crashed before the pad leaves the pad inert; so does a missing drone.
  DroneProperties* properties = drone ? drone->GetComponent<DroneProperties>() : nullptr;
  auto finish = [mainCamera] {  // every evaluated touchdown ends with the flight camera off
    if (mainCamera) mainCamera->SetActive(false);
  };
  if (!drone || !properties || properties->droneCrashed) return finish();

  // The centre: x from the marker, z from the pad itself.
  GameObject* padCentre = s.FindWithTag("landing_point");
  GameObject* pad = s.FindWithTag("cylinder");
  // The second coordinate holds world z, matching the point handed to CheckCircleIntersects. A
  // missing object puts its coordinate at 0.
  landingPointCenter = Vec2(padCentre ? padCentre->transform().position().x : 0.0f,
                            pad ? pad->transform().position().z : 0.0f);
  if (mainCamera) {
    if (auto* audio = mainCamera->GetComponent<AudioSource>()) audio->Stop();
  }
  // The flag is public: if it was already set when the drone arrives, the touchdown ends here
  // without a score.
  if (landingCameraActivated) return finish();

  // The landing view; the drone stops where it is.
  if (internal) {
    if (auto* audio = internal->GetComponent<AudioSource>()) audio->Stop();
  }
  // Has to come before the text writes below, since the landing screen sits under this camera and
  // inactive objects are not found.
  ActivateLandingCamera();
  PlayAudioOn(landingCamera);
  // Precise and fast points are written later only when earned, so this zero is what an ordinary
  // landing goes on showing.
  for (const char* name : {"PointsMessage", "PointsMessageAccurate", "PointsMessageFast"})
    SetTextOn(s, name, "0");
  if (auto* body = drone->GetComponent<RigidBody>()) body->FreezeAll();
  properties->DisableDroneMovement();

  // Too fast: the crash view and smoke; nothing scored, nothing saved.
  const Vec3 dronePosition = drone->transform().position();
  if (properties->IsVelocityExceeded()) {
    // Switched on before "MessageCrash" is looked up, because that text sits under this camera.
    if (crashCamera) crashCamera->SetActive(true);
    PlayAudioOn(crashCamera);
    GameObject* smoke = s.Find("DroneSmokeBlack");
    if (smoke) {
      if (auto* particles = smoke->GetComponent<ParticleSystem>()) particles->Play();
    }
    SetTextOn(s, "MessageCrash", crashMessageText);
    if (smoke) smoke->transform().SetPosition(dronePosition);
    if (landingCamera) landingCamera->SetActive(false);
    if (crashCamera)
      crashCamera->transform().SetPosition(transform().position() + kCrashCameraLift);
    // landed_ is still false here, so LandedLevel reports no landing after a crash.
    return finish();
  }

  // Scoring: ring, precise and fast points.
  const int ring = CheckCircleIntersects(Vec2(dronePosition.x, dronePosition.z));
  // Outside ring 5 the ring is -1 and brings 0 points, but the landing still counts: fast points,
  // records and the unlock follow as usual.
  const int ringPoints = CheckPoints(ring);
  SetPointsText("PointsMessage", ringPoints);
  const bool precise = ring == 1;
  const int precisePoints = precise ? CheckPointsPrecise() : 0;
  if (precise) SetPointsText("PointsMessageAccurate", precisePoints);
  landingTime = FlightNow() - initTimeConstant;
  const bool fast = CheckStatusFast(landingTime);
  const int fastPoints = CheckPointsFast(landingTime);
  if (fast) SetPointsText("PointsMessageFast", fastPoints);
  // With the default values, ring 1 in time gives 400 + 400 + 400 = 1200, and ring 3 too late
  // gives 300 + 0 + 0 = 300.
  levelScore = ringPoints + precisePoints + fastPoints;
  CheckRewardedAd();

  // Records and progress of the map flown.
  Map map;
  // On a screen that is no map the points have been shown, but nothing is recorded and LandedLevel
  // stays false.
  if (!MapFromScreen(store.GetInt(keys::kCurrentScreen), &map)) return finish();
  const int level = store.GetInt(keys::CurrentLevel(map));
  // Kept now, because the unlock below may move the stored current level on.
  landed_ = level >= 1 && level <= kLevelCount;
  landedMap_ = map;
  landedLevel_ = level;
  if (precise && store.GetInt(keys::AchievePrecisionLvl(map, level)) != 1) {
    store.SetInt(keys::AchievePrecisionLvl(map, level), 1);
  }
  if (fast && store.GetInt(keys::AchieveFastLvl(map, level)) != 1)
    store.SetInt(keys::AchieveFastLvl(map, level), 1);
  const std::string bestScore = keys::AchieveBestScoreLvl(map, level);
  // Only a strictly higher score replaces the stored one. It is the score before any doubling.
  if (store.GetInt(bestScore) < levelScore) store.SetInt(bestScore, levelScore);
  const std::string bestTime = keys::AchieveBestTimeLvl(map, level);
  const float storedTime = store.GetFloat(bestTime);
  // A stored 0 means no time yet and has to be let through, as no landing could beat it: 0 becomes
  // 12.5 on the first landing, and a later 14 leaves 12.5 in place.
  if (storedTime > landingTime || storedTime == 0) store.SetFloat(bestTime, landingTime);

  // The next level, or after the last one the next map or the daily landing.
  const bool dailyWasOpen = store.GetInt(keys::kDailyLandingIsNowAvailable) != 0;
  UnlockAfterScoredLanding(store, map, level);
  // dailyWasOpen was read before the unlock, which may open the daily landing. The end screen
  // therefore comes up on the landing that finishes the game and not on repeats of the last level
  // once the daily landing is open.
  if (map == Map::Havana && level >= kLevelCount && !dailyWasOpen) ShowEndOfGame();
  finish();
}

// The touchdown stops the drone where it entered the trigger, above the rings; from there the
// pad sets it down onto them, unless it is already a wreck.
void LandingPoint::SettleTheDrone(GameObject* drone) {
  auto* rest = gameObject().GetComponent<PadRest>();
  // Without a PadRest the drone simply stays where the touchdown stopped it.
  if (!rest || !drone) return;
  const auto* properties = drone->GetComponent<DroneProperties>();
  if (properties && properties->droneCrashed) return;
  const auto* body = drone->GetComponent<RigidBody>();
  // The vertical speed is negative while falling; a drone without a body is passed as 0.
  rest->Settle(*drone, body ? body->velocity().y : 0.0f);
}

bool LandingPoint::LandedLevel(Map* map, int* level) const {
  // On false the two outputs are left untouched, so the caller must check the result before using
  // them.
  if (!landed_) return false;
  *map = landedMap_;
  *level = landedLevel_;
  return true;
}

// Reuses the landing screen by switching components on it: the score display and its buttons go
// off, the end texts and buttons come on. It needs the landing camera active, or the look-ups find
// nothing.
void LandingPoint::ShowEndOfGame() {
  endOfGame_ = true;
  const Scene& s = scene();
  for (const char* name : {"PreciseIcon", "FastIcon", "LandingIcon"})
    SetEnabledOn<Image>(s, name, false);
  for (const char* name : {"PreciseHeaderText", "FastHeaderText", "LandingHeaderText"}) {
    SetEnabledOn<Text>(s, name, false);
  }
  for (const char* name : {"FastGoldImage", "LandingGoldImage", "PreciseGoldImage"}) {
    SetEnabledOn<Image>(s, name, false);
  }
  for (const char* name : {"PointsMessageFast", "PointsMessage", "PointsMessageAccurate"}) {
    SetEnabledOn<Text>(s, name, false);
  }
  // Image and Button are switched together, so a button that is no longer drawn takes no taps
  // either.
  for (const char* name : {"MenuButtonLanding", "RestartlButtonLanding"}) {
    SetEnabledOn<Image>(s, name, false);
    SetEnabledOn<Button>(s, name, false);
  }
  for (const char* name : {"BackTheEndButton", "FbButtonTheEnd"}) {
    SetEnabledOn<Image>(s, name, true);
    SetEnabledOn<Button>(s, name, true);
  }
  SetEnabledOn<Text>(s, "TheEndText", true);
  SetEnabledOn<Text>(s, "TheEndHeader", true);  // the end text's title, shown with it
}

void LandingPoint::SetPointsText(const char* name, int points) {
  SetTextOn(scene(), name, std::to_string(points));
}

// Turns 1200 into 2400. Called after SaveGold it would change levelScore but not the totals, and
// each further call doubles again.
void LandingPoint::DoubleGold() { levelScore = SaturatingAdd(levelScore, levelScore); }

void LandingPoint::SaveGold() {
  if (goldSaved_) return;  // a landing's points reach the gold once, however the claims arrive
  // Held in this component and not in the store, so the next scene's pad starts with an unsaved
  // landing.
  goldSaved_ = true;
  Store& store = *services().store;
  // Added, not set: a second copy of the game on the same save adds its own claims too.
  store.AddInt(keys::kOverallScore, levelScore);
  store.AddInt(keys::kLeaderboardScore, levelScore);
}

// Picture and tap state change together, here and in SetUnLoadedImage, so the button's look always
// matches whether it can be pressed.
void LandingPoint::SetLoadedImage() {
  GameObject* o = scene().Find("ButtonClaimDouble");
  if (!o) return;
  if (auto* image = o->GetComponent<Image>()) image->SetSprite(revwardedVideoSprite);
  if (auto* button = o->GetComponent<Button>()) button->SetInteractable(true);
}

void LandingPoint::SetUnLoadedImage() {
  GameObject* o = scene().Find("ButtonClaimDouble");
  if (!o) return;
  if (auto* image = o->GetComponent<Image>()) image->SetSprite(disabledVideoSprite);
  if (auto* button = o->GetComponent<Button>()) button->SetInteractable(false);
}

// Needs the final levelScore. 700 points are written as "700" and "2x700", the second label naming
// the factor and not the product.
void LandingPoint::CheckRewardedAd() {
  const Scene& s = scene();
  SetTextOn(s, "TextClaimDefault", std::to_string(levelScore));
  SetTextOn(s, "TextClaimDouble", "2x" + std::to_string(levelScore));
  GameObject* internal = s.Find("InternalServices");
  if (!internal) return;
  if (auto* controls = internal->GetComponent<Controls>()) controls->HideSuccessButtons();
  auto* video = internal->GetComponent<AdMobRewardGameplay>();
  // A missing video component counts as no video. Readiness is looked at only at this moment, so a
  // video that loads later needs its own call to SetLoadedImage.
  if (video && video->GetIsloaded()) {
    SetLoadedImage();
  } else {
    SetUnLoadedImage();
  }
}

// Time before the call no longer counts: a reset at 5 and a touchdown at 17 give a landing time of
// 12.
void LandingPoint::ResetTimeCounter() { initTimeConstant = FlightNow(); }

float LandingPoint::FlightNow() {
  // Fetched on first use and kept, so the module has to live at least as long as this component.
  if (!clock_) clock_ = &scene().GetOrAddModule<FlightClock>();
  return clock_->now();
}

// Tries the smallest circle first, so the first hit is the innermost ring. With radii 1 to 5 and
// the centre at 0, the point (1.5, 2) lies 2.5 away, fails 1 and 2 and gives ring 3.
int LandingPoint::CheckCircleIntersects(Vec2 point) const {
  const float radii[] = {landindPointRadius1, landindPointRadius2, landindPointRadius3,
                         landindPointRadius4, landindPointRadius5};
  for (int i = 0; i < 5; ++i) {
    if (CheckPointIsInCircle(point, radii[i])) return i + 1;
  }
  return -1;
}

// Rules out points beyond the surrounding square and accepts those within the inscribed diamond
// before it compares squares. For r = 5, (6, 0) fails at once, (2, 2) passes by its sum of 4, (3,
// 4) passes with 25 <= 25 and (4, 4) fails with 32.
bool LandingPoint::CheckPointIsInCircle(Vec2 point, float r) const {
  const float dx = point.x - landingPointCenter.x;
  const float dy = point.y - landingPointCenter.y;
  if (std::fabs(dx) > r || std::fabs(dy) > r) return false;
  if (std::fabs(dx) + std::fabs(dy) <= r) return true;
  return dx * dx + dy * dy <= r * r;  // on the circle counts as inside
}

void LandingPoint::ActivateLandingCamera() {
  if (landingCameraActivated) return;
  landingCameraActivated = true;
  if (!landingCamera) return;
  landingCamera->SetActive(true);
  const Store& store = *services().store;
  // The stored level is still the one flown, since this runs before the unlock.
  if (store.GetInt(keys::kCurrentScreen) == ScreenOf(Map::Mountains) &&
      store.GetInt(keys::CurrentLevel(Map::Mountains)) == 6) {
    landingCamera->transform().SetLocalPosition(kMountains6LandingCamera);
  }
}

// The default case takes the -1 of a touchdown outside the rings.
int LandingPoint::CheckPoints(int radiusNo) const {
  switch (radiusNo) {
    case 1:
      return radius1PointsAdvancedIndustrial;
    case 2:
      return radius2PointsAdvancedIndustrial;
    case 3:
      return radius3PointsAdvancedIndustrial;
    case 4:
      return radius4PointsAdvancedIndustrial;
    case 5:
      return radius5PointsAdvancedIndustrial;
    default:
      return 0;
  }
}

// Does not test the ring itself; the caller asks for these points only on ring 1.
int LandingPoint::CheckPointsPrecise() const { return preciseAdvancedIndustrial; }

// Returns a pointer so that null can mean there is no limit. It reads the screen and level from
// the store on each call, so it has to be used before the unlock changes them.
const float* LandingPoint::FastLimit() const {
  const Store& store = *services().store;
  Map map;
  if (!MapFromScreen(store.GetInt(keys::kCurrentScreen), &map)) return nullptr;
  const int level = store.GetInt(keys::CurrentLevel(map));
  if (level < 1 || level > kLevelCount)
    return nullptr;  // no such level: never fast, never out of the table
  const std::array<float, 20>* table = nullptr;
  switch (map) {
    case Map::Industrial:
      // Crossed on purpose to match the constructor: this member holds the limits flown on
      // Industrial, and fastLandingTimeIndustrial those flown on Havana.
      table = &fastLandingTimeHavana;
      break;
    case Map::Mountains:
      table = &fastLandingTimeMountains;
      break;
    case Map::City:
      table = &fastLandingTimeCity;
      break;
    case Map::Havana:
      table = &fastLandingTimeIndustrial;
      break;
  }
  return &(*table)[static_cast<size_t>(level - 1)];
}

bool LandingPoint::CheckStatusFast(float time) const {
  const float* limit = FastLimit();
  return limit && time < *limit;
}

// Makes the check itself, so a slow landing or a missing limit adds 0 to the sum without a test by
// the caller.
int LandingPoint::CheckPointsFast(float time) const {
  return CheckStatusFast(time) ? fastAdvancedIndustrial : 0;
}

}  // namespace pp
