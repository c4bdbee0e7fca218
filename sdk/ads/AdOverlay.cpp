/*
 * Draws a banner strip and a full-screen page with a title, a body, a countdown line and a close
 * button, all in a scene of its own whose canvas sorts above the game's. The constructor makes the
 * objects once with their images, labels and button disabled; later calls only change texts and
 * switch those components on and off. Taps are handled when RunPointerEvents is called, and a tap
 * on the close button then calls onClose, which leaves closing the page to the owner.
 */
#include "sdk/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace pp {

namespace {

constexpr int kOverlayOrder = 1000000;  // above any canvas a scene could ask for
constexpr float kCloseSize = 84;        // canvas units of the 1280 x 720 reference
constexpr float kCloseMargin = 24;      // from the top-right corner
constexpr Vec2 kBannerSize{640, 100};   // 320 x 50 at the two canvas units per point of a phone

// Returns the label disabled, so it stays unseen until SetBanner, OpenPage or SetCloseShown
// enables it.
Text* AddLabel(GameObject* o, std::string_view content, int size, Color colour, TextAlign align,
               bool bold) {
  auto* text = o->AddComponent<Text>();
  text->SetText(content);
  text->SetFontSize(size);
  text->SetColor(colour);
  text->SetAlignment(align);
  text->SetBold(bold);
  text->SetEnabled(false);
  return text;
}

Image* AddPlain(GameObject* o, Color colour, bool raycast) {
  auto* image = o->AddComponent<Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(raycast);
  image->SetEnabled(false);
  return image;
}

}  // namespace

AdOverlay::AdOverlay(Services& services) : scene_(services, -1) {
  scene_.GetOrAddModule<EventSystem>();  // its own pointers, apart from the game's
  canvas_ = scene_.CreateObject("AdsOverlayCanvas");
  canvas_->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
  canvas_->AddComponent<CanvasScaler>();
  canvas_->AddComponent<GraphicRaycaster>();

  GameObject* banner = Panel("AdsBanner", canvas_, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                             kBannerSize);
  bannerImage_ = AddPlain(banner, Color{0.12f, 0.16f, 0.22f, 1}, false);
  GameObject* bannerLabel = Panel("AdsBannerText", banner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                  {0, 0});
  bannerText_ = AddLabel(bannerLabel, "Test Ad", 20, Color{0.9f, 0.9f, 0.9f, 1},
                         TextAlign::MiddleCenter, false);
  bannerText_->SetWrap(false);

  GameObject* page = Panel("AdsPage", canvas_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  pageImage_ = AddPlain(page, Color{0.05f, 0.06f, 0.09f, 0.82f}, true);  // blocks the game
  pageTitle_ = AddLabel(Panel("AdsPageTitle", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0, 120}, {1000, 110}),
                        "", 72, Color{1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  pageBody_ = AddLabel(Panel("AdsPageBody", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 10}, {1000, 80}),
                       "", 34, Color{0.75f, 0.8f, 0.88f, 1}, TextAlign::MiddleCenter, false);
  pageCountdown_ = AddLabel(Panel("AdsPageCountdown", page, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, -120}, {1000, 90}),
                            "", 48, Color{1, 0.82f, 0.3f, 1}, TextAlign::MiddleCenter, true);
  GameObject* close = Panel("AdsClose", page, {1, 1}, {1, 1}, {1, 1},
                            {-kCloseMargin, -kCloseMargin}, {kCloseSize, kCloseSize});
  closeImage_ = AddPlain(close, Color{0.25f, 0.27f, 0.32f, 1}, true);
  closeButton_ = close->AddComponent<Button>();
  // The click only reports: the page stays open until ClosePage is called. closeShown_ is checked
  // again at click time, and an empty onClose is skipped. Capturing this ties the overlay to its
  // address for as long as the button exists.
  closeButton_->onClick = [this] {
    if (closeShown_ && onClose) onClose();
  };
  closeButton_->SetEnabled(false);
  closeGlyph_ = AddLabel(Panel("AdsCloseGlyph", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                               {0, 0}),
                         "X", 46, Color{1, 1, 1, 1}, TextAlign::MiddleCenter, true);
}

