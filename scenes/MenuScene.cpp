#include "scenes/MenuScene.h"

#include "ads/AdMobReward.h"
#include "ads/AdMobVandrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "scenes/ButtonTapSound.h"
#include "scenes/Sounds.h"
#include "scenes/UiKit.h"
#include "scenes/menu/AgeDialogsBuilder.h"
#include "scenes/menu/HangarBuilder.h"
#include "scenes/menu/MenuDialogsBuilder.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/WheelAndTipBuilder.h"
#include "services/Leaderboard.h"
#include "state/GameSettings.h"

namespace pp {

namespace {

constexpr float kMenuAmbienceVolume = 0.5f;  // a room tone under the menu, not music

// A tap on every button and the hangar's quiet air, both through the master volume.
void AddMenuSound(Scene& s) {
  GameObject* sound = s.CreateObject("MenuSound");
  sound->AddComponent<ButtonTapSound>()->clip = Sounds::ButtonClick();
  auto* ambience = sound->AddComponent<AudioSource>(Sounds::MenuAmbience());
  ambience->SetLoop(true);
  ambience->SetVolume(kMenuAmbienceVolume);
  ambience->SetPlayOnAwake(true);
}

}  // namespace

void PrepareMenuScene() {
  Sounds::ButtonClick();
  Sounds::MenuAmbience();
}

void BuildMenuScene(Scene& s, const GameSprites& sprites) {
  s.GetOrAddModule<RenderSettings>();
  s.GetOrAddModule<EventSystem>();
  GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<DirectionalLight>();

  MenuParts parts;
  parts.sprites = &sprites;
  parts.services = s.CreateObject("InternalServices");
  parts.camera = s.CreateObject("Main Camera");
  parts.camera->SetTag("MainCamera");
  parts.camera->AddComponent<Camera>()->farClip = 600;
  parts.screenCanvas = UiKit::MakeCanvas(s, "MenuCanvas", parts.camera, 0);
  parts.dialogCanvas = UiKit::MakeCanvas(s, "DialogCanvas", parts.camera, 10);
  parts.overlayCanvas = UiKit::MakeCanvas(s, "OverlayCanvas", parts.camera, 20);

  auto* leaderboard = parts.services->AddComponent<Leaderboard>();
  leaderboard->leaderboardId = settings::Get(s.services().settings, settings::kLeaderboardId);
  leaderboard->debugingIsOn = settings::Get(s.services().settings, settings::kServicesDebug) == "1";
  parts.services->AddComponent<AdMobVandrel>();
  parts.services->AddComponent<AdMobReward>();  // sets the prize button again when the scene starts

  BuildHangar(s, parts);  // first: the other parts find its objects by name
  BuildWheelAndTip(s, parts);
  BuildAgeDialogs(s, parts);
  BuildMenuDialogs(s, parts);  // last: binds every button of the menu to its handler
  AddMenuSound(s);
}

}  // namespace pp
