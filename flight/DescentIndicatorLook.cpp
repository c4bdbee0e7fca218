/*
 * Sorts the slider's value into three bands; band_ starts at -1, so the first pass with both
 * references set paints the fill.
 */
#include "flight/DescentIndicatorLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace pp {

void DescentIndicatorLook::LateUpdate() {
  const Slider* s = slider;
  Image* image = fill;
  if (!s || !image) return;
  const float v = s->value();
  const int band = v >= kRedFrom ? 2 : v >= kAmberFrom ? 1 : 0;
  if (band == band_) return;
  band_ = band;
  image->SetColor(band == 2 ? danger : band == 1 ? nearing : safe);
}

}  // namespace pp
