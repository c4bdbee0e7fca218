#pragma once

#include "engine/core/Component.h"

namespace pp {

class GamePlayTranslate : public Component {};

}  // namespace pp
