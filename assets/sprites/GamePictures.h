// Every picture of the game's interface, drawn with cairo into the sprite atlas at build time.
// Glyph icons (arrows, pause, home, gear...) are white with a soft shadow so that an Image's
// colour tints them; the rest carry their own colours. Panels and buttons are nine-slice.
#pragma once

#include "assets/sprites/AtlasWriter.h"

namespace pp {
namespace build {

void DrawGameSprites(AtlasWriter& atlas);  // adds every sprite named in scenes/SpriteNames.h

}  // namespace build
}  // namespace pp
