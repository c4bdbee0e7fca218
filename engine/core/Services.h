// What a component may reach: handed to every scene by the engine, never global.
#pragma once

namespace pp {

class AdsSdk;
class AudioSystem;
class Device;
class FontLibrary;
class GameServicesSdk;
class Input;
class Random;
class SceneManager;
class Settings;
class Store;
class Time;

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, Unknown };

// The display the game draws on, in pixels. The platform keeps width, height and orientation
// current; game code may ask for a lower rendering resolution, which the platform applies by
// drawing into a smaller target and scaling it up (0 means the display's own size).
struct Display {
  int width = 1280;
  int height = 720;
  Orientation orientation = Orientation::LandscapeLeft;
  int renderWidth = 0;
  int renderHeight = 0;
  void SetRenderResolution(int w, int h) {
    renderWidth = w;
    renderHeight = h;
  }
};

struct Services {
  Store* store = nullptr;
  Random* random = nullptr;
  const Time* time = nullptr;
  SceneManager* scenes = nullptr;
  Input* input = nullptr;
  Display* display = nullptr;
  AudioSystem* audio = nullptr;  // headless runs and tests get a silent mixer
  Device* device = nullptr;      // system language, local date, links, quitting
  FontLibrary* fonts = nullptr;  // the game's fonts; null where no text is laid out
  const Settings* settings = nullptr;  // the settings file; null: every setting's default
  AdsSdk* ads = nullptr;                // the advertising SDK; null: no ads are requested
  GameServicesSdk* gameServices = nullptr;  // the game-services SDK; null: calls are skipped
};

}  // namespace pp
