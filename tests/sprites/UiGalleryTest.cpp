/*
 * Loads the gallery scene into the test harness and checks it as a player would see it, on a 1280
 * by 720 screen. Objects are found by name or by component type, then turned into screen boxes for
 * the layout checks or into points for taps and drags. The fixture builds a new scene for each
 * test, while the sprites are loaded once and shared, so the scene and the checks refer to the
 * same atlas texture. The object names and the order of the widgets in the scene are therefore
 * part of what these tests pin down.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "scenes/GalleryTexts.h"
#include "scenes/Sprites.h"
#include "scenes/UiGallery.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

struct ScreenBox {
  float x0, y0, x1, y1;
  bool Inside(const ScreenBox& o) const {
    return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1;
  }
  // Strict comparisons let boxes share an edge: spans 0 to 10 and 10 to 20 do not overlap, because
  // 10 < 10 is false.
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

class UiGalleryTest : public ::testing::Test {
 protected:
  // Built on first use and kept until the process ends, because the scene draws from these sprites
  // and the last test compares texture addresses with them.
  static const GameSprites& Sprites() {
    static const GameSprites sprites;
    return sprites;
  }
  void SetUp() override {
    h.Register(0, [](Scene& s) { BuildUiGallery(s, Sprites()); });
    h.Load(0);
    h.Step();
  }
  // Walks the objects in scene order and relies on GetComponents adding to the vector. Tests that
  // index the result, such as buttons[0], depend on that order.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (size_t i = 0; i < h.scene().objectCount(); ++i)
      h.scene().objectAt(i)->GetComponents(found);
    return found;
  }
  ScreenBox BoxOf(const std::string& name) {
    GameObject* o = h.Find(name);
    EXPECT_NE(o, nullptr) << name;
    Rect r;
    if (!o || !ScreenRectOf(*o, 1280, 720, r)) return {0, 0, 0, 0};
    return {r.x, r.y, r.xMax(), r.yMax()};
  }
  // The step after the tap gives the scene a frame to react before the test reads a label. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void TapOn(const std::string& name) {
    Vec2 c;
    ASSERT_TRUE(ScreenCenterOf(*h.Find(name), 1280, 720, c)) << name;
    h.Tap(c.x, c.y);
    h.Step();
  }
  const Text* TextOf(const std::string& name) { return h.Find(name)->GetComponent<Text>(); }

  Harness h;
};

TEST_F(UiGalleryTest, ShowsEverySpriteEveryWidgetKindAndEveryText) {
  std::set<std::string> shown;
  int plainImages = 0;
  for (const Image* image : All<Image>()) {
    if (image->sprite())
      shown.insert(image->sprite()->name);
    else
      ++plainImages;
  }
  for (const std::string& name : Sprites().names()) EXPECT_TRUE(shown.count(name)) << name;
  EXPECT_GT(plainImages, 0) << "a plain colour image";

  std::set<std::string> texts;
  for (const Text* t : All<Text>()) texts.insert(t->text());
  for (const std::string& t : GalleryTexts()) EXPECT_TRUE(texts.count(t)) << t;

  const auto buttons = All<Button>();
  // ASSERT stops the test on a wrong count, since the lines below index all three buttons.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_TRUE(buttons[0]->interactable());
  EXPECT_NE(buttons[1]->colors().normal, ColorBlock().normal) << "the pressed look, held";
  EXPECT_FALSE(buttons[2]->interactable());

  const auto sliders = All<Slider>();
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_FLOAT_EQ(sliders[0]->value(), 0.6f);
  ASSERT_NE(sliders[0]->fillRect(), nullptr);
  ASSERT_NE(sliders[0]->handleRect(), nullptr);

  const auto fields = All<InputField>();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->text(), "");
  EXPECT_TRUE(fields[0]->placeholder()->enabled()) << "the empty field shows its placeholder";
  EXPECT_EQ(fields[1]->text(), "1990");
  EXPECT_FALSE(fields[1]->placeholder()->enabled());
}

TEST_F(UiGalleryTest, PanelsFitTheScreenAndSpriteCellsDoNotOverlap) {
  const ScreenBox screen{0, 0, 1280, 720};
  const ScreenBox sprites = BoxOf("Sprites Panel");
  for (const char* panel : {"Widgets Panel", "Sprites Panel", "Texts Panel"}) {
    EXPECT_TRUE(BoxOf(panel).Inside(screen)) << panel;
  }
  EXPECT_FALSE(BoxOf("Widgets Panel").Overlaps(sprites));
  EXPECT_FALSE(BoxOf("Texts Panel").Overlaps(sprites));
  std::vector<ScreenBox> cells;
  for (const std::string& name : Sprites().names()) {
    // Cells are stored in the order of names(), so one index finds both the box and the name
    // printed on failure.
    cells.push_back(BoxOf("Cell " + name));
    EXPECT_TRUE(cells.back().Inside(sprites)) << name << " falls outside the sprites panel";
  }
  for (size_t a = 0; a < cells.size(); ++a) {
    for (size_t b = a + 1; b < cells.size(); ++b) {
      EXPECT_FALSE(cells[a].Overlaps(cells[b]))
          << Sprites().names()[a] << " / " << Sprites().names()[b];
    }
  }
}

TEST_F(UiGalleryTest, ControlsAnswerPointersAndDrawFromTheSpriteAtlas) {
  TapOn("Normal Button");
  TapOn("Normal Button");
  EXPECT_EQ(TextOf("Normal Button Label")->text(), "Tapped 2\u00D7");
  // A disabled button must ignore the tap, so its label keeps the original text.
  TapOn("Disabled Button");
  EXPECT_EQ(TextOf("Disabled Button Label")->text(), "Disabled");

  const ScreenBox track = BoxOf("Slider");
  const float y = (track.y0 + track.y1) * 0.5f;
  // Pressing at half and dragging to a quarter tells the drag apart from both the press (50) and
  // the starting value of 0.6 (60): only a followed move ends at 25.
  h.FingerDown(1, track.x0 + (track.x1 - track.x0) * 0.5f, y);
  h.Step();
  h.FingerMove(1, track.x0 + (track.x1 - track.x0) * 0.25f, y);
  h.Step();
  h.FingerUp(1);
  h.Step();
  EXPECT_EQ(TextOf("Slider Label")->text(), "Slider: 25\u00A0%");

  DrawList2D out;
  h.scene().FindComponent<Canvas>()->Emit(out, 1280, 720);
  bool atlas = false;
  for (const DrawCommand2D& c : out.commands)
    atlas = atlas || c.texture == Sprites().texture().get();
  EXPECT_TRUE(atlas);
  // A quad is two triangles, or six indices, so 10 sprites would need more than 60 indices. The
  // total covers the whole canvas, not just the atlas commands.
  EXPECT_GT(out.indices.size(), 6u * Sprites().names().size());
}

}  // namespace
}  // namespace pp
