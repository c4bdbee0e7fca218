// What the ads draw over the game: a scene of their own, never loaded by the scene manager, with
// one canvas drawn after every canvas of the game (see RenderSystem::AddOverlay). It holds the
// bottom banner strip and the full-screen page of an interstitial or a rewarded video with its
// countdown and close button.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Button;
class GameObject;
class Image;
class Text;

class AdOverlay {
 public:
  explicit AdOverlay(Services& services);  // the engine's services: time, input, display, fonts
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // The bottom banner strip, for the given unit; hidden when visible is false.
  void SetBanner(bool visible, std::string_view unitId);
  // Opens the full-screen page with a title; the close button runs onClose.
  void OpenPage(std::string_view title, std::string_view body);
  // Closes the full-screen page.
  void ClosePage();
  // The countdown line of the open page.
  void SetCountdown(std::string_view line);
  // Whether the close button can be seen and pressed.
  void SetCloseShown(bool shown);
  // Runs the page's pointer events for this frame (the close button).
  void RunPointerEvents();

  bool pageOpen() const { return pageOpen_; }
  bool closeShown() const { return closeShown_; }
  bool bannerShown() const { return bannerShown_; }
  Vec2 CloseButtonCentre() const;  // screen pixels, origin at the bottom-left
  // Where the bottom banner strip lies (or would lie) on the screen: pixels, origin bottom-left.
  Rect BannerScreenRect() const;
  Scene& scene() { return scene_; }
  const std::string& countdown() const { return countdown_; }

  std::function<void()> onClose;  // the close button was pressed

 private:
  GameObject* Panel(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size);

  Scene scene_;
  GameObject* canvas_ = nullptr;
  Image* bannerImage_ = nullptr;
  Text* bannerText_ = nullptr;
  Image* pageImage_ = nullptr;
  Text* pageTitle_ = nullptr;
  Text* pageBody_ = nullptr;
  Text* pageCountdown_ = nullptr;
  Image* closeImage_ = nullptr;
  Text* closeGlyph_ = nullptr;
  Button* closeButton_ = nullptr;
  std::string countdown_;
  bool pageOpen_ = false;
  bool closeShown_ = false;
  bool bannerShown_ = false;
};

}  // namespace pp
