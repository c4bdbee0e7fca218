/*
 * Keeps one ring image on a canvas built once in the constructor, then only toggles and moves it.
 * SetRing and Show may come in either order, because the image is enabled just when a sprite has
 * arrived and the ring is wanted. Show remembers the last point and scale, so a frame that changes
 * neither skips the layout write.
 */
#include "engine/platform/PointerOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pp {

namespace {

constexpr int kOverlayOrder = 2000000;  // above the SDKs' overlays too: it points at them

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
  image_->SetType(Image::Type::Simple);
  image_->SetRaycastTarget(false);  // it only shows where A presses: the game's UI takes it
  image_->SetEnabled(false);
}

void PointerOverlay::SetRing(const Sprite& ring) {
  image_->SetSprite(ring);
  hasRing_ = true;
  image_->SetEnabled(shown_);
}

void PointerOverlay::Show(bool visible, Vec2 screen) {
  if (visible != shown_) image_->SetEnabled(visible && hasRing_);
  shown_ = visible;
  if (!visible) return;
  const Display* display = scene_.services().display;
  const float scale = display ? canvas_->ScaleFactor(display->width, display->height) : 1.0f;
  // The scale is compared too, since after a resize the same pixel lies at other canvas units: at
  // scale 1.5, pixel (300, 150) goes to (200, 100).
  if (screen == at_ && scale == scale_) return;
  at_ = screen;
  scale_ = scale;
  ring_->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}

}  // namespace pp
