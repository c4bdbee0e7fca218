#include "scenes/menu/MenuDialogsBuilder.h"

#include "engine/core/Scene.h"
#include "scenes/menu/MenuParts.h"

namespace pp {

void BuildMenuDialogs(Scene& /*scene*/, MenuParts& /*parts*/) {}

}  // namespace pp
