// A named region of a texture, drawn by UI images; a border makes it a nine-slice panel.
#pragma once

#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace pp {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vec2 uvMin{0, 0};      // texture coordinates, origin at the texture's first row
  Vec2 uvMax{1, 1};
  Vec2 pixelSize{0, 0};  // the region's size in texture pixels
  Vec4 border{0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
};

}  // namespace pp