// With equal anchors, size is the panel's own size; with anchors {0, 0} to {1, 1} it is added to
// the parent's, so a size of {0, 0} fills the parent.
GameObject* AdOverlay::Panel(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                             Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject* o = scene_.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return o;
}

void AdOverlay::SetBanner(bool visible, std::string_view unitId) {
  // The line is composed only on the change from hidden to shown: a different unitId passed while
  // the banner is up leaves the text as it was, until the banner has been hidden and shown again.
  if (visible && !bannerShown_) {
    std::string line = "Test Ad  \xC2\xB7  ";
    line.append(unitId);
    bannerText_->SetText(line);
  }
  bannerShown_ = visible;
  bannerImage_->SetEnabled(visible);
  bannerText_->SetEnabled(visible);
}

void AdOverlay::OpenPage(std::string_view title, std::string_view body) {
  pageTitle_->SetText(title);
  pageBody_->SetText(body);
  // The cached line and the label are emptied together: SetCountdown compares against the cache,
  // so a line left from the previous page would make it skip an identical first line and leave the
  // label blank.
  countdown_.clear();
  pageCountdown_->SetText("");
  pageOpen_ = true;
  pageImage_->SetEnabled(true);
  pageTitle_->SetEnabled(true);
  pageBody_->SetEnabled(true);
  pageCountdown_->SetEnabled(true);
  SetCloseShown(false);
}

void AdOverlay::ClosePage() {
  pageOpen_ = false;
  pageImage_->SetEnabled(false);
  pageTitle_->SetEnabled(false);
  pageBody_->SetEnabled(false);
  pageCountdown_->SetEnabled(false);
  SetCloseShown(false);
}

void AdOverlay::SetCountdown(std::string_view line) {
  if (countdown_ == line) return;  // the text is laid out again only when it changes
  countdown_.assign(line);
  pageCountdown_->SetText(line);
}

void AdOverlay::SetCloseShown(bool shown) {
  closeShown_ = shown;
  closeImage_->SetEnabled(shown);
  closeGlyph_->SetEnabled(shown);
  closeButton_->SetEnabled(shown);
}

void AdOverlay::RunPointerEvents() {
  scene_.RunUiEvents();
  scene_.FlushDestroys();
}

Vec2 AdOverlay::CloseButtonCentre() const {
  const Display* display = scene_.services().display;
  const int w = display ? display->width : 1280;
  const int h = display ? display->height : 720;
  const float scale = canvas_->GetComponent<CanvasScaler>()->ScaleFor(w, h);
  // The button's top-right corner sits kCloseMargin in from the screen's, so its centre is half a
  // size further: 24 + 42 = 66 canvas units, times the scale. At scale 1 on 1280 x 720 the result
  // is (1214, 654), with y counted from the bottom.
  const float inset = (kCloseMargin + kCloseSize / 2) * scale;
  return {static_cast<float>(w) - inset, static_cast<float>(h) - inset};
}

Rect AdOverlay::BannerScreenRect() const {
  const Display* display = scene_.services().display;
  const int w = display ? display->width : 1280;
  const int h = display ? display->height : 720;
  UiPlacement p;
  // Without a placement the result is a default Rect; bannerShown_ is not consulted here.
  if (!ComputePlacement(bannerImage_->gameObject(), w, h, p)) return {};
  const Vec2 a = p.toScreen.Apply({p.rect.x, p.rect.y});  // the strip is never turned
  const Vec2 b = p.toScreen.Apply({p.rect.xMax(), p.rect.yMax()});
  // Taking the smaller coordinates and absolute differences keeps width and height from going
  // negative even if toScreen flips an axis.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace pp
