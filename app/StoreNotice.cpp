/*
 * Builds a strip of text once, disabled, in a scene of its own, then decides each frame from the
 * store and the game clock whether it is visible. After the constructor only the enabled flags of
 * the backdrop and the text change.
 */
#include "app/StoreNotice.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pp {

namespace {
constexpr int kOverlayOrder = 1500000;  // over the game's canvases, under the gamepad's pointer
}

StoreNotice::StoreNotice(Engine& engine) : engine_(engine), scene_(engine.services(), -1) {
  GameObject* root = scene_.CreateObject("StoreNoticeCanvas");
  root->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
  root->AddComponent<CanvasScaler>();

  GameObject* strip = scene_.CreateObject("StoreNotice", root);
  auto* rect = strip->AddComponent<RectTransform>();
  rect->SetAnchors({0.5f, 0.0f},
                   {0.5f, 0.0f});  // bottom centre: clear of the gold and the menu's buttons
  rect->SetPivot({0.5f, 0.0f});
  // Both anchors share one point, so the delta is the whole size: 620 by 100, spanning 10 to 110
  // above the bottom edge.
  rect->SetSizeDelta({620, 100});
  rect->SetAnchoredPosition({0, 10});
  backdrop_ = strip->AddComponent<Image>();
  backdrop_->SetColor(Color{0.08f, 0.08f, 0.1f, 0.82f});
  backdrop_->SetRaycastTarget(false);  // it only tells: the game's buttons under it still work
  backdrop_->SetEnabled(false);

  GameObject* words = scene_.CreateObject("StoreNoticeText", strip);
  auto* wordsRect = words->AddComponent<RectTransform>();
  wordsRect->SetAnchors({0, 0}, {1, 1});
  // Here the anchors stretch with the strip, so the delta is an inset: 588 by 92 is left for the
  // words.
  wordsRect->SetSizeDelta({-32, -8});
  text_ = words->AddComponent<Text>();
  text_->SetText(kText);
  text_->SetFontSize(22);
  text_->SetColor(Color{1.0f, 0.92f, 0.6f, 1.0f});
  text_->SetAlignment(TextAlign::MiddleCenter);
  text_->SetWrap(true);
  text_->SetRaycastTarget(false);
  text_->SetEnabled(false);
}

void StoreNotice::DeliverNotifications() {
  const Store* store = engine_.services().store;
  const bool held = store && store->savingHeld();
  const double now = engine_.time().time();
  // Never reset, so the time runs on through a recovery: first held at 100, it can show until 112,
  // and a hold that starts at 200 shows nothing.
  if (held && shownSince_ < 0) shownSince_ = now;  // once per session
  Show(held && now - shownSince_ < kShowSeconds);
}

void StoreNotice::Show(bool on) {
  // shown_ starts false, matching the components the constructor disabled.
  if (on == shown_) return;
  shown_ = on;
  backdrop_->SetEnabled(on);
  text_->SetEnabled(on);
}

}  // namespace pp
