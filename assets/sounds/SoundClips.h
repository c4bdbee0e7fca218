// The game's sounds, synthesized from the synth's building blocks at build time. Peaks stay at or
// below 0.9; the loops run on into their own start without a click.
#pragma once

#include <vector>

#include "scenes/Sounds.h"

namespace pp {

// The clip's samples at AudioClip::kSampleRate, Sounds::kSeconds of it long.
std::vector<float> MakeClip(Sounds::Clip clip);

}  // namespace pp
