/*
 * Puts the scenes' common interface objects together from engine components. The larger builders
 * rest on the smaller ones: MakeButton and Glyph both take their object from Box and their picture
 * from AddImage, so a change to either of these shows in every button and glyph made here.
 */
#include "scenes/UiKit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

GameObject* Box(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                Vec2 size) {
  GameObject* o = s.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  // With anchor and pivot at one point, a box keeps its distance from that point whatever the
  // sizes: anchor {1, 1} with offset {-20, -20} holds its top-right corner 20 units in from the
  // parent's.
  r->SetAnchors(anchor, anchor);
  r->SetPivot(anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(offset);
  return o;
}

GameObject* MakeCanvas(Scene& s, const std::string& name, GameObject* camera, int order) {
  GameObject* o = s.CreateObject(name, camera);
  o->AddComponent<Canvas>()->SetSortingOrder(order);
  o->AddComponent<CanvasScaler>();
  o->AddComponent<GraphicRaycaster>();
  return o;
}

Button* MakeButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                   Vec2 size, const Sprite& sprite, std::function<void()> onClick) {
  GameObject* o = Box(s, name, parent, anchor, offset, size);
  AddImage(o, sprite);
  auto* button = o->AddComponent<Button>();
  button->onClick = std::move(onClick);
  return button;
}

void Glyph(Scene& s, const std::string& name, GameObject* button, const Sprite& sprite, float size) {
  // The glyph sits 4 units above the button's exact centre, and the square box with its aspect
  // kept fits tall and wide pictures alike without stretching them.
  Image* image = AddImage(Box(s, name, button, kCentre, {0, 4}, {size, size}), sprite);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
}

}  // namespace UiKit
}  // namespace pp
