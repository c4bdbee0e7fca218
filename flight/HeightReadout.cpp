/*
 * Turns the height held by the drone's shadow into label text, once a frame. Without controls, a
 * drone or a visible shadow, the label goes blank.
 */
#include "flight/HeightReadout.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/ui/Text.h"
#include "flight/ControlInput.h"

namespace pp {

void HeightReadout::Start() {
  label_ = gameObject().GetComponent<Text>();
  GameObject* internal = scene().Find("InternalServices");
  controls_ = internal ? internal->GetComponent<ControlInput>() : nullptr;
}

void HeightReadout::LateUpdate() {
  if (!label_) return;
  GameObject* drone = controls_ ? controls_->drone.get() : nullptr;
  const BlobShadow* shadow = drone ? drone->GetComponent<BlobShadow>() : nullptr;
  // Rounds to the nearest metre, 2.5 giving 3; a negative height counts as 0, which keeps -1 free
  // to mean blank.
  const int metres = shadow && shadow->visible()
                         ? static_cast<int>(std::lround(std::max(shadow->height(), 0.0f)))
                         : -1;
  if (metres == shown_) return;
  shown_ = metres;
  char line[16] = "";
  if (metres >= 0) std::snprintf(line, sizeof line, "%d m", metres);
  label_->SetText(line);  // short: kept in the label's own storage
}

}  // namespace pp
