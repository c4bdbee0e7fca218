// A map's top-down picture, drawn from the same scenery its map scene builds: every
// upward-facing triangle of the scenery is rasterised from straight above over the map's flight
// bounds, shaded by its slope and height, with the edges of tall things darkened.
#pragma once

#include "engine/render/ImageFile.h"
#include "state/Map.h"

namespace pp {

// MapPictures::Width(map) by MapPictures::Height(map) opaque pixels, top row first.
Pixels DrawTopDownPicture(Map map);

}  // namespace pp
