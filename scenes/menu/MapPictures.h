// Top-down pictures of the four maps for the menu's map screens: PNG files of the asset folder,
// drawn at build time from the same scenery the map scenes build (assets/pictures). A map taller
// than wide is shown turned a quarter, so it fills the wide screen. Each picture is read once per
// run and kept, so later menu loads cost nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "state/Map.h"

namespace pp {

class Texture;

namespace MapPictures {

constexpr int kLongSide = 640;  // pixels along the picture's longer side

// The part of the world a picture shows: the map's flight bounds and a margin.
struct Area {
  float xMin, xMax, zMin, zMax;
  bool turned() const { return xMax - xMin < zMax - zMin; }  // a tall map is shown turned a quarter
  // Fractions of the picture from its bottom-left corner; a turned map has world +z to the right.
  Vec2 Place(float x, float z) const {
    const float u = (x - xMin) / (xMax - xMin), v = (z - zMin) / (zMax - zMin);
    return turned() ? Vec2(v, 1.0f - u) : Vec2(u, v);
  }
  float aspect() const {
    const float a = (xMax - xMin) / (zMax - zMin);
    return turned() ? 1.0f / a : a;
  }
};

Area AreaOf(Map map);
int Width(Map map);  // the picture's size in pixels
int Height(Map map);
std::string FileName(Map map);  // "map_industrial.png": the picture's file in the asset folder

// The picture of the map, read from its file on first use; draw-only: a renderer with its own
// copy of it frees the pixels. A file gone since the start's check leaves a plain ground-coloured
// picture (and one line on stderr).
std::shared_ptr<Texture> Picture(Map map);
// True once the map's picture has been read in this run.
bool Loaded(Map map);
// Where a world point lies on the map's picture, as fractions from its bottom-left corner.
Vec2 PlaceOnPicture(Map map, const Vec3& world);
// The picture's width over its height (1 or more).
float Aspect(Map map);

}  // namespace MapPictures
}  // namespace pp
