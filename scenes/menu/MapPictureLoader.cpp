/*
 * Polls a canvas each frame until it is enabled, then hands the map's shared texture to an image
 * once; Attach skips the wait when that texture is already cached.
 */
#include "scenes/menu/MapPictureLoader.h"

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/menu/MapPictures.h"

namespace pp {

void MapPictureLoader::Attach(Map shownMap, Canvas* screen, Image* target) {
  map_ = shownMap;
  canvas_ = screen;
  picture_ = target;
  if (MapPictures::Loaded(map_)) Load();
}

void MapPictureLoader::LateUpdate() {
  if (!loaded_ && canvas_ && canvas_->enabled()) Load();
}

void MapPictureLoader::Load() {
  // Set before the null check, so a missing target ends the polling in LateUpdate too.
  loaded_ = true;
  if (!picture_) return;
  const std::shared_ptr<Texture> texture = MapPictures::Picture(map_);
  Sprite sprite;
  sprite.name = "map_" + std::string(PrefixOf(map_));
  sprite.texture = texture;
  sprite.pixelSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  picture_->SetSprite(sprite);
  picture_->SetColor(Color::White());
}

}  // namespace pp
