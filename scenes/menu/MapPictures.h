// Top-down pictures of the four maps for the menu's map screens, drawn from the same scenery the
// map scenes build: every upward-facing triangle of the scenery is rasterised from straight above
// over the map's flight bounds, shaded by its slope and height, with the edges of tall things
// darkened (about a sixth of a second a map in an optimised build). A map taller than wide is shown turned a quarter, so it fills the wide screen. Each picture is drawn once per run and kept, so later menu loads cost nothing.
#pragma once

#include <memory>

#include "engine/math/MathTypes.h"
#include "state/Map.h"

namespace pp {

class Texture;
struct Services;

namespace MapPictures {

// The picture of the map (drawn on first use with a scratch scene on these services); draw-only:
// a renderer with its own copy of it frees the pixels.
std::shared_ptr<Texture> Picture(Map map, Services& services);
// True once the map's picture has been drawn in this run.
bool Drawn(Map map);
// Where a world point lies on the map's picture, as fractions from its bottom-left corner.
Vec2 PlaceOnPicture(Map map, const Vec3& world);
// The picture's width over its height (1 or more).
float Aspect(Map map);

}  // namespace MapPictures
}  // namespace pp
