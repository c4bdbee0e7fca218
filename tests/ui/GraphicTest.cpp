// What images and texts put in the draw list: plain rectangles, sprites, nine-slice panels,
// fills, kept aspect; glyph quads from the game's font, laid out once until something changes.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

class ImageTest : public UiFixture {
 protected:
  // An image with its lower-left corner at the canvas's lower-left corner.
  Image* CornerImage(Vec2 size) {
    return Rect("image", root, size, {0, 0}, {0, 0}, {0, 0})->AddComponent<Image>();
  }
};

Sprite PanelSprite() {
  Sprite s;
  s.name = "panel";
  s.texture = std::make_shared<Texture>(64, 64, Texture::Format::Rgba8);
  s.uvMin = {0.5f, 0.0f};  // the upper-right quarter of the texture's first rows
  s.uvMax = {1.0f, 0.5f};
  s.pixelSize = {32, 32};
  s.border = {8, 8, 8, 8};
  return s;
}

// The n-th quad's corners and texture coordinates (bottom-left, top-right).
struct Quad {
  Vec2 min, max, uvBottomLeft, uvTopRight;
};
Quad QuadAt(const DrawList2D& d, size_t n) {
  const Vertex2D* v = &d.vertices[n * 4];
  return {v[0].position, v[2].position, v[0].uv, v[2].uv};
}

TEST_F(ImageTest, PlainRectangleWithoutASprite) {
  Image* image = ImageAt("plain", root, {100, 50}, {0, 0}, {0, 0});
  image->SetColor(Color::FromBytes(10, 20, 30, 40));
  const DrawList2D d = Draw();
  ASSERT_EQ(d.commands.size(), 1u);
  EXPECT_EQ(d.commands[0].texture, nullptr);
  EXPECT_EQ(d.commands[0].fill, Fill2D::Textured);
  EXPECT_EQ(d.vertices[0].rgba, Color::FromBytes(10, 20, 30, 40).ToRgba8());
  image->SetColor(Color::Clear());
  EXPECT_TRUE(Draw().vertices.empty()) << "an invisible image adds nothing";
}

TEST_F(ImageTest, ABorderedSpriteDrawsAsNineSlices) {
  Image* image = CornerImage({100, 60});
  const Sprite sprite = PanelSprite();
  image->SetSprite(sprite);
  DrawList2D d = Draw();
  ASSERT_EQ(d.vertices.size(), 9u * 4);
  EXPECT_EQ(d.commands.at(0).texture, sprite.texture.get());
  const Quad corner = QuadAt(d, 0), centre = QuadAt(d, 4), top = QuadAt(d, 8);
  EXPECT_EQ(corner.min, Vec2(0, 0));
  EXPECT_EQ(corner.max, Vec2(8, 8)) << "corners keep their size";
  EXPECT_EQ(corner.uvBottomLeft, Vec2(0.5f, 0.5f)) << "the sprite's bottom is its last rows";
  EXPECT_EQ(corner.uvTopRight, Vec2(0.625f, 0.375f));
  EXPECT_EQ(centre.min, Vec2(8, 8));
  EXPECT_EQ(centre.max, Vec2(92, 52));
  EXPECT_EQ(top.max, Vec2(100, 60));
  EXPECT_EQ(top.uvTopRight, Vec2(1.0f, 0.0f));

  image->SetPixelsPerUnit(2);  // a sprite painted at twice the size: borders of 4 units
  EXPECT_EQ(QuadAt(Draw(), 0).max, Vec2(4, 4));
  image->SetPixelsPerUnit(1);
  // Narrower than its borders.
  image->gameObject().GetComponent<RectTransform>()->SetSizeDelta({10, 40});
  d = Draw();
  ASSERT_EQ(d.vertices.size(), 6u * 4) << "the squeezed middle column is left out";
  EXPECT_EQ(QuadAt(d, 0).max, Vec2(5, 8));
  image->SetType(Image::Type::Simple);
  d = Draw();
  ASSERT_EQ(d.vertices.size(), 4u);
  EXPECT_EQ(QuadAt(d, 0).uvBottomLeft, Vec2(0.5f, 0.5f));
  EXPECT_EQ(QuadAt(d, 0).uvTopRight, Vec2(1.0f, 0.0f));
}

