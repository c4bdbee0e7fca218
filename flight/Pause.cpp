#include "flight/Pause.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "flight/DroneProperties.h"
#include "state/Keys.h"

namespace pp {

void Pause::OnGamePause() {
  const std::string name = "drone" + std::to_string(services().store->GetInt(keys::kCurrentDrone));
  GameObject* d = scene().Find(name);
  if (d == nullptr) return;  // no flown drone in this scene: nothing to pause
  if (auto* dp = d->GetComponent<DroneProperties>()) dp->PauseGame();
}

}  // namespace pp
