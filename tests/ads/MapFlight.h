// A flight on a real map scene as the game registers it, with the harness's in-process ads:
// loads arrive on the next frame, a video lasts two seconds and an interstitial can be closed
// after one. The flight is stored as the menu's Fly leaves it (one more Fly press counted).
#pragma once

#include <string>

#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "sdk/ads/AdsSdk.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp::ads_test {

inline const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for the whole program
  return sprites;
}

// The three consent keys as the age gate and the consent question leave them.
struct Consent {
  const char* rating = nullptr;  // null: the age question is unanswered
  int npa = -1;                  // -1: absent
  int tag = -1;                  // -1: absent
  void WriteTo(Store& st) const {
    if (rating) st.SetString(keys::kKvMaxAdContentRating, rating);
    if (npa >= 0) st.SetInt(keys::kKvNpa, npa);
    if (tag >= 0) st.SetInt(keys::kKvTagForUnderAgeOfConsent, tag);
  }
};

inline constexpr Consent kPersonalised{"MA", 0, -1};

struct MapFlight {
  MapFlight() {
    RegisterScenes(h.engine().scenes(), Sprites());
    AdsSdk::Options o;
    o.loadSeconds = 0;
    o.videoSeconds = 2;
    o.interstitialCloseSeconds = 1;
    h.ads().SetOptions(o);
    h.store().SetInt(keys::kKvTutorialCompleted, 1);
  }

  // Stores the flight with one more Fly press, loads the map's scene and runs its first frames.
  void Fly(Map map = Map::Industrial, int level = 2) {
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    choice.drone = 1;
    h.Load(ApplyChosenFlight(h.store(), choice, "en"));
    h.Step(2);
  }

  // Sinks the drone gently onto the pad's centre; true once the landing screen is on.
  bool Land() {
    GameObject* drone = h.Find("drone1");
    GameObject* point = h.scene().FindWithTag("landing_point");
    if (!drone || !point) return false;
    drone->GetComponent<DroneProperties>()->rpmCurrent = 0.3f;
    drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -1, 0));
    drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
    for (int i = 0; i < 400 && !pad().collisionTrigered; ++i) h.Step();
    h.Step(3);
    return pad().collisionTrigered && h.Find("CameraLanding") != nullptr;
  }

  LandingPoint& pad() { return *h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>(); }
  AdsSdk& ads() { return h.ads(); }
  int gold() { return h.store().GetInt(keys::kOverallScore); }
  int total() { return h.store().GetInt(keys::kLeaderboardScore); }
  bool buttonOn(const char* name) { return h.Find(name)->GetComponent<Button>()->enabled(); }
  bool interactable(const char* name) {
    return h.Find(name)->GetComponent<Button>()->interactable();
  }
  int Requests(AdKind kind) {
    int n = 0;
    for (const AdLogEntry& e : ads().log()) n += e.kind == kind;
    return n;
  }
  void TapClose() {
    const Vec2 c = ads().overlay().CloseButtonCentre();
    h.Tap(c.x, c.y);
  }
  // Closes an open interstitial once its close button shows.
  void DismissInterstitial() {
    for (int i = 0; i < 120 && ads().showing() == AdsSdk::Showing::Interstitial; ++i) {
      if (ads().overlay().closeShown()) {
        TapClose();
      } else {
        h.Step();
      }
    }
  }

  Harness h{1, 1.0f / 60.0f};
};

}  // namespace pp::ads_test
