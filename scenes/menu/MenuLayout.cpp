#include "scenes/menu/MenuLayout.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pp {
namespace {

// The largest rectangle of that width-over-height shape inside the box.
Vec2 Fit(float aspect, Vec2 box) {
  if (box.x <= 0 || box.y <= 0) return {0, 0};
  return box.x / box.y >= aspect ? Vec2(box.y * aspect, box.y) : Vec2(box.x, box.x / aspect);
}

}  // namespace

void MenuLayout::Start() { Update(); }

void MenuLayout::Update() {
  const Display* display = services().display;
  const int w = display ? display->width : 1280, h = display ? display->height : 720;
  if (w == seenWidth_ && h == seenHeight_) return;
  seenWidth_ = w;
  seenHeight_ = h;
  if (w > 0 && h > 0) Layout(w, h);
}

float MenuLayout::PictureArea(const Rect& region) const {
  float area = 0;
  for (const MapPicture& m : maps) {
    const Vec2 s = Fit(m.aspect, {region.width - 2 * frameInset, region.height - 2 * frameInset});
    area += s.x * s.y;
  }
  return area;
}

Rect MenuLayout::PictureRegion(Vec2 c) const {
  const float top = c.y - topBand - gap;
  // Either the picture keeps above the daily button, between the carousel arrows, or it reaches
  // down to the level row, kept as far from both sides as the daily button is from its own.
  const float wide = arrowReach + gap, narrow = std::max(wide, -daily.x + gap);
  const float aboveDaily = daily.y + daily.height + gap;
  const Rect a{wide, aboveDaily, c.x - 2 * wide, top - aboveDaily};
  const Rect b{narrow, levelRowTop + gap, c.x - 2 * narrow, top - levelRowTop - gap};
  return PictureArea(a) >= PictureArea(b) ? a : b;
}

void MenuLayout::Layout(int width, int height) {
  const float scale = canvas ? canvas->ScaleFactor(width, height) : 1.0f;
  const Vec2 c{static_cast<float>(width) / scale, static_cast<float>(height) / scale};

  // The arrows at the middle, or higher where the properties panel would reach them.
  float arrowY = c.y * 0.5f + arrowLift;
  if (RectTransform* panel = propertiesPanel.get()) {
    const float panelTop = panel->anchoredPosition().y + panel->sizeDelta().y;
    arrowY = std::max(arrowY, panelTop + gap + arrowHalf);
  }
  for (RectTransform* arrow : {leftArrow.get(), rightArrow.get()}) {
    if (arrow) arrow->SetAnchoredPosition({arrow->anchoredPosition().x, arrowY - c.y * 0.5f});
  }

  // Each picture centred in the region, its frame round it, the lock over all of them.
  const Rect region = PictureRegion(c);
  const Vec2 centre = region.center() - c * 0.5f;  // from the canvas's centre
  Vec2 largest{0, 0};
  for (const MapPicture& m : maps) {
    const Vec2 size =
        Fit(m.aspect, {region.width - 2 * frameInset, region.height - 2 * frameInset});
    largest = glm::max(largest, size + Vec2(2 * frameInset));
    if (RectTransform* f = m.frame.get()) {
      f->SetSizeDelta(size + Vec2(2 * frameInset));
      f->SetAnchoredPosition(centre);
    }
    if (RectTransform* p = m.picture.get()) {
      p->SetSizeDelta(size);
      p->SetAnchoredPosition(centre);
    }
  }
  if (RectTransform* l = lock.get()) {
    l->SetSizeDelta(largest);
    l->SetAnchoredPosition(centre);
  }
}

}  // namespace pp
