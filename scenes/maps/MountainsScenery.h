// The Mountains map's scenery: a heightmap terrain of rocky ridges and snowy peaks, cut into tiles,
// with green U-shaped valleys under the ways from the start to the pads (their floors well under
// the start's height, running down to the pads), a flat shelf at each pad's height, and a higher
// ring of peaks past the flight bounds.
// Also the terrain-tile builder the other maps' ground uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

class GameObject;
class Scene;

// Ground made of heightmap tiles: a grid of tiles over the flight bounds (their edges on the
// bounds, so a tile is wholly inside or wholly outside) and two rings of double-size tiles past
// them toward the horizon. Every tile is one flat-shaded piece of the map with its collider.
struct TerrainTiles {
  std::string name = "Terrain";                                // tiles are named name_i_j
  float xMin = -1000, xMax = 1000, zMin = -1000, zMax = 1000;  // the flight bounds
  int tilesX = 10, tilesZ = 10;  // inside the bounds; even, so the outer rings line up
  int cellsInner = 20;           // quads along each side of an inside tile
  int cellsOuter = 12;           // and of an outer (double-size) tile
  float skirt = 40;              // walls hanging under tile edges hide cracks between sizes
  std::function<float(float x, float z)> height;                       // world x, z
  std::function<Color(const Vec3& center, const Vec3& normal)> color;  // per face, world space
};

// Smooth value noise in [0, 1] with features about one unit apart, the same for the same seed.
float TerrainNoise(float x, float z, uint32_t seed);

// Adds the tiles as direct children of map; a tile that is flat throughout is one quad.
int AddTerrainTiles(Scene& scene, GameObject& map, const TerrainTiles& tiles);

// Builds the Mountains scenery under map (from MakeMapRoot); the same every time.
void BuildMountainsScenery(Scene& scene, GameObject& map);

}  // namespace pp
