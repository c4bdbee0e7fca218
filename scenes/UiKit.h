// Small builders the scenes share for their screens: a picture and a label on an object.
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/text/Font.h"

namespace pp {

class GameObject;
class Image;
class Text;
struct Sprite;

namespace UiKit {

Image* AddImage(GameObject* object, const Sprite& sprite, Color tint = Color::White());
Text* AddText(GameObject* object, const std::string& content, int size, Color colour,
              TextAlign align, bool bold);

}  // namespace UiKit
}  // namespace pp
