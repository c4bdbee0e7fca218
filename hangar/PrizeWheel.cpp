/*
 * Takes a prize wheel from the earned spin to the credited gold. OfferSpin only marks a spin as
 * due; ActivateWheel draws a speed, and Update slows the wheel frame by frame, waits out the delay
 * and pays through UpdatePrizeText, which reads the prize from the angle the wheel rests at. Three
 * flags carry the state: offered, turning, and stopped but unpaid. Each is cleared as its stage
 * ends, and OnDestroy runs the remaining stages at once if one is still set. Start comes first,
 * since it records the rotation that ResetWheel restores.
 */
#include "hangar/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"

namespace pp {
namespace {

// Null when either the object or the component is missing, so callers test one pointer for both
// cases.
template <class T>
T* Part(const Scene& scene, const std::string& name) {
  GameObject* o = scene.Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
void Enable(const Scene& scene, const std::string& name, bool on) {
  if (T* c = Part<T>(scene, name)) c->SetEnabled(on);
}

}  // namespace

void PrizeWheel::Start() {
  if (GameObject* wheel = scene().Find("WheelImage")) {
    wheelRotationInitQ = wheel->transform().localRotation();
  }
  UpdateRewards();
}

void PrizeWheel::UpdateRewards() {
  // Same order as the table in PrizeAt; if they differed, a sector would pay another amount than
  // its label shows. Labels are written at Start, so a reward changed later alters the payout but
  // not the label.
  const int rewards[8] = {prize1Reward, prize2Reward, prize3Reward, prize4Reward,
                          prize5Reward, prize6Reward, prize7Reward, prize8Reward};
  for (int i = 0; i < 8; ++i) {
    if (Text* t = Part<Text>(scene(), "Prize" + std::to_string(i + 1) + "Text")) {
      t->SetText(std::to_string(rewards[i]));
    }
  }
}

void PrizeWheel::OfferSpin() {
  if (!wheelRotationActive && !showDialog) spinOffered_ = true;
}

void PrizeWheel::ActivateWheel() {
  spinOffered_ = false;
  wheelRotationActive = true;
  // The speed falls by 0.1 a second, so this draw also fixes the duration: 1.5 lasts about 15
  // seconds, 3.0 about 30.
  wheelRotationAngleActual = services().random->Range(1.5f, 3.0f);
  if (Button* spin = Part<Button>(scene(), "WheelSpinButton")) {
    spin->SetInteractable(false);  // a second press cannot start another spin
    spin->SetEnabled(false);
  }
  Enable<Image>(scene(), "WheelSpinButton", false);
  Enable<Text>(scene(), "WheelSpinText", false);
}

void PrizeWheel::ResetWheel() {
  if (GameObject* wheel = scene().Find("WheelImage")) {
    wheel->transform().SetLocalRotation(wheelRotationInitQ);
  }
  if (Button* spin = Part<Button>(scene(), "WheelSpinButton")) spin->SetInteractable(true);
}

void PrizeWheel::Update() {
  if (wheelRotationActive) {
    if (wheelRotationAngleActual > 0) {
      // Time scales only the slowing, as the speed is per frame. At 60 frames a second a start of
      // 1.5 turns the wheel about 675 degrees.
      wheelRotationAngleActual -= 0.1f * services().time->deltaTime();
      if (GameObject* wheel = scene().Find("WheelImage")) {
        wheel->transform().Rotate(Vec3(0, 0, 1), wheelRotationAngleActual, Space::Self);
      }
    } else {
      wheelRotationActive = false;
      initTime = services().time->time();
      showDialog = true;
    }
  }
  if (showDialog && services().time->time() - initTime > timeToDelay) {
    // Cleared before paying, so neither the next frame nor OnDestroy credits the prize again.
    showDialog = false;
    ShowPrizeDialog();
    UpdatePrizeText();
  }
}

void PrizeWheel::OnDestroy() {
  if (!PrizeDue()) return;
  // Gives FinishSpin a speed to run down. A wheel that has already stopped skips both and is paid
  // at its present angle.
  if (!wheelRotationActive && !showDialog) ActivateWheel();  // earned but never spun
  FinishSpin();
  showDialog = false;
  UpdatePrizeText();
}

void PrizeWheel::FinishSpin() {
  if (!wheelRotationActive) return;
  constexpr float kShortestFrame = 0.001f;  // a frame time of 0 would never slow the wheel down
  const float dt = std::max(services().time->deltaTime(), kShortestFrame);
  double turn = 0;  // degrees, frame by frame as Update turns it
  // Ends even at the shortest frame: from 3.0 it takes about 30,000 rounds.
  while (wheelRotationAngleActual > 0) {
    wheelRotationAngleActual -= 0.1f * dt;
    turn += wheelRotationAngleActual;
  }
  wheelRotationActive = false;
  if (GameObject* wheel = scene().Find("WheelImage")) {
    // Whole turns do not change where the wheel rests: 2700 degrees becomes 180.
    wheel->transform().Rotate(Vec3(0, 0, 1), static_cast<float>(std::fmod(turn, 360.0)),
                              Space::Self);
  }
}

void PrizeWheel::ShowPrizeDialog() {
  Enable<Image>(scene(), "PrizeDialog", true);
  Enable<Button>(scene(), "PrizeCancelButton", true);
  Enable<Image>(scene(), "PrizeCancelButton", true);
  Enable<Text>(scene(), "PrizeText", true);
  Enable<Image>(scene(), "PrizeImage", true);
}

int PrizeWheel::PrizeAt(float angle) const {
  const int rewards[8] = {prize1Reward, prize2Reward, prize3Reward, prize4Reward,
                          prize5Reward, prize6Reward, prize7Reward, prize8Reward};
  for (int i = 0; i < 8; ++i) {
    const float from = i * 45.0f;
    const float to = from + 45.0f;
    // The lower edge belongs to the sector: 44.9 pays sector 1, 45 pays sector 2.
    if (angle >= from && (angle < to || (i == 7 && angle <= to)))
      return rewards[i];  // 360 is sector 8
  }
  return 99;
}

void PrizeWheel::UpdatePrizeText() {
  GameObject* wheel = scene().Find("WheelImage");
  // Without a wheel the angle counts as 0, which pays sector 1.
  const float angle = wheel ? wheel->transform().localEulerAngles().z : 0.0f;
  const int prize = PrizeAt(angle);
  if (Text* t = Part<Text>(scene(), "PrizeText")) t->SetText(std::to_string(prize));
  Store& store = *services().store;
  store.AddInt(keys::kOverallScore, prize);
  const int total = store.GetInt(keys::kOverallScore);
  if (Text* t = Part<Text>(scene(), "OverallScore")) t->SetText(std::to_string(total));
}

}  // namespace pp
