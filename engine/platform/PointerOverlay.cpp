#include "engine/platform/PointerOverlay.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/paint/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pp {

namespace {

constexpr int kOverlayOrder = 2000000;  // above the SDKs' overlays too: it points at them
constexpr int kRingPixels = 64;         // the painted ring's texture, drawn at kRingSize units

// A white ring with a dark edge inside and out, so it shows over sky and tarmac alike, and a dot
// at the centre where A presses.
Sprite PaintRing() {
  Painter p(kRingPixels, kRingPixels);
  const Vec2 c{kRingPixels * 0.5f, kRingPixels * 0.5f};
  const Color dark{0.05f, 0.07f, 0.1f, 0.75f};
  p.FillRing(c, 30.0f, 17.0f, dark);
  p.FillRing(c, 27.5f, 19.5f, Color{1, 1, 1, 0.95f});
  p.FillCircle(c, 4.5f, dark);
  p.FillCircle(c, 3.0f, Color{1, 1, 1, 0.95f});
  auto texture = std::make_shared<Texture>(kRingPixels, kRingPixels, Texture::Format::Rgba8);
  p.CopyRgba8(texture->mutablePixels(), kRingPixels * 4);
  texture->MarkChanged();
  Sprite sprite;
  sprite.name = "GamepadPointerRing";
  sprite.texture = std::move(texture);
  sprite.pixelSize = {static_cast<float>(kRingPixels), static_cast<float>(kRingPixels)};
  return sprite;
}

}  // namespace

PointerOverlay::PointerOverlay(Services& services) : scene_(services, -1) {
  GameObject* root = scene_.CreateObject("GamepadPointerCanvas");
  canvas_ = root->AddComponent<Canvas>();
  canvas_->SetSortingOrder(kOverlayOrder);
  root->AddComponent<CanvasScaler>();

  GameObject* ring = scene_.CreateObject("GamepadPointer", root);
  ring_ = ring->AddComponent<RectTransform>();
  ring_->SetAnchors({0, 0}, {0, 0});
  ring_->SetPivot({0.5f, 0.5f});
  ring_->SetSizeDelta({kRingSize, kRingSize});
  image_ = ring->AddComponent<Image>();
  image_->SetSprite(PaintRing());
  image_->SetType(Image::Type::Simple);
  image_->SetRaycastTarget(false);  // it only shows where A presses: the game's UI takes it
  image_->SetEnabled(false);
}

void PointerOverlay::Show(bool visible, Vec2 screen) {
  if (visible != shown_) image_->SetEnabled(visible);
  shown_ = visible;
  if (!visible) return;
  const Display* display = scene_.services().display;
  const float scale = display ? canvas_->ScaleFactor(display->width, display->height) : 1.0f;
  if (screen == at_ && scale == scale_) return;
  at_ = screen;
  scale_ = scale;
  ring_->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}

}  // namespace pp