TEST_F(ImageTest, FilledImagesShowTheirFractionAndKeptAspectFitsTheSprite) {
  Image* image = CornerImage({100, 100});
  Sprite sprite = PanelSprite();
  sprite.border = {0, 0, 0, 0};
  image->SetSprite(sprite);
  image->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    Quad want;
  };
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  const Case cases[] = {
      {M::Horizontal, O::LeftOrBottom, {{0, 0}, {25, 100}, {0.5f, 0.5f}, {0.625f, 0.0f}}},
      {M::Horizontal, O::RightOrTop, {{75, 0}, {100, 100}, {0.875f, 0.5f}, {1.0f, 0.0f}}},
      {M::Vertical, O::LeftOrBottom, {{0, 0}, {100, 25}, {0.5f, 0.5f}, {1.0f, 0.375f}}},
      {M::Vertical, O::RightOrTop, {{0, 75}, {100, 100}, {0.5f, 0.125f}, {1.0f, 0.0f}}},
  };
  image->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    const Quad q = QuadAt(Draw(), 0);
    EXPECT_EQ(q.min, c.want.min);
    EXPECT_EQ(q.max, c.want.max);
    EXPECT_EQ(q.uvBottomLeft, c.want.uvBottomLeft);
    EXPECT_EQ(q.uvTopRight, c.want.uvTopRight);
  }
  image->SetFillAmount(-2);
  EXPECT_TRUE(Draw().vertices.empty());

  image->SetType(Image::Type::Simple);
  sprite.pixelSize = {32, 16};
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  // The kept shape is centred on the pivot.
  image->gameObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  const Quad q = QuadAt(Draw(), 0);
  EXPECT_EQ(q.max - q.min, Vec2(100, 50));
  EXPECT_EQ(q.min, Vec2(-50, -25)) << "the wide sprite fills the width, centred in height";
  EXPECT_EQ(q.max, Vec2(50, 25));
}

class TextTest : public UiFixture {
 protected:
  std::unique_ptr<FontLibrary> fonts;
  void SetUp() override {
    UiFixture::SetUp();
    fonts = FontLibrary::LoadDefault();
    if (!fonts) GTEST_SKIP() << "the game's fonts are not installed";
    h.engine().services().fonts = fonts.get();
  }
  void TearDown() override { h.engine().services().fonts = nullptr; }
};

