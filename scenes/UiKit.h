// Small builders the scenes share for their screens: canvases, boxes, pictures, labels, buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/text/Font.h"

namespace pp {

class Button;
class GameObject;
class Image;
class Scene;
class Text;
struct Sprite;

namespace UiKit {

inline constexpr Vec2 kCentre{0.5f, 0.5f};
// The bottom banner ad's strip, in canvas units at the bottom centre: 320 x 50 points at two units
// a point, and its overlay scales as our canvases do, so it is this size on every screen shape.
inline constexpr Vec2 kBannerStrip{640, 100};
// From a canvas's centre to the middle of its part above the banner strip.
inline constexpr float kAboveBanner = kBannerStrip.y / 2;

// A picture on the object, tinted.
Image* AddImage(GameObject* object, const Sprite& sprite, Color tint = Color::White());
// A label on the object.
Text* AddText(GameObject* object, const std::string& content, int size, Color colour,
              TextAlign align, bool bold);
// A rectangle anchored and pivoted at the same point of its parent, offset from it in canvas units.
GameObject* Box(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                Vec2 size);
// A screen-space canvas under the camera (or the scene root), scaled from 1280 x 720, hit-tested.
GameObject* MakeCanvas(Scene& s, const std::string& name, GameObject* camera, int order);
// A button whose picture is the sprite; tapped, it runs the handler.
Button* MakeButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                   Vec2 size, const Sprite& sprite, std::function<void()> onClick);
// A glyph centred on a button, passing taps through to it.
void Glyph(Scene& s, const std::string& name, GameObject* button, const Sprite& sprite, float size);

}  // namespace UiKit
}  // namespace pp
