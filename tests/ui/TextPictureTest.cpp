// Texts drawn once: on a real (software) GL ES 3.0 context, a text's glyphs are drawn into its
// picture when they change and not otherwise (counted by the backend, frame by frame), and the
// picture shows on the screen as the glyphs drawn one by one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBase.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Picture2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/harness/Harness.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

// A shared offscreen context gives each test a backend whose picture counter and pixel readback
// are the two things measured. Texts are placed on one canvas, the harness steps frames, and the
// tests compare how far the counter moved or what the frame's bytes hold. A second, reference
// canvas replays a picture's glyph list directly, so both ways of drawing go through the same
// renderer. Because a count covers only the frames stepped inside DrawnIn, where a step is placed
// matters.
constexpr int kW = 1280, kH = 720;

// Draws a text's glyphs one by one at the text's place, in its colour: the way texts were drawn
// before they were kept, to compare the picture with.
class GlyphByGlyph : public CanvasBase {
 public:
  // Borrowed from a Text, so it must be set back to null before that Text is destroyed. While
  // null, nothing is emitted.
  const Picture2D* picture = nullptr;
  Vec2 origin{0, 0};
  uint32_t rgba = 0;
  void Emit(DrawList2D& out, int, int) override {
    if (!picture) return;
    const DrawList2D& glyphs = picture->content();
    // Glyph indices count from the picture's own first vertex, so they are shifted by what the
    // list already holds. With 4 vertices and 6 indices present, glyph index 0 becomes 4 and a
    // command's firstIndex 0 becomes 6.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vertex2D v : glyphs.vertices) {
      v.position += origin;
      // The picture's content is white, so the text's colour has to be put in here.
      v.rgba = rgba;
      out.vertices.push_back(v);
    }
    const auto first = static_cast<uint32_t>(out.indices.size());
    for (uint32_t i : glyphs.indices) out.indices.push_back(base + i);
    for (DrawCommand2D c : glyphs.commands) {
      c.firstIndex += first;
      out.commands.push_back(c);
    }
  }
};

class TextPictureTest : public ::testing::Test {
 protected:
  static std::unique_ptr<OffscreenGl> gl;
  static std::string why;
  static void SetUpTestSuite() { gl = OffscreenGl::Create(kW, kH, why); }
  static void TearDownTestSuite() { gl.reset(); }

  // Members are destroyed in reverse order, so the harness outlives the fonts, backend and
  // renderer declared after it.
  Harness h;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<RenderSystem> renderer;
  GameObject* canvas = nullptr;
  std::vector<uint8_t> image;

  void SetUp() override {
    if (!gl) GTEST_SKIP() << "no GL ES 3.0 context here: " << why;
    fonts = FontLibrary::LoadDefault();
    if (!fonts) GTEST_SKIP() << "the game's fonts are not installed";
    h.engine().services().fonts = fonts.get();
    backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    renderer = std::make_unique<RenderSystem>(*backend);
    h.Register(0, [](Scene& scene) {
      // The solid clear gives the even background that the comparison test measures lit bytes
      // against.
      scene.CreateObject("camera")->AddComponent<Camera>()->clear = CameraClear::SolidColor;
    });
    h.Load(0);
    h.engine().AddSystem(renderer.get());
    canvas = h.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }
  void TearDown() override {
    // A skipped SetUp returns before the backend exists, and then there is nothing to undo.
    if (!backend) return;
    h.scene().Destroy(canvas);
    h.Step();
    // The renderer was built on a reference to the backend, so it goes first, after a last frame
    // has run with both alive.
    renderer.reset();
    backend.reset();
    h.engine().services().fonts = nullptr;
  }

  Text* AddText(const std::string& name, Vec2 at, const std::string& text, int size = 24) {
    GameObject* o = h.scene().CreateObject(name, canvas);
    auto* r = o->AddComponent<RectTransform>();
    // Anchors and pivot at zero make the position the offset of the text's lower-left corner from
    // the canvas's.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({600, 80});
    r->SetAnchoredPosition(at);
    Text* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(Color::White());
    t->SetText(text);
    return t;
  }
  uint64_t DrawnIn(int frames) {  // pictures drawn over that many frames
    const uint64_t before = backend->picturesDrawn();
    h.Step(frames);
    return backend->picturesDrawn() - before;
  }
};

std::unique_ptr<OffscreenGl> TextPictureTest::gl;
std::string TextPictureTest::why;

