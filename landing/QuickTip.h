#pragma once

#include "engine/core/Component.h"

namespace pp {

class QuickTip : public Component {};

}  // namespace pp
