/*
 * Builds the leaderboard overlay's widgets once, in the constructor, and afterwards only refills,
 * shows and hides them. Open writes the three texts and then enables the images, texts and button;
 * Close disables the same set. A press on the close button travels from RunPointerEvents through
 * the scene's UI events to onClose, and the screen stays up until its owner calls Close. The owner
 * therefore has to run the pointer events each frame while the screen is open.
 */
#include "sdk/gameservices/LeaderboardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pp {

namespace {

constexpr int kOverlayOrder = 1000001;  // above the game's canvases (and the ads' banner)
// Canvas units, before the scaler; CloseButtonCentre multiplies them by the scale to get pixels.
constexpr float kCloseSize = 84;
constexpr float kCloseMargin = 24;

}  // namespace

LeaderboardScreen::LeaderboardScreen(Services& services) : scene_(services, -1) {
  scene_.GetOrAddModule<EventSystem>();  // its own pointers, apart from the game's
  canvas_ = scene_.CreateObject("ServicesLeaderboardCanvas");
  canvas_->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
  canvas_->AddComponent<CanvasScaler>();
  canvas_->AddComponent<GraphicRaycaster>();

  GameObject* back = scene_.CreateObject("ServicesLeaderboardBack", canvas_);
  auto* backRect = back->AddComponent<RectTransform>();
  // Anchors on opposite corners of the parent with no size delta stretch the backdrop over the
  // whole canvas at any window size.
  backRect->SetAnchors({0, 0}, {1, 1});
  backRect->SetSizeDelta({0, 0});
  auto* backImage = back->AddComponent<Image>();
  backImage->SetColor(Color{0.04f, 0.09f, 0.07f, 0.97f});  // blocks the game under it
  images_.push_back(backImage);

  GameObject* card = Panel("ServicesLeaderboardCard", back, {0.5f, 0.5f}, {0, -10}, {900, 560});
  auto* cardImage = card->AddComponent<Image>();
  cardImage->SetColor(Color{0.1f, 0.2f, 0.16f, 1});
  images_.push_back(cardImage);

  auto label = [this](GameObject* o, int size, Color colour, TextAlign align, bool bold) {
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(align);
    text->SetBold(bold);
    texts_.push_back(text);
    return text;
  };
  // The three text panels hang from the card's top edge, y being the panel's centre: the title
  // covers 20 to 100 units down, the best score 115 to 185 and the list 200 to 540, inside the
  // card's 560.
  title_ = label(Panel("ServicesLeaderboardTitle", card, {0.5f, 1}, {0, -60}, {820, 80}), 48,
                 Color{1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  title_->SetWrap(false);
  title_->SetBestFit(24);  // long ids shrink the line rather than wrap into the score
  bestText_ = label(Panel("ServicesLeaderboardBest", card, {0.5f, 1}, {0, -150}, {820, 70}), 40,
                     Color{1, 0.85f, 0.35f, 1}, TextAlign::MiddleCenter, true);
  list_ = label(Panel("ServicesLeaderboardAchievements", card, {0.5f, 1}, {0, -370}, {820, 340}),
                30, Color{0.85f, 0.95f, 0.9f, 1}, TextAlign::UpperLeft, false);

  // From the top-right corner the centre moves in by 24 + 42 = 66 units each way, which leaves the
  // 24-unit margin outside the button.
  GameObject* close = Panel("ServicesLeaderboardClose", back, {1, 1},
                            {-kCloseMargin - kCloseSize / 2, -kCloseMargin - kCloseSize / 2},
                            {kCloseSize, kCloseSize});
  auto* closeImage = close->AddComponent<Image>();
  closeImage->SetColor(Color{0.2f, 0.3f, 0.26f, 1});
  images_.push_back(closeImage);
  close_ = close->AddComponent<Button>();
  // onClose is looked up at the press, so the owner may set it after construction.
  close_->onClick = [this] {
    if (onClose) onClose();
  };
  GameObject* glyph = scene_.CreateObject("ServicesLeaderboardCloseGlyph", close);
  auto* glyphRect = glyph->AddComponent<RectTransform>();
  glyphRect->SetAnchors({0, 0}, {1, 1});
  glyphRect->SetSizeDelta({0, 0});
  Text* x = label(glyph, 46, Color{1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  x->SetText("X");
  // Comes last because Show uses close_ and reaches only the widgets already in the lists.
  Show(false);
}

// With both anchors on one point the size delta is the panel's actual size, and the central pivot
// makes position the offset of its centre from that point.
GameObject* LeaderboardScreen::Panel(const char* name, GameObject* parent, Vec2 anchor,
                                     Vec2 position, Vec2 size) {
  GameObject* o = scene_.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(anchor, anchor);
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return o;
}

// An image or text missing from images_ or texts_ would keep its own enabled state here and could
// stay visible after Close.
void LeaderboardScreen::Show(bool shown) {
  open_ = shown;
  for (Image* i : images_) i->SetEnabled(shown);
  for (Text* t : texts_) t->SetEnabled(shown);
  close_->SetEnabled(shown);
}

void LeaderboardScreen::Open(const std::string& title, const std::string& bestLine,
                             const std::vector<std::string>& achievements) {
  best_ = bestLine;
  achievements_ = "Achievements unlocked: " + std::to_string(achievements.size());
  for (const std::string& id : achievements) achievements_ += "\n  \xE2\x98\x85 " + id;
  title_->SetText(title);
  bestText_->SetText(best_);
  list_->SetText(achievements_);
  Show(true);
}

void LeaderboardScreen::Close() { Show(false); }

void LeaderboardScreen::RunPointerEvents() {
  scene_.RunUiEvents();
  scene_.FlushDestroys();
}

// Must match the close button's layout in the constructor. At a scale of 1 on 1280 by 720, the
// size assumed without a display, the centre is (1214, 654).
Vec2 LeaderboardScreen::CloseButtonCentre() const {
  const Display* display = scene_.services().display;
  const int w = display ? display->width : 1280;
  const int h = display ? display->height : 720;
  const float scale = canvas_->GetComponent<CanvasScaler>()->ScaleFor(w, h);
  const float inset = (kCloseMargin + kCloseSize / 2) * scale;
  return {static_cast<float>(w) - inset, static_cast<float>(h) - inset};
}

}  // namespace pp
