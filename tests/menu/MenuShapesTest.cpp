// Every menu screen on every screen shape from 4:3 to 21:9: each screen is reached as a player
// reaches it (taps, a watched video, a first start), the bottom banner is loaded and shown, and
// every element drawn on the top layer (what lies above the topmost element that covers the whole
// screen: a map's backdrop, a dialog's dimmed layer) must stay on the screen, off the banner and
// off every other element, but for a short list of allowed containments. A map picture stays
// inside its rounded frame, and close checkpoint markers stay usable: the chosen one is drawn on
// top and a tap on an open one's marker chooses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "sdk/ads/AdOverlay.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenShapes.h"

namespace pp {
namespace {

using Shape = ScreenShape;
using Quad = std::array<Vec2, 4>;

// One element drawn on the screen.
struct Shown {
  const GameObject* object;
  Rect bounds;  // its screen rectangle (the bounds of its corners)
  Quad corners;
  std::array<int, 3> drawOrder;  // canvas sorting order, canvas, place in the hierarchy
};

// Pairs that may overlap: the first lies on the second. A name ending in '*' is a prefix.
struct Allowed {
  const char* on;
  const char* under;
};
constexpr Allowed kAllowed[] = {
    {"CanvasMap*Picture", "CanvasMap*Frame"},  // a map in its frame
    {"CheckPoint*", "CanvasMap*Frame"},        // its markers on the map, up to the frame's edge
    {"CheckPoint*", "CheckPoint*"},            // pads close together: the chosen is drawn on top
    {"ButtonLockMap*", "CanvasMap*"},          // a locked map's lock lies over its picture
    {"SoundButton", "SoundButtonFace"},        // the sound icon on its round face
    {"WheelArrowImage", "WheelImage"},         // the pointer over the wheel's rim
    {"ButtonLockMap*", "CheckPoint*"},         // and over its markers
    {"QuickTip*", "CanvasMap*"},               // a passing hint may cross a map's picture
    {"QuickTip*", "CheckPoint*"},
};
// Round pictures: what they cover is their disc, whatever their turn.
constexpr const char* kRound[] = {"WheelImage"};

bool NameMatches(const std::string& name, const char* pattern) {
  const std::string p(pattern);
  const size_t star = p.find('*');
  if (star == std::string::npos) return name == p;
  return name.size() >= p.size() - 1 && name.compare(0, star, p, 0, star) == 0 &&
         name.compare(name.size() - (p.size() - star - 1), std::string::npos, p, star + 1,
                      std::string::npos) == 0;
}

bool IsUnder(const GameObject& o, const GameObject& root) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

bool MayOverlap(const GameObject& a, const GameObject& b) {
  if (IsUnder(a, b) || IsUnder(b, a)) return true;  // a label or icon on its own button or panel
  for (const Allowed& p : kAllowed) {
    if ((NameMatches(a.name(), p.on) && NameMatches(b.name(), p.under)) ||
        (NameMatches(b.name(), p.on) && NameMatches(a.name(), p.under)))
      return true;
  }
  return false;
}

// Separating axes of two convex quads (turned wheel labels included), with a hair of slack.
bool QuadsOverlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
      const Vec2 n{-e.y, e.x};
      float aMin = 1e9f, aMax = -1e9f, bMin = 1e9f, bMax = -1e9f;
      for (const Vec2& p : a)
        aMin = std::min(aMin, glm::dot(p, n)), aMax = std::max(aMax, glm::dot(p, n));
      for (const Vec2& p : b)
        bMin = std::min(bMin, glm::dot(p, n)), bMax = std::max(bMax, glm::dot(p, n));
      const float slack = 0.5f * glm::length(n);  // half a pixel
      if (aMax <= bMin + slack || bMax <= aMin + slack) return false;
    }
  }
  return true;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x + 0.5f < b.xMax() && b.x + 0.5f < a.xMax() && a.y + 0.5f < b.yMax() &&
         b.y + 0.5f < a.yMax();
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + ".." +
         std::to_string(static_cast<int>(r.xMax())) + " x " +
         std::to_string(static_cast<int>(r.y)) + ".." + std::to_string(static_cast<int>(r.yMax())) +
         "]";
}

