#include "flight/CrashCameraAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flight/ControlInput.h"

namespace pp {

GameObject* CrashCameraAim::Target() {
  if (!target) {  // once: the drone manager has chosen the drone by the time a crash happens
    if (GameObject* internal = scene().Find("InternalServices")) {
      if (auto* input = internal->GetComponent<ControlInput>()) target = input->drone;
    }
  }
  return target.get();
}

void CrashCameraAim::LateUpdate() {
  GameObject* wreck = Target();
  auto* camera = gameObject().GetComponent<Camera>();
  if (!wreck || !camera) return;
  Transform& t = transform();
  const Vec3 eye = t.position();
  const Vec3 toWreck = wreck->transform().position() - eye;
  const float distance = glm::length(toWreck);
  if (distance < 1e-3f) return;
  const Vec3 d = toWreck / distance;
  if (!headingKept_) {  // the nose as the crash found it: a tumbling wreck does not spin the view
    // The flight is over: the path arrow, still riding the flight camera, would only hide the wreck.
    if (GameObject* arrow = scene().Find("PathArrowModel")) {
      if (auto* look = arrow->GetComponent<MeshRenderer>()) look->SetEnabled(false);
    }
    const Vec3 nose = wreck->transform().TransformDirection(Vec3(-1, 0, 0));
    const Vec3 level(nose.x, 0, nose.z);
    if (glm::length(level) > 1e-3f) heading_ = glm::normalize(level);
    headingKept_ = true;
  }
  // The picture's up: the kept heading, square to the line of sight (any level line if along it).
  Vec3 up = heading_ - d * glm::dot(heading_, d);
  if (glm::length(up) < 1e-3f) up = Vec3(0, 0, 1) - d * d.z;
  up = glm::normalize(up);

  const float tanHalf =
      std::clamp(frameHeight * 0.5f / distance, std::tan(minFieldOfView * 0.5f * kDegToRad),
                 std::tan(maxFieldOfView * 0.5f * kDegToRad));
  camera->fieldOfView = 2.0f * std::atan(tanHalf) * kRadToDeg;
  // Tilted so the wreck shows above the picture's centre: the axis dips below it by that angle.
  const float tilt = std::atan((wreckScreenY * 2.0f - 1.0f) * tanHalf);
  const Vec3 forward = d * std::cos(tilt) - up * std::sin(tilt);
  const Vec3 cameraUp = up * std::cos(tilt) + d * std::sin(tilt);
  t.LookAt(eye + forward, cameraUp);
}

}  // namespace pp
