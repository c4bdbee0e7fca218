// What a component may reach: handed to every scene by the engine, never global.
#pragma once

namespace pp {

class Input;
class Random;
class SceneManager;
class Store;
class Time;

// The display the game draws on, in pixels (landscape).
struct Display {
  int width = 1280;
  int height = 720;
};

struct Services {
  Store* store = nullptr;
  Random* random = nullptr;
  const Time* time = nullptr;
  SceneManager* scenes = nullptr;
  Input* input = nullptr;
  Display* display = nullptr;
};

}  // namespace pp