// How a screen is reached.
enum class Reach {
  Hangar,
  HangarLocked,
  Industrial,
  Mountains,
  City,
  Havana,
  MoreMenu,
  Difficulty,
  Language,
  Exit,
  SignIn,
  DroneLockedTip,
  MapLockedTip,
  Unlock,
  NotEnoughGold,
  Rate,
  Wheel,
  WheelPrize,
  NewMapTip,
  AgeGate,
  InvalidYear,
  PrivacyAndAds,
  ConsentAgain
};

struct ScreenCase {
  const char* name;
  Reach reach;
  std::vector<const char*> shows;  // what proves the screen is up
};

const ScreenCase kScreens[] = {
    {"Hangar", Reach::Hangar, {"DronePropertiesPanel", "NextButton", "LeftButton"}},
    {"HangarLockedDrone", Reach::HangarLocked, {"ButtonLock", "LockImage"}},
    {"Industrial", Reach::Industrial, {"CanvasMapHavanaPicture", "LevelText", "DailyButton"}},
    {"Mountains", Reach::Mountains, {"CanvasMapMountainsPicture", "ButtonRightLevel"}},
    {"City", Reach::City, {"CanvasMapPicture", "ButtonLockMap"}},
    {"Havana", Reach::Havana, {"CanvasMapIndustrialPicture", "FlyButton"}},
    {"MoreMenu", Reach::MoreMenu, {"MoreMenu", "SoundButton", "PrivacyButton"}},
    {"Difficulty", Reach::Difficulty, {"DifficultyDialog", "ExpertButton"}},
    {"Language", Reach::Language, {"LanguageMenu", "LanguageFranceButton"}},
    {"Exit", Reach::Exit, {"ExitDialog", "ExitYesButton"}},
    {"SignIn", Reach::SignIn, {"LoginDialog", "LoginYesButton"}},
    {"DroneLockedTip", Reach::DroneLockedTip, {"TipDialog", "BackTipButton"}},
    {"MapLockedTip", Reach::MapLockedTip, {"TipDialog", "BackTipButton"}},
    {"Unlock", Reach::Unlock, {"YNDialogPanel", "YesButton", "NoButton"}},
    {"NotEnoughGold", Reach::NotEnoughGold, {"YNDialogPanel", "CancelButton"}},
    {"Rate", Reach::Rate, {"RateBackground", "RateButton"}},
    {"Wheel", Reach::Wheel, {"WheelImage", "WheelSpinButton", "Prize7Text"}},
    {"WheelPrize", Reach::WheelPrize, {"PrizeDialog", "PrizeCancelButton"}},
    {"NewMapTip", Reach::NewMapTip, {"QuickTipDialog"}},
    {"AgeGate", Reach::AgeGate, {"ConfirmButton"}},
    {"InvalidYear", Reach::InvalidYear, {"ButtonInvalidYearCancel"}},
    {"PrivacyAndAds", Reach::PrivacyAndAds, {"AdWarningDialog", "PrivacyConsentButton"}},
    {"ConsentAgain", Reach::ConsentAgain, {"EuConsentDialog", "EuConsentYesButton"}},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class MenuShapes : public MenuFixture {
 protected:
  void Size(const Shape& shape) {
    h.engine().display().width = shape.w;
    h.engine().display().height = shape.h;
    w_ = shape.w;
    h_ = shape.h;
  }

  // A returning player with much open; without consent the age gate asks first.
  void OpenReturning(bool consent = true) {
    Store& st = h.store();
    if (consent) {
      Returning();
    } else {
      st.SetInt(keys::kNotTheFirstTime, 1);
      st.SetInt(keys::kCurrentDrone, 1);
      st.SetInt(keys::kCurrentDifficulty, 1);
      st.SetInt(keys::kCurrentScreen, 1);
      st.SetInt(keys::DroneUnlocked(1), 1);
      st.SetString(keys::kLanguage, "en");
    }
    st.SetInt(keys::MapUnlocked(Map::Industrial), 1);
    st.SetInt(keys::MapUnlocked(Map::Mountains), 1);
    st.SetInt(keys::MapUnlocked(Map::Havana), 1);
    for (int n = 1; n <= 20; ++n) st.SetInt(keys::LevelUnlocked(Map::Industrial, n), 1);
    st.SetInt(keys::CurrentLevel(Map::Industrial), 20);
    st.SetInt(keys::CurrentLevel(Map::Mountains), 1);
    st.SetInt(keys::CurrentLevel(Map::Havana), 1);
    st.SetInt(keys::kDailyLandingIsNowAvailable, 1);
    st.SetInt(keys::kOverallScore, 8888888);  // a long gold figure
    st.SetInt(keys::kRated, 1);  // Industrial's level 15 is open: no rate prompt at start
    Open();
  }

  void Taps(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      Tap(n);
      h.Step(2);
    }
  }

  void ReachScreen(Reach reach) {
    Store& st = h.store();
    switch (reach) {
      case Reach::Hangar:
        OpenReturning();
        break;
      case Reach::HangarLocked:
        OpenReturning();
        Taps({"RightButton"});
        break;
      case Reach::Industrial:
        OpenReturning();
        Taps({"NextButton"});
        break;
      case Reach::Mountains:
        OpenReturning();
        Taps({"NextButton", "RightButton"});
        break;
      case Reach::City:
        OpenReturning();
        Taps({"NextButton", "RightButton", "RightButton"});
        break;
      case Reach::Havana:
        OpenReturning();
        Taps({"NextButton", "RightButton", "RightButton", "RightButton"});
        break;
      case Reach::MoreMenu:
        OpenReturning();
        Taps({"MoreMenuButton"});
        break;
      case Reach::Difficulty:
        OpenReturning();
        Taps({"MoreMenuButton", "DifficultyButton"});
        break;
      case Reach::Language:
        OpenReturning();
        Taps({"MoreMenuButton", "LanguageButton"});
        break;
      case Reach::Exit:
        OpenReturning();
        Taps({"QuitButton"});
        break;
      case Reach::SignIn:
        OpenReturning();
        Taps({"LeaderboardButton"});
        break;
      case Reach::DroneLockedTip:
        OpenReturning();
        Taps({"RightButton", "NextButton"});
        break;
      case Reach::MapLockedTip:
        OpenReturning();
        Taps({"NextButton", "RightButton", "RightButton", "FlyButton"});
        break;
      case Reach::Unlock:
        OpenReturning();
        Taps({"RightButton", "ButtonLock"});
        break;
      case Reach::NotEnoughGold:
        st.SetInt(keys::kOverallScore, 10);
        Returning();
        Open();
        Taps({"RightButton", "ButtonLock"});
        break;
      case Reach::Rate:
        st.SetInt(keys::LevelUnlocked(Map::Industrial, 15), 1);
        Returning();
        Open();
        break;
      case Reach::Wheel:
      case Reach::WheelPrize:
        OpenReturning();
        WatchVideo();
        if (reach == Reach::WheelPrize) {
          Taps({"WheelSpinButton"});
          for (int i = 0; i < 60 * 40 && !ImageShown("PrizeDialog"); ++i) h.Step();
        }
        break;
      case Reach::NewMapTip:
        st.SetInt(keys::kNewLevelUnlockedFromGamePlay, 1);
        OpenReturning();
        h.StepSeconds(1.5f);  // slid in
        break;
      case Reach::AgeGate:
        OpenReturning(false);
        break;
      case Reach::InvalidYear:
        OpenReturning(false);
        h.Type("1");
        Taps({"ConfirmButton"});
        break;
      case Reach::PrivacyAndAds:
        OpenReturning();
        Taps({"MoreMenuButton", "PrivacyButton"});
        break;
      case Reach::ConsentAgain:  // the consent question asked again from "Privacy & ads"
        OpenReturning();
        Taps({"MoreMenuButton", "PrivacyButton", "PrivacyConsentButton"});
        break;
    }
    h.Step(2);
  }

  // The menu's prize: a video watched to its end opens the wheel.
  void WatchVideo() {
    Tap("PrizeWheelButton");
    for (int i = 0; i < 60 * 40 && !ImageShown("PrizeWheelFonasImage"); ++i) h.Step();
    if (h.ads().showing() != AdsSdk::Showing::None) {
      for (int i = 0; i < 60 * 40 && h.ads().showing() != AdsSdk::Showing::None; ++i) {
        const Vec2 c = h.ads().overlay().CloseButtonCentre();
        h.Tap(c.x, c.y);
        h.Step();
      }
    }
  }

  // Every element drawn now, in drawing order.
  std::vector<Shown> Drawn() {
    std::vector<Shown> out;
    std::map<const Canvas*, int> canvasPlace;
    int place = 0;
    std::function<void(const GameObject&, const Canvas*, bool)> visit = [&](const GameObject& o,
                                                                            const Canvas* canvas,
                                                                            bool canvasOn) {
      if (!o.activeInHierarchy()) return;
      if (const Canvas* c = o.GetComponent<Canvas>()) {
        canvas = c;
        canvasOn = canvasOn && c->enabled();
        canvasPlace.emplace(c, place);
      }
      ++place;
      const Image* image = o.GetComponent<Image>();
      const Text* text = o.GetComponent<Text>();
      const bool drawn = (image && image->enabled() && image->color().a > 0.01f) ||
                         (text && text->enabled() && !text->text().empty());
      UiPlacement p;
      if (canvas && canvasOn && drawn && ComputePlacement(o, w_, h_, p) && !p.degenerate()) {
        Shown s{&o, {}, {}, {canvas->sortingOrder(), canvasPlace[canvas], place}};
        ScreenRectOf(o, w_, h_, s.bounds);
        const Rect& r = p.rect;
        s.corners = {p.toScreen.Apply({r.x, r.y}), p.toScreen.Apply({r.xMax(), r.y}),
                     p.toScreen.Apply({r.xMax(), r.yMax()}), p.toScreen.Apply({r.x, r.yMax()})};
        if (std::any_of(std::begin(kRound), std::end(kRound),
                        [&](const char* n) { return o.name() == n; })) {
          const Vec2 c = p.ScreenCenter();
          const float radius = glm::length(s.corners[1] - s.corners[0]) * 0.5f;
          s.bounds = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
          s.corners = {Vec2(s.bounds.x, s.bounds.y), Vec2(s.bounds.xMax(), s.bounds.y),
                       Vec2(s.bounds.xMax(), s.bounds.yMax()), Vec2(s.bounds.x, s.bounds.yMax())};
        }
        const Rect& b = s.bounds;  // wholly off the screen is out of sight, as a slid-out tip
        if (b.xMax() > 0 && b.x < w_ && b.yMax() > 0 && b.y < h_) out.push_back(s);
      }
      const Transform& t = o.transform();
      for (size_t i = 0; i < t.childCount(); ++i)
        visit(t.GetChild(i)->gameObject(), canvas, canvasOn);
    };
    for (size_t i = 0; i < h.scene().objectCount(); ++i) {
      const GameObject& o = *h.scene().objectAt(i);
      if (!o.transform().parent()) visit(o, nullptr, true);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Shown& a, const Shown& b) { return a.drawOrder < b.drawOrder; });
    return out;
  }

  // What is drawn above the topmost element covering the whole screen.
  std::vector<Shown> TopLayer() {
    std::vector<Shown> all = Drawn();
    size_t first = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const Rect& r = all[i].bounds;
      if (r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= w_ - 0.5f && r.yMax() >= h_ - 0.5f) {
        first = i + 1;
      }
    }
    return {all.begin() + static_cast<long>(first), all.end()};
  }

  // The screen's top layer: each part on the screen, off the banner and off the others.
  void ExpectLaidOut(const ScreenCase& screen) {
    const std::vector<Shown> top = TopLayer();
    for (const char* name : screen.shows) {
      EXPECT_TRUE(std::any_of(top.begin(), top.end(),
                              [&](const Shown& s) { return s.object->name() == name; }))
          << name << " is not on the top layer";
    }

    const Rect whole{0, 0, static_cast<float>(w_), static_cast<float>(h_)};
    const bool banner = h.ads().bannerOnScreen();
    const Rect strip = h.ads().overlay().BannerScreenRect();
    EXPECT_EQ(banner, screen.reach != Reach::AgeGate && screen.reach != Reach::InvalidYear)
        << "the banner shows once the consent is known";
    for (size_t i = 0; i < top.size(); ++i) {
      const Shown& a = top[i];
      const Rect& r = a.bounds;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= whole.xMax() + 0.5f &&
                  r.yMax() <= whole.yMax() + 0.5f)
          << a.object->name() << " " << Describe(r) << " leaves the screen " << Describe(whole);
      if (banner) {
        EXPECT_FALSE(Overlap(r, strip)) << a.object->name() << " " << Describe(r)
                                        << " lies under the banner " << Describe(strip);
      }
      for (size_t k = 0; k < i; ++k) {
        const Shown& b = top[k];
        if (MayOverlap(*a.object, *b.object)) continue;
        EXPECT_FALSE(Overlap(a.bounds, b.bounds) && QuadsOverlap(a.corners, b.corners))
            << a.object->name() << " " << Describe(a.bounds) << " lies on " << b.object->name()
            << " " << Describe(b.bounds);
      }
    }
  }

  int w_ = 1280, h_ = 720;
};

