#include "landing/QuickTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace pp {
namespace {

constexpr float kShownX = 360;    // the banner stops just right of this while shown
constexpr float kHiddenX = 1000;  // and just left of this while hidden

}  // namespace

void QuickTip::Start() {
  initPosition = transform().localPosition();
  actualPositionX = initPosition.x;
}

void QuickTip::ActivateQuickTipAnimation() {
  animationActivated = true;
  initTime = services().time->time();
}

void QuickTip::DeactivateQuickTipAnimation() { animationActivated = false; }

void QuickTip::SetQuickTipText(const std::string& quickTipText) {
  GameObject* label = scene().Find("QuickTipText");
  if (Text* text = label ? label->GetComponent<Text>() : nullptr) text->SetText(quickTipText);
}

void QuickTip::Update() {
  const float step = animationStep * services().time->deltaTime();
  if (animationActivated) {
    if (actualPositionX - step > kShownX) {  // the step that would pass the stop is not taken
      actualPositionX -= step;
      transform().SetLocalPosition({actualPositionX, initPosition.y, initPosition.z});
    }
  } else if (actualPositionX + step < kHiddenX) {
    actualPositionX += step;
    transform().SetLocalPosition({actualPositionX, initPosition.y, initPosition.z});
  }
  if (services().time->time() - initTime > delayTime) animationActivated = false;
}

}  // namespace pp
