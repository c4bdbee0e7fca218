#include "scenes/ProvingGround.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace pp {
namespace {

// Turns its object slowly about the world's vertical axis, as a hangar stand does.
class Turntable : public Component {
 public:
  float degreesPerSecond = 20.0f;
  void Update() override {
    transform().Rotate({0, 1, 0}, degreesPerSecond * services().time->deltaTime(), Space::World);
  }
};

}  // namespace

void BuildProvingGround(Scene& scene) {
  GameObject* stand = scene.CreateObject("Stand");
  stand->AddComponent<Turntable>();
}

}  // namespace pp