class MenuShapesTable : public MenuShapes,
                        public ::testing::WithParamInterface<std::tuple<Shape, ScreenCase>> {};

TEST_P(MenuShapesTable, NoElementLeavesTheScreenOrLiesOnTheBannerOrOnAnother) {
  const Shape shape = std::get<0>(GetParam());
  const ScreenCase& screen = std::get<1>(GetParam());
  Size(shape);
  ReachScreen(screen.reach);
  if (HasFatalFailure()) return;
  ExpectLaidOut(screen);
}

// The window turned from 4:3 to 21:9 and back while a map screen and then the hangar are open.
TEST_F(MenuShapes, AResizeLaysTheOpenScreenOutAgain) {
  Size(kScreenShapes[0]);
  ReachScreen(Reach::Industrial);
  for (const Shape& shape : {kScreenShapes[5], kScreenShapes[0], kScreenShapes[3]}) {
    SCOPED_TRACE(shape.w);
    h.Resize(shape.w, shape.h);
    w_ = shape.w;
    h_ = shape.h;
    h.Step(2);
    ExpectLaidOut(kScreens[2]);
  }
  Taps({"BackToDroneButton"});
  ExpectLaidOut(kScreens[0]);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuShapesTable,
                         ::testing::Combine(::testing::ValuesIn(kScreenShapes),
                                            ::testing::ValuesIn(kScreens)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, ScreenCase>>& info) {
                           const Shape s = std::get<0>(info.param);
                           return std::string(std::get<1>(info.param).name) + "_" +
                                  std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

// The four maps and their markers on each shape.
class MapPictureShapes : public MenuShapes, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    Size(GetParam());
    OpenReturning();
    Taps({"NextButton"});
  }

  // The alpha of the frame's nine-sliced panel at a point of the frame's own rectangle.
  static float FrameAlphaAt(const Image& frame, const Rect& box, Vec2 at) {
    const Sprite& sp = *frame.sprite();
    const Texture& tex = *sp.texture;
    const float ppu = frame.pixelsPerUnit();
    const Vec2 du = (sp.uvMax - sp.uvMin) / sp.pixelSize;
    // Within the corner slices a unit is ppu sprite pixels from the nearest edge.
    const float fromLeft = at.x - box.x, fromRight = box.xMax() - at.x;
    const float fromBottom = at.y - box.y, fromTop = box.yMax() - at.y;
    const float u = fromLeft < fromRight ? sp.uvMin.x + fromLeft * ppu * du.x
                                         : sp.uvMax.x - fromRight * ppu * du.x;
    const float v = fromBottom < fromTop ? sp.uvMax.y - fromBottom * ppu * du.y
                                         : sp.uvMin.y + fromTop * ppu * du.y;
    const int x = std::clamp(static_cast<int>(u * tex.width()), 0, tex.width() - 1);
    const int y = std::clamp(static_cast<int>(v * tex.height()), 0, tex.height() - 1);
    return tex.pixels()[(static_cast<size_t>(y) * tex.width() + x) * 4 + 3] / 255.0f;
  }
};

