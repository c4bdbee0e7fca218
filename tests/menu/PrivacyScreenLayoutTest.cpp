// "Privacy & ads" and the consent question it asks again fit every screen shape the game is held
// to, for each mix of entries a player can see: every shown element lies on the screen, above the
// bottom banner ad and inside the element it sits on, no two elements side by side overlap, and
// every label fits its box in each of the seven languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiGeometry.h"
#include "hangar/MenuOwnTexts.h"
#include "scenes/UiKit.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenShapes.h"

namespace pp {
namespace {

namespace T = MenuOwnTexts;

// One shown element: its screen rectangle and the shown element it sits on (-1 for the panel).
struct Element {
  GameObject* object;
  Rect rect;
  int on;
};

bool Shows(const GameObject& o) {
  const Image* i = o.GetComponent<Image>();
  const Text* t = o.GetComponent<Text>();
  const Button* b = o.GetComponent<Button>();
  return (i && i->enabled()) || (t && t->enabled()) || (b && b->enabled());
}

constexpr float kSlack = 0.5f;  // pixels of rounding

bool Inside(const Rect& a, const Rect& outer) {
  return a.x >= outer.x - kSlack && a.y >= outer.y - kSlack && a.xMax() <= outer.xMax() + kSlack &&
         a.yMax() <= outer.yMax() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kSlack;
}

// The screen's states: which entries show.
struct Mix {
  const char* name;
  bool underAge;
  bool signedIn;
};
constexpr Mix kMixes[] = {{"of age, signed in", false, true},
                          {"under age, signed in", true, true},
                          {"of age, signed out", false, false}};

class PrivacyScreenLayout : public MenuFixture {
 protected:
  void OpenWith(const Mix& mix) {
    Returning();
    h.store().SetInt(keys::kKvTagForUnderAgeOfConsent, mix.underAge ? 1 : 0);
    h.store().SetInt(keys::kKvLogedIn, mix.signedIn ? 1 : 0);
    h.gameServices().SignOut();  // from the mix before
    Open();
    h.Step(3);  // signed in
    ASSERT_EQ(h.gameServices().IsAuthenticated(), mix.signedIn);
    buttons().OnMoreMenuClick();
    buttons().OnAdWarningClick();
    h.Step();
  }

  // The shown elements of the dialog whose panel is named, panel first, parents before children.
  std::vector<Element> ShownElements(std::string_view panel, int w, int hgt) {
    std::vector<Element> out;
    std::function<void(GameObject&, int)> visit = [&](GameObject& o, int on) {
      int here = on;
      if (Shows(o)) {
        Rect r;
        EXPECT_TRUE(ScreenRectOf(o, w, hgt, r)) << o.name();
        out.push_back({&o, r, on});
        here = static_cast<int>(out.size()) - 1;
      }
      Transform& t = o.transform();
      for (size_t i = 0; i < t.childCount(); ++i) visit(t.GetChild(i)->gameObject(), here);
    };
    GameObject* root = h.Find(panel);
    EXPECT_TRUE(root && Shows(*root)) << panel;
    if (root) visit(*root, -1);
    return out;
  }

  // Every fault of the dialog's layout at that screen size, one line each.
  std::vector<std::string> Faults(std::string_view panel, const ScreenShape& shape) {
    std::vector<std::string> faults;
    const std::vector<Element> shown = ShownElements(panel, shape.w, shape.h);
    const Rect screen{0, 0, static_cast<float>(shape.w), static_cast<float>(shape.h)};
    // The bottom banner ad is drawn over the game: nothing of the dialog may lie under it.
    const float scale =
        h.Find("DialogCanvas")->GetComponent<CanvasScaler>()->ScaleFor(shape.w, shape.h);
    const Vec2 strip = UiKit::kBannerStrip * scale;
    const Rect banner{(shape.w - strip.x) / 2, 0, strip.x, strip.y};
    for (size_t i = 0; i < shown.size(); ++i) {
      const Element& e = shown[i];
      if (!Inside(e.rect, screen)) faults.push_back(e.object->name() + " leaves the screen");
      if (Overlap(e.rect, banner)) faults.push_back(e.object->name() + " lies under the banner");
      if (e.on >= 0 && !Inside(e.rect, shown[e.on].rect))
        faults.push_back(e.object->name() + " leaves " + shown[e.on].object->name());
      for (size_t j = 0; j < i; ++j) {
        if (shown[j].on == e.on && Overlap(shown[j].rect, e.rect))
          faults.push_back(e.object->name() + " overlaps " + shown[j].object->name());
      }
    }
    return faults;
  }

  // The shown labels of the dialog whose text does not fit its box.
  std::vector<std::string> Overflowing(std::string_view panel) {
    std::vector<std::string> out;
    for (const Element& e : ShownElements(panel, 1280, 720)) {
      Text* t = e.object->GetComponent<Text>();
      UiPlacement p;
      if (!t || !t->enabled() || t->text().empty() || !ComputePlacement(*e.object, 1280, 720, p))
        continue;
      const TextLayout* layout = t->LayoutFor({p.rect.width, p.rect.height});
      if (!layout || layout->overflows) out.push_back(e.object->name() + " \"" + t->text() + "\"");
    }
    return out;
  }
};

TEST_F(PrivacyScreenLayout, EveryMixFitsEveryScreenShape) {
  for (const Mix& mix : kMixes) {
    SCOPED_TRACE(mix.name);
    OpenWith(mix);
    // The panel, title, note, close button and its cross; an entry is a button and its caption.
    const size_t expected = 5 + (mix.underAge ? 1 : 2) + (mix.signedIn ? 2 : 0);
    EXPECT_EQ(ShownElements(T::kPrivacyPanel, 1280, 720).size(), expected);
    for (const ScreenShape& shape : kScreenShapes) {
      SCOPED_TRACE(::testing::PrintToString(shape));
      for (const std::string& f : Faults(T::kPrivacyPanel, shape)) ADD_FAILURE() << f;
    }
  }
}

TEST_F(PrivacyScreenLayout, TheConsentQuestionAskedAgainFitsEveryScreenShape) {
  OpenWith(kMixes[0]);
  Tap(T::kChangeConsentButton);
  h.Step();
  ASSERT_TRUE(ImageShown("EuConsentDialog"));
  for (const ScreenShape& shape : kScreenShapes) {
    SCOPED_TRACE(::testing::PrintToString(shape));
    for (const std::string& f : Faults("EuConsentDialog", shape)) ADD_FAILURE() << f;
  }
}

TEST_F(PrivacyScreenLayout, EveryLabelFitsItsBoxInEveryLanguage) {
  for (const Mix& mix : kMixes) {
    SCOPED_TRACE(mix.name);
    OpenWith(mix);
    for (const char* lang : {"en", "lt", "ru", "es", "pr", "de", "fr"}) {
      SCOPED_TRACE(lang);
      texts().SetLanguage(lang);
      h.Step();
      for (const std::string& o : Overflowing(T::kPrivacyPanel)) ADD_FAILURE() << o;
      if (mix.underAge) continue;
      buttons().ShowDialogEuConsent();
      h.Step();
      for (const std::string& o : Overflowing("EuConsentDialog")) ADD_FAILURE() << o;
      buttons().HideDialogEuConsent();
    }
  }
}

}  // namespace
}  // namespace pp