TEST_F(TextPictureTest, ATextIsDrawnAgainOnlyWhenItsGlyphsChange) {
  Text* label = AddText("label", {100, 300}, "Hangar — Drone 2");
  Text* still = AddText("still", {100, 500}, "Pad Pilot");
  EXPECT_EQ(DrawnIn(1), 2u) << "each text drawn once, when first shown";
  EXPECT_EQ(DrawnIn(5), 0u) << "and not again while nothing changes";
  RectTransform* rect = label->gameObject().GetComponent<RectTransform>();
  struct Change {
    const char* what;
    std::function<void()> make;
    uint64_t drawn;  // pictures drawn in the frame after it
  };
  // The changes add up: each row starts from the state the row before left. The label sits at x
  // 140 when it is moved to 141, and at 141 when it is moved to 141.5.
  const Change changes[] = {
      {"a new colour", [&] { label->SetColor(Color{1, 0.5f, 0, 1}); }, 0},
      {"half transparent", [&] { label->SetColor(Color{1, 0.5f, 0, 0.5f}); }, 0},
      {"a tint", [&] { label->SetTint(Color{0.5f, 0.5f, 0.5f, 1}); }, 0},
      {"moved by even pixels", [&] { rect->SetAnchoredPosition({140, 260}); }, 0},
      {"moved by one pixel", [&] { rect->SetAnchoredPosition({141, 260}); }, 1},
      {"the same text set again", [&] { label->SetText("Hangar — Drone 2"); }, 0},
      {"a new text", [&] { label->SetText("Hangar — Drone 3"); }, 1},
      {"a new size", [&] { label->SetFontSize(30); }, 1},
      {"bold", [&] { label->SetBold(true); }, 1},
      {"moved by half a pixel", [&] { rect->SetAnchoredPosition({141.5f, 260}); }, 1},
      {"a wider rectangle, centred", [&] {
         label->SetAlignment(TextAlign::UpperCenter);
         rect->SetSizeDelta({700, 80});
       }, 1},
      {"a larger screen (the canvas scales up)", [&] { h.Resize(1920, 1080); }, 2},
      {"hidden and shown again", [&] {
         label->SetEnabled(false);
         // This hidden frame runs before DrawnIn reads the counter, so the 0 covers only the frame
         // in which the text is shown again.
         h.Step();
         label->SetEnabled(true);
       }, 0},
  };
  for (const Change& c : changes) {
    c.make();
    EXPECT_EQ(DrawnIn(1), c.drawn) << c.what;
    EXPECT_EQ(DrawnIn(3), 0u) << "nothing more after " << c.what;
  }
  EXPECT_EQ(still->text(), "Pad Pilot");
}

TEST_F(TextPictureTest, APictureShowsAsItsGlyphsDrawnOneByOne) {
  struct Case {
    const char* text;
    int size;
    Color color;
    Vec2 at;
  };
  const Case cases[] = {
      {"Landing pad 3 · 750 points", 18, Color::White(), {40.25f, 300.5f}},
      {"Płyta lądowiska — ą ę ż", 36, Color{1, 0.8f, 0.2f, 1}, {100.7f, 200}},
      {"ÁRBOL ñ 着陆", 60, Color{0.2f, 0.9f, 1, 1}, {60, 420.3f}},
      {"ÁRBOL ñ 着陆", 60, Color{0.2f, 0.9f, 1, 0.6f}, {60, 420.3f}},
  };
  auto* reference = h.scene().CreateObject("reference")->AddComponent<GlyphByGlyph>();
  for (const Case& c : cases) {
    Text* text = AddText("text", c.at, c.text, c.size);
    text->SetColor(c.color);
    h.Step();
    std::vector<uint8_t> kept, oneByOne;
    int w = 0, hgt = 0;
    ASSERT_TRUE(backend->ReadPixels(kept, w, hgt));
    // The picture's place on the screen: its quad's corner, a whole pixel.
    DrawList2D shown;
    // Earlier cases destroyed their texts, so this text's quad is the only one and vertex 0 is its
    // corner.
    canvas->GetComponent<Canvas>()->Emit(shown, kW, kH);
    ASSERT_FALSE(shown.vertices.empty());
    reference->picture = &text->picture();
    reference->origin = shown.vertices[0].position;
    reference->rgba = c.color.ToRgba8();
    // The text is hidden so that only the reference draws in the second frame; its picture's
    // content is still read from there.
    text->SetEnabled(false);
    h.Step();
    ASSERT_TRUE(backend->ReadPixels(oneByOne, w, hgt));
    int worst = 0, lit = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      worst = std::max(worst, std::abs(kept[i] - oneByOne[i]));
      // Compares each byte with the same channel of pixel 0: byte 4001 is checked against byte 1.
      // This counts channels, not pixels, so one glyph pixel can add several.
      lit += oneByOne[i] != oneByOne[i % 4];  // not the background of the first pixel
    }
    EXPECT_GT(lit, 200) << c.text << ": the glyphs show";
    EXPECT_LE(worst, 1) << c.text << ": the kept picture matches the glyphs to a level";
    reference->picture = nullptr;
    h.scene().Destroy(&text->gameObject());
    h.Step();
  }
}

TEST_F(TextPictureTest, PlacesOfTextsGoneAreTakenByNewOnes) {
  // Far more texts over time than the atlas holds at once: each round's replace the last's.
  std::vector<Text*> shown;
  for (int round = 0; round < 40; ++round) {
    for (Text* t : shown) h.scene().Destroy(&t->gameObject());
    shown.clear();
    for (int i = 0; i < 30; ++i) {
      // Two columns of fifteen rows: text 29 lands at x 640, y 650. The round number in the string
      // makes every round's glyphs new.
      shown.push_back(AddText("t", {20.0f + (i % 2) * 620.0f, 20.0f + (i / 2) * 45.0f},
                              "Round " + std::to_string(round) + ", text " + std::to_string(i) +
                                  ": the quick brown fox jumps over the lazy dog",
                              28));
    }
    ASSERT_EQ(DrawnIn(1), 30u) << "round " << round;
    // Sixty is two rounds of thirty, far below the 1200 texts made over the whole run.
    EXPECT_LE(backend->pictureCount(), 60) << "round " << round << ": places of gone texts reused";
  }
  int w = 0, hgt = 0;
  ASSERT_TRUE(backend->ReadPixels(image, w, hgt));
  int lit = 0;
  // Steps a whole pixel at a time and reads only its first channel, which is enough because
  // AddText makes the texts white.
  for (size_t i = 0; i < image.size(); i += 4) lit += image[i] > 128;
  EXPECT_GT(lit, 20000) << "the last round's texts show";
}

}  // namespace
}  // namespace pp
