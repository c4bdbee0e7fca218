// A map scene cut down to the landing: the pad with its rings mesh and centre marker, the flown
// drone (its flight model switched off), the cameras, the service object with the buttons' and
// the ads' components, and the texts, images and buttons the landing screen uses.
#pragma once

#include <string>

#include "ads/AdMobRewardGameplay.h"
#include "ads/AdMobVandrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/DroneProperties.h"
#include "landing/Controls.h"
#include "landing/LandingPoint.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp::landing_test {

constexpr float kDt = 1.0f / 64.0f;  // a binary fraction: the game clock stays exact
const Vec3 kPadCentre{100, 0, 50};   // pad 10 wide: ring bands of 1
constexpr float kPadWidth = 10;

inline void BuildLandingScene(Scene& s) {
  GameObject* pad = s.CreateObject("Pad");
  pad->SetTag("cylinder");
  pad->transform().SetPosition(Vec3(0, 0, kPadCentre.z));  // the pad gives the centre's z...
  GameObject* marker = s.CreateObject("LandingMarker");
  marker->SetTag("landing_point");
  marker->transform().SetPosition(Vec3(kPadCentre.x, 0, 0));  // ...the marker its x
  GameObject* rings = s.CreateObject("Cylinder");
  rings->transform().SetPosition(kPadCentre);
  auto* mesh = rings->AddComponent<MeshRenderer>();
  mesh->mesh =
      std::make_shared<Mesh>(MeshBuilder::Box(Vec3(kPadWidth, 1, kPadWidth), Color::White()));

  GameObject* mainCamera = s.CreateObject("Main Camera");
  mainCamera->AddComponent<AudioSource>();
  GameObject* landingCamera = s.CreateObject("LandingCamera");
  landingCamera->AddComponent<AudioSource>();
  GameObject* crashCamera = s.CreateObject("CrashCamera");
  crashCamera->AddComponent<AudioSource>();

  GameObject* internal = s.CreateObject("InternalServices");
  internal->AddComponent<AudioSource>();
  internal->AddComponent<Controls>();
  internal->AddComponent<AdMobVandrel>();
  internal->AddComponent<AdMobRewardGameplay>();

  const int droneNo = s.services().store->GetInt(keys::kCurrentDrone);
  GameObject* drone = s.CreateObject("drone" + std::to_string(droneNo));
  drone->transform().SetPosition(kPadCentre + Vec3(0, 1, 0));
  drone->AddComponent<RigidBody>()->SetUseGravity(false);
  drone->AddComponent<BoxCollider>();
  auto* dp = drone->AddComponent<DroneProperties>();
  dp->SetEnabled(false);  // its flight model stays out of the landing's tests
  dp->drone = drone;
  dp->controlsActivated = true;

  for (const char* name :
       {"PointsMessage", "PointsMessageAccurate", "PointsMessageFast", "MessageCrash",
        "TextClaimDefault", "TextClaimDouble", "TextClaimDoubleAd", "PreciseHeaderText",
        "FastHeaderText", "LandingHeaderText", "TheEndText", "TheEndHeader", "TipText"}) {
    s.CreateObject(name)->AddComponent<Text>();
  }
  for (const char* name :
       {"ImageCoinsClaimDefault", "ImageCoinsClaimDouble", "PreciseIcon", "FastIcon", "LandingIcon",
        "FastGoldImage", "LandingGoldImage", "PreciseGoldImage", "TipDialog"}) {
    s.CreateObject(name)->AddComponent<Image>();
  }
  // The landing screen's buttons lie side by side on a canvas and call their handlers when tapped.
  s.GetOrAddModule<EventSystem>();
  GameObject* canvas = s.CreateObject("LandingCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  auto* controls = internal->GetComponent<Controls>();
  const std::pair<const char*, void (Controls::*)()> buttons[] = {
      {"RestartlButtonLanding", &Controls::OnRestartClick},
      {"MenuButtonLanding", &Controls::OnQuitYesClick},
      {"ButtonClaimDefault", &Controls::OnClickClaim},
      {"ButtonClaimDouble", &Controls::OnClickClaimDouble},
      {"BackTheEndButton", &Controls::OnQuitYesClick},
      {"FbButtonTheEnd", nullptr},
      {"BackTipButton", &Controls::OnTipBackClick}};
  float x = -600;
  for (const auto& [name, handler] : buttons) {
    GameObject* b = s.CreateObject(name, canvas);
    auto* rect = b->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vec2(150, 80));
    rect->SetAnchoredPosition(Vec2(x, 0));
    x += 200;
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    if (handler) button->onClick = [controls, h = handler] { (controls->*h)(); };
  }
  s.CreateObject("DroneSmokeBlack")->AddComponent<ParticleSystem>();

  auto* lp = pad->AddComponent<LandingPoint>();
  lp->landingCamera = landingCamera;
  lp->crashCamera = crashCamera;
  lp->revwardedVideoSprite.name = "video";
  lp->disabledVideoSprite.name = "no video";
}

// A harness whose four map scenes and menu are the landing scene, flown on a map at a level.
struct LandingFixture {
  Harness h{1, kDt};

  explicit LandingFixture(Map map = Map::Industrial, int level = 2) {
    Store& st = h.store();
    st.SetInt(keys::kCurrentDrone, 3);
    st.SetInt(keys::kKvTutorialCompleted, 1);
    for (int i = 0; i <= 4; ++i) h.Register(i, BuildLandingScene);
    Fly(map, level);
  }

  // Loads the map's scene at that level and runs its first frame.
  void Fly(Map map, int level) {
    h.store().SetInt(keys::kCurrentScreen, ScreenOf(map));
    h.store().SetInt(keys::CurrentLevel(map), level);
    h.Load(SceneOf(map));
    h.Step();
  }

  LandingPoint& pad() { return *h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>(); }
  GameObject& drone() { return *h.Find("drone3"); }
  DroneProperties& props() { return *drone().GetComponent<DroneProperties>(); }
  Controls& controls() { return *h.Find("InternalServices")->GetComponent<Controls>(); }
  AdMobRewardGameplay& video() {
    return *h.Find("InternalServices")->GetComponent<AdMobRewardGameplay>();
  }
  float now() { return h.engine().services().time->time(); }
  std::string text(const char* name) { return h.Find(name)->GetComponent<Text>()->text(); }
  bool textOn(const char* name) { return h.Find(name)->GetComponent<Text>()->enabled(); }
  bool buttonOn(const char* name) { return h.Find(name)->GetComponent<Button>()->enabled(); }
  int loadRequested() { return h.engine().services().scenes->pendingIndex(); }

  // The drone touches down at an offset from the pad's centre after that many seconds of flight.
  void TouchDown(float dx, float dz, float seconds) {
    drone().transform().SetPosition(kPadCentre + Vec3(dx, 1, dz));
    pad().initTimeConstant = now() - seconds;
    pad().OnTriggerEnter(*drone().GetComponent<BoxCollider>());  // as the physics step reports it
  }
  void TouchDownSlow(float dx = 0, float dz = 0) { TouchDown(dx, dz, 1000); }  // never fast
};

}  // namespace pp::landing_test
