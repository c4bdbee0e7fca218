// The real menu scene in the harness, with the store prepared before it loads.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "scenes/MenuScene.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {

// Lives until the program ends, so the scene builders can take it by reference however many scenes
// are built.
inline const GameSprites& TestSprites() {
  static const GameSprites sprites;  // painted once for the whole program
  return sprites;
}

// Owns a harness with the real menu registered as scene 0. Nothing loads until Start, which leaves
// a test room to prepare the store, the device or the audio first.
class HangarMenuTest : public ::testing::Test {
 protected:
  // The seed needs its default because TEST_F creates the fixture without arguments. Registering
  // only hands over the builder.
  explicit HangarMenuTest(uint64_t seed = 1) : h(seed) { h.Register(0, [](Scene& s) { BuildMenuScene(s, TestSprites()); }); }

  // A returning player: the first run done and both consent answers given (no age dialog).
  void ReturningPlayer() {
    h.store().SetInt(keys::kNotTheFirstTime, 1);
    h.store().SetInt(keys::DroneUnlocked(1), 1);
    h.store().SetInt(keys::kCurrentDrone, 1);
    h.store().SetInt(keys::kCurrentDifficulty, 1);
    // Screen 1 is the drone screen, so the start-up reopens no map. Tests of a return to a map
    // overwrite this before Start.
    h.store().SetInt(keys::kCurrentScreen, 1);
    h.store().SetInt(keys::CurrentLevel(Map::Industrial), 1);
    h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 1), 1);
    h.store().SetString(keys::kLanguage, "en");
    h.store().SetString(keys::kKvMaxAdContentRating, "MA");
    h.store().SetInt(keys::kKvNpa, 0);
  }

  // Loads the menu and runs its first frame (the start-up).
  void Start() {
    h.Load(0);
    h.Step();
  }

  // The component belongs to the loaded scene, so fetch it again after another Start instead of
  // keeping the reference.
  DroneChoose& hangar() {
    GameObject* camera = h.Find("Main Camera");
    EXPECT_NE(camera, nullptr);
    return *camera->GetComponent<DroneChoose>();
  }

  // A missing object records a test failure with its name and gives null.
  template <class T>
  T* Get(const std::string& name) {
    GameObject* o = h.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Reads only the component's own enabled flag. Some controls are also hidden by a scale of zero,
  // which Scale below reads.
  bool ImageShown(const std::string& name) { return Get<Image>(name)->enabled(); }
  bool ButtonShown(const std::string& name) { return Get<Button>(name)->enabled(); }
  bool TextShown(const std::string& name) { return Get<Text>(name)->enabled(); }
  bool CanvasShown(const std::string& name) { return Get<Canvas>(name)->enabled(); }
  float Scale(const std::string& name) { return h.Find(name)->transform().localScale().x; }
  std::string TextOf(const std::string& name) { return Get<Text>(name)->text(); }
  // An image without a sprite gives an empty name, so comparisons need no null check.
  std::string SpriteOf(const std::string& name) {
    const Sprite* s = Get<Image>(name)->sprite();
    return s ? s->name : "";
  }
  float CameraX() { return h.Find("Main Camera")->transform().position().x; }

  Harness h;
};

}  // namespace pp