TEST_F(TextTest, GlyphQuadsComeFromTheFontAtlasInsideTheRectangle) {
  Text* text = Rect("label", root, {400, 100}, {0, 0})->AddComponent<Text>();
  text->SetText("Ab ž");
  text->SetFontSize(32);
  const DrawList2D shown = Draw();
  // One quad shows the glyphs' picture, whole pixels on the screen, in the text's colour.
  ASSERT_EQ(shown.vertices.size(), 4u);
  ASSERT_EQ(shown.commands.size(), 1u);
  EXPECT_EQ(shown.commands[0].fill, Fill2D::Picture);
  EXPECT_EQ(shown.commands[0].picture, &text->picture());
  const Vec2 origin = shown.vertices[0].position;
  EXPECT_EQ(origin, glm::floor(origin));
  EXPECT_EQ(shown.vertices[2].position - origin,
            Vec2(text->picture().width(), text->picture().height()));
  for (const Vertex2D& v : shown.vertices) EXPECT_EQ(v.rgba, text->color().ToRgba8());
  const DrawList2D& d = text->picture().content();  // in the picture's pixels, drawn in white
  ASSERT_EQ(d.vertices.size(), 3u * 4) << "a quad per visible character, none for the space";
  ASSERT_EQ(d.commands.size(), 1u);
  EXPECT_EQ(d.commands[0].fill, Fill2D::Sdf);
  EXPECT_EQ(d.commands[0].texture, &fonts->regular()->atlas());
  for (const Vertex2D& glyph : d.vertices) {
    const Vec2 at = glyph.position + origin;
    EXPECT_GE(at.x, 440 - 8.0f);  // the distance field's margin may reach past the edge
    EXPECT_LE(at.x, 840 + 8.0f);
    EXPECT_GE(at.y, 310 - 8.0f);
    EXPECT_LE(at.y, 410 + 8.0f);
    EXPECT_GE(glyph.position.x, 0.0f);  // inside the picture
    EXPECT_GE(glyph.position.y, 0.0f);
    EXPECT_LE(glyph.position.x, text->picture().width());
    EXPECT_LE(glyph.position.y, text->picture().height());
    EXPECT_EQ(glyph.rgba, Color::White().ToRgba8());
  }
  EXPECT_LT(d.vertices[0].position.x, d.vertices[4].position.x) << "left to right";
  Vec2 uvMin, uvMax;
  ASSERT_TRUE(fonts->regular()->GlyphUv(U'A', uvMin, uvMax));
  // The quad drops the empty part of the distance field's margin, keeping a pixel and a half for
  // the edge's smoothing, and its texture coordinates shrink by the same fraction on every side.
  const float inset = fonts->regular()->marginAt(32) - 1.5f;
  ASSERT_GT(inset, 0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = d.vertices[0].uv[axis], hi = d.vertices[2].uv[axis];
    const float cut = lo - uvMin[axis];
    EXPECT_GT(cut, 0.0f);
    EXPECT_NEAR(uvMax[axis] - hi, cut, 1e-6f) << "the same on both sides";
    const float drawn = d.vertices[2].position[axis] - d.vertices[0].position[axis];
    EXPECT_NEAR(cut / (uvMax[axis] - uvMin[axis]), inset / (drawn + 2 * inset), 1e-4f);
  }
  text->SetBold(true);
  Draw();
  EXPECT_EQ(text->picture().content().commands.at(0).texture, &fonts->bold()->atlas());
  text->SetEnabled(false);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(TextTest, LayoutIsKeptUntilContentSizeOrRectangleChange) {
  GameObject* o = Rect("warn", root, {600, 120});
  Text* text = o->AddComponent<Text>();
  text->SetText("Too fast!");
  Draw();
  Draw();
  h.Step(3);
  Draw();
  EXPECT_EQ(text->layoutCount(), 1u);
  text->SetText("Too fast!");
  o->transform().SetLocalPosition({100, 0, 0});  // moving is not a new layout
  Draw();
  EXPECT_EQ(text->layoutCount(), 1u);
  text->SetFontSize(61);  // the pulsing warning: a layout per frame, no new glyphs
  const uint64_t atlasVersion = fonts->regular()->atlas().version();
  Draw();
  EXPECT_EQ(text->layoutCount(), 2u);
  EXPECT_EQ(fonts->regular()->atlas().version(), atlasVersion);
  o->GetComponent<RectTransform>()->SetSizeDelta({300, 120});
  Draw();
  text->SetText("Too slow");
  Draw();
  text->SetAlignment(TextAlign::MiddleCenter);
  Draw();
  EXPECT_EQ(text->layoutCount(), 5u);
}

TEST_F(TextTest, WithoutFontsTextDrawsNothing) {
  h.engine().services().fonts = nullptr;
  Text* text = Rect("label", root, {400, 100})->AddComponent<Text>();
  text->SetText("Hello");
  EXPECT_TRUE(Draw().vertices.empty());
  EXPECT_EQ(text->LayoutFor({400, 100}), nullptr);
}

}  // namespace
}  // namespace pp
