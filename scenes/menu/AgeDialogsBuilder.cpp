#include "scenes/menu/AgeDialogsBuilder.h"

#include "engine/core/Scene.h"
#include "scenes/menu/MenuParts.h"

namespace pp {

void BuildAgeDialogs(Scene& /*scene*/, MenuParts& /*parts*/) {}

}  // namespace pp
