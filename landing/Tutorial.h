#pragma once

#include "engine/core/Component.h"

namespace pp {

class Tutorial : public Component {};

}  // namespace pp
