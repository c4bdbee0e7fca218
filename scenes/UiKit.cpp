#include "scenes/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pp {
namespace UiKit {

Image* AddImage(GameObject* object, const Sprite& sprite, Color tint) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  return image;
}

Text* AddText(GameObject* object, const std::string& content, int size, Color colour,
              TextAlign align, bool bold) {
  auto* text = object->AddComponent<Text>();
  text->SetText(content);
  text->SetFontSize(size);
  text->SetColor(colour);
  text->SetAlignment(align);
  text->SetBold(bold);
  return text;
}

}  // namespace UiKit
}  // namespace pp
