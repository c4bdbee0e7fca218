#include "engine/render/RenderSettings.h"

namespace pp {

RenderSettings::RenderSettings(Scene& /*scene*/) {}

}  // namespace pp
