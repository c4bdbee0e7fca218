/*
 * Keeps one shared texture per map and works out the world area it covers. The picture's height,
 * its aspect and the place of a world point all derive from AreaOf, so the PNG must have been
 * drawn for the same area. Picture fills a map's slot through Read, while Loaded only looks at the
 * slot and never starts a read.
 */
#include "scenes/menu/MapPictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "scenes/AssetFolder.h"
#include "scenes/maps/PadPositions.h"

namespace pp {
namespace MapPictures {
namespace {

constexpr float kMargin = 0.06f;  // of the bounds, on every side, so edge pads are not cut
constexpr uint8_t kGround[4] = {92, 107, 92, 255};  // the pictures' bare ground, for a lost file

std::shared_ptr<Texture> Read(Map map) {
  const int w = Width(map), h = Height(map);
  auto texture = std::make_shared<Texture>(w, h, Texture::Format::Rgba8);
  uint8_t* px = texture->mutablePixels();
  Pixels image;
  std::string why;
  const std::string path = assets::Path(FileName(map));
  // The size must match because the copy below takes its byte count from the image, while the
  // texture holds w by h pixels.
  if (LoadPng(path, image, why) && (image.width != w || image.height != h)) {
    why = "'" + path + "' is a picture of " + std::to_string(image.width) + "x" +
          std::to_string(image.height) + " pixels, not the map's " + std::to_string(w) + "x" +
          std::to_string(h);
  }
  if (why.empty()) {
    std::memcpy(px, image.rgba.data(), image.rgba.size());
  } else {
    std::fprintf(stderr, "padpilot: %s; the map screen shows bare ground\n", why.c_str());
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) std::memcpy(px + 4 * i, kGround, 4);
  }
  texture->MarkChanged();
  texture->drawOnly = true;  // kept for the run: on a GPU its own copy is enough
  return texture;
}

std::shared_ptr<Texture>& Slot(Map map) {
  static std::array<std::shared_ptr<Texture>, 4> cache;  // one per map, for the life of the program
  return cache[static_cast<size_t>(map)];
}

}  // namespace

Area AreaOf(Map map) {
  const PadPositions::FlightBounds* b = nullptr;
  switch (map) {
    case Map::Industrial: b = &PadPositions::IndustrialBounds(); break;
    case Map::Mountains: b = &PadPositions::MountainsBounds(); break;
    case Map::City: b = &PadPositions::CityBounds(); break;
    case Map::Havana: b = &PadPositions::HavanaBounds(); break;
  }
  // The same fraction on both axes keeps the bounds' aspect: a span of 200 gains 12 at each end
  // and becomes 224.
  const float mx = (b->xMax - b->xMin) * kMargin, mz = (b->zMax - b->zMin) * kMargin;
  return {b->xMin - mx, b->xMax + mx, b->zMin - mz, b->zMax + mz};
}

int Width(Map) { return kLongSide; }

// Rows are cut, not rounded: an aspect of 1.5 gives 640 / 1.5 = 426.67, so 426.
int Height(Map map) { return std::max(1, static_cast<int>(kLongSide / AreaOf(map).aspect())); }

std::string FileName(Map map) { return "map_" + std::string(PrefixOf(map)) + ".png"; }

std::shared_ptr<Texture> Picture(Map map) {
  std::shared_ptr<Texture>& slot = Slot(map);
  // The bare-ground fallback fills the slot too, so a failed read is not repeated.
  if (!slot) slot = Read(map);
  return slot;
}

bool Loaded(Map map) { return Slot(map) != nullptr; }

Vec2 PlaceOnPicture(Map map, const Vec3& world) { return AreaOf(map).Place(world.x, world.z); }

float Aspect(Map map) { return AreaOf(map).aspect(); }

}  // namespace MapPictures
}  // namespace pp