struct MapNames {
  const char* canvas;
  const char* suffix;
};
constexpr MapNames kMaps[] = {{"CanvasMapHavana", "Havana"},
                              {"CanvasMapMountains", "Village"},
                              {"CanvasMap", ""},
                              {"CanvasMapIndustrial", "Industrial"}};

TEST_P(MapPictureShapes, EachPictureStaysInsideItsRoundedFrame) {
  for (const MapNames& m : kMaps) {
    SCOPED_TRACE(m.canvas);
    GameObject* frame = h.Find(std::string(m.canvas) + "Frame");
    GameObject* picture = h.Find(std::string(m.canvas) + "Picture");
    ASSERT_TRUE(frame && picture);
    UiPlacement f, p;
    ASSERT_TRUE(ComputePlacement(*frame, w_, h_, f) && ComputePlacement(*picture, w_, h_, p));
    const Image& image = *frame->GetComponent<Image>();
    ASSERT_TRUE(image.sprite() && image.sprite()->texture && image.sprite()->texture->pixels());
    ASSERT_LT(FrameAlphaAt(image, f.rect, {f.rect.x + 0.5f, f.rect.y + 0.5f}), 0.5f)
        << "the panel's corner is its rounded, clear part";
    const Rect& r = p.rect;
    for (const Vec2 c :
         {Vec2(r.x, r.y), Vec2(r.xMax(), r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.yMax())}) {
      Vec2 local;
      ASSERT_TRUE(f.toScreen.Invert(p.toScreen.Apply(c), local));
      EXPECT_GT(FrameAlphaAt(image, f.rect, local), 0.9f)
          << "a corner of the picture at " << local.x << ", " << local.y
          << " lies outside the frame's panel";
    }
  }
}

