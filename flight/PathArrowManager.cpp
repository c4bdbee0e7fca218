#include "flight/PathArrowManager.h"

#include "engine/core/Scene.h"

namespace pp {

void PathArrowManager::Update() {
  GameObject* a = arrow.get();
  if (a == nullptr) return;
  GameObject* pad =
      scene().FindWithTag("landing_point");  // every frame: the pad moves at scene start
  if (pad == nullptr) return;
  a->transform().LookAt(pad->transform().position(), Vec3(0, 1, 0));
}

}  // namespace pp
