#include "flight/HudLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace pp {

namespace {

// A screen rectangle in the reference layout KeyZones scales from: x by 1280 / width, y by
// 720 / height, so that the key's finger lands back on the rectangle's centre.
Rect ToReference(const Rect& r, int width, int height) {
  const float sx = KeyZones::kReferenceWidth / static_cast<float>(width);
  const float sy = KeyZones::kReferenceHeight / static_cast<float>(height);
  return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

}  // namespace

void HudLayout::BindKey(Key key, GameObject* cell) {
  if (keyCount_ < kMaxKeys) keys_[static_cast<size_t>(keyCount_++)] = {key, cell};
  Rect r;
  if (cell && ScreenRectOf(*cell, static_cast<int>(KeyZones::kReferenceWidth),
                         static_cast<int>(KeyZones::kReferenceHeight), r))
    scene().GetOrAddModule<KeyZones>().Bind(key, r);
}

void HudLayout::Start() {
  if (const RectTransform* pad = leftPad.get()) largestPad_ = pad->sizeDelta();
  if (const RectTransform* track = indicator.get()) longestTrack_ = track->sizeDelta().y;
  seenWidth_ = seenHeight_ = -1;
  Update();
}

void HudLayout::Update() {
  const Display& display = *services().display;
  if (display.width == seenWidth_ && display.height == seenHeight_) return;
  seenWidth_ = display.width;
  seenHeight_ = display.height;
  if (display.width <= 0 || display.height <= 0) return;
  Layout(display.width, display.height);
  BindKeysToCells(display.width, display.height);
}

void HudLayout::Layout(int width, int height) {
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor(width, height) : 1.0f;
  const Vec2 size{static_cast<float>(width) / scale, static_cast<float>(height) / scale};

  // The column's top: the pause button's foot, in canvas units from the bottom.
  float columnTop = size.y;
  Rect pause;
  if (pauseButton && ScreenRectOf(*pauseButton, width, height, pause)) columnTop = pause.y / scale;
  columnTop -= columnGap;
  const RectTransform* plate = heightPlate.get();
  const float plateHeight = plate ? plate->sizeDelta().y : 0.0f;
  const float columnPieces = 2 * handleReach + columnGap + plateHeight;  // all but the track

  // Each pad beside the banner's strip, square, leaving the column room for a short track.
  float pad = std::min(largestPad_.x, (size.x - bannerStrip.x) * 0.5f - bannerGap);
  pad = std::min(pad, columnTop - columnGap - columnPieces - shortestTrack);
  pad = std::max(pad, 0.0f);
  for (RectTransform* p : {leftPad.get(), rightPad.get()})
    if (p) p->SetSizeDelta({pad, pad});

  // The indicator and, above it, its plate, centred in the column; the track as long as fits.
  const float bottom = pad + columnGap;
  const float room = std::max(columnTop - bottom, 0.0f);
  const float track = std::clamp(room - columnPieces, 0.0f, longestTrack_);
  const float from = bottom + 0.5f * std::max(room - track - columnPieces, 0.0f);
  if (RectTransform* t = indicator.get()) {
    t->SetSizeDelta({t->sizeDelta().x, track});
    t->SetAnchoredPosition({t->anchoredPosition().x, from + handleReach});
  }
  if (RectTransform* p = heightPlate.get())
    p->SetAnchoredPosition({p->anchoredPosition().x, from + 2 * handleReach + track + columnGap});
}

void HudLayout::BindKeysToCells(int width, int height) {
  KeyZones* zones = scene().module<KeyZones>();
  if (!zones) return;
  for (int i = 0; i < keyCount_; ++i) {
    const KeyCell& k = keys_[static_cast<size_t>(i)];
    Rect r;
    if (k.cell && ScreenRectOf(*k.cell, width, height, r))
      zones->Bind(k.key, ToReference(r, width, height));
  }
}

}  // namespace pp