TEST_P(MapPictureShapes, ATapOnAnOpenMarkerChoosesItAndTheChosenIsDrawnOnTop) {
  Store& st = h.store();
  // Industrial is all open (the fixture); Mountains has 1 to 6 open.
  for (int n = 1; n <= 6; ++n) st.SetInt(keys::LevelUnlocked(Map::Mountains, n), 1);
  for (int k = 0; k < 2; ++k) {
    const MapNames& m = kMaps[k];
    SCOPED_TRACE(m.canvas);
    const int open = k == 0 ? 20 : 6;
    for (int n = 1; n <= 20; ++n) {
      SCOPED_TRACE(n);
      const std::string marker = "CheckPoint" + std::to_string(n) + m.suffix;
      const int before = hangar().checkPointCurrent;
      // A finger goes to a part of the marker that shows: the chosen one may lie over its centre.
      GameObject* o = h.Find(marker);
      UiPlacement p;
      ASSERT_TRUE(ComputePlacement(*o, w_, h_, p));
      EventSystem* events = h.scene().module<EventSystem>();
      bool tapped = false;
      for (int k = 0; k < 25 && !tapped; ++k) {
        const int i = (k % 5 + 2) % 5, j = (k / 5 + 2) % 5;  // from the middle outwards
        const Vec2 at = p.toScreen.Apply({p.rect.x + p.rect.width * (0.1f + 0.2f * i),
                                          p.rect.y + p.rect.height * (0.1f + 0.2f * j)});
        if (events->ControlAt(at) != o->GetComponent<Button>()) continue;
        h.Tap(at.x, at.y);
        tapped = true;
      }
      ASSERT_TRUE(tapped) << marker << " is hidden under its neighbours";
      h.Step(2);
      EXPECT_EQ(hangar().checkPointCurrent, n <= open ? n : before);
      EXPECT_EQ(TextOf("LevelText"), "Level " + std::to_string(hangar().checkPointCurrent));
      // The chosen marker comes last among its picture's markers: drawn over its neighbours.
      const Transform& pictureT = *h.Find(marker)->transform().parent();
      std::string last;
      for (size_t i = 0; i < pictureT.childCount(); ++i)
        last = pictureT.GetChild(i)->gameObject().name();
      EXPECT_EQ(last, "CheckPoint" + std::to_string(hangar().checkPointCurrent) + m.suffix);
    }
    Taps({"RightButton"});
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapPictureShapes, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace pp
