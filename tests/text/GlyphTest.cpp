// Glyphs in the atlas: drawn once on first use, upright, with texture coordinates that map onto
// the quads Layout gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/text/TextTestSupport.h"

namespace pp {
namespace {

using GlyphTest = TextTest;

// The atlas byte at a point of a glyph's cell given in base-size (48 px) pixels from its
// bottom-left corner.
uint8_t Sample(const Texture& atlas, Vec2 uvMin, float x, float y) {
  const int px = int(uvMin.x * atlas.width() + x);
  const int py = int(uvMin.y * atlas.height() + y);
  return atlas.pixels()[py * atlas.width() + px];
}

TEST_F(GlyphTest, DrawsEachNewGlyphOnceOnFirstUse) {
  for (char32_t c : {U'\u0416', U'\u0105', U'\u00E9', U'\u0451', U'\u2019'}) {  // Ж ą é ё ’
    SCOPED_TRACE(static_cast<unsigned>(c));
    Texture& atlas = font->atlas();
    const uint64_t before = atlas.version();
    Vec2 uvMin, uvMax;
    ASSERT_TRUE(font->GlyphUv(c, uvMin, uvMax));
    EXPECT_EQ(atlas.version(), before + 1);
    Vec2 again[2];
    ASSERT_TRUE(font->GlyphUv(c, again[0], again[1]));
    EXPECT_EQ(atlas.version(), before + 1);  // already there
    EXPECT_EQ(again[0], uvMin);
    EXPECT_EQ(again[1], uvMax);
    // Some of the cell is inside the outline.
    int inside = 0;
    const int w = int(std::lround((uvMax.x - uvMin.x) * atlas.width()));
    const int h = int(std::lround((uvMax.y - uvMin.y) * atlas.height()));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) inside += Sample(atlas, uvMin, x + 0.5f, y + 0.5f) > 128;
    }
    EXPECT_GT(inside, 20);
  }
}

TEST_F(GlyphTest, TextureCoordinatesCoverExactlyTheLaidOutQuad) {
  TextLayoutOptions options;
  options.fontSize = 48;  // the atlas's own size: one quad pixel is one atlas pixel
  TextLayout layout;
  font->Layout("g\u0427\u00C7", options, layout);  // g Ч Ç
  ASSERT_EQ(layout.glyphs.size(), 3u);
  for (const PlacedGlyph& g : layout.glyphs) {
    Vec2 uvMin, uvMax;
    ASSERT_TRUE(font->GlyphUv(g.codepoint, uvMin, uvMax));
    const Texture& atlas = font->atlas();
    EXPECT_NEAR((uvMax.x - uvMin.x) * atlas.width(), g.max.x - g.min.x, 1e-3f);
    EXPECT_NEAR((uvMax.y - uvMin.y) * atlas.height(), g.max.y - g.min.y, 1e-3f);
    // The cell's rim is far outside: the quad's margin holds the spread (the rim's pixel
    // centres are at least 7.5 pixels from the outline; 7 pixels read 16 of 255).
    const float w = g.max.x - g.min.x, h = g.max.y - g.min.y;
    uint8_t rim = 0;
    for (float x = 0.5f; x < w; x += 1) {
      rim = std::max({rim, Sample(atlas, uvMin, x, 0.5f), Sample(atlas, uvMin, x, h - 0.5f)});
    }
    for (float y = 0.5f; y < h; y += 1) {
      rim = std::max({rim, Sample(atlas, uvMin, 0.5f, y), Sample(atlas, uvMin, w - 0.5f, y)});
    }
    EXPECT_LE(rim, 16);
  }
}

TEST_F(GlyphTest, GlyphsStandUprightFromTheirMinCorner) {
  // 'T': its bar runs along the top of the ink, its stem stands in the middle. The cell adds the
  // 8 pixel spread around the ink box.
  Vec2 uvMin, uvMax;
  ASSERT_TRUE(font->GlyphUv('T', uvMin, uvMax));
  const Texture& atlas = font->atlas();
  const float w = (uvMax.x - uvMin.x) * atlas.width();
  const float h = (uvMax.y - uvMin.y) * atlas.height();
  // Inside reads above 0.5 of the range, outside below; one pixel is 16 of 255.
  EXPECT_GT(Sample(atlas, uvMin, 8 + 2.5f, h - 8 - 2.5f), 128 + 16);  // the bar's left end
  EXPECT_LT(Sample(atlas, uvMin, 8 + 2.5f, 8 + 2.5f), 128 - 16);      // under it: nothing
  EXPECT_GT(Sample(atlas, uvMin, w / 2, 8 + 2.5f), 128 + 16);         // the stem's foot
  // An outline's edge reads 0.5 of the range, and the range spans distanceRange() pixels.
  EXPECT_FLOAT_EQ(font->distanceRange(), 16);
}

TEST_F(GlyphTest, BlankAndMissingGlyphsHaveNoPlace) {
  Vec2 uvMin{-1, -1}, uvMax{-1, -1};
  const uint64_t version = font->atlas().version();
  EXPECT_FALSE(font->GlyphUv(' ', uvMin, uvMax));
  EXPECT_FALSE(font->GlyphUv(0xA0, uvMin, uvMax));
  EXPECT_FALSE(font->GlyphUv(0x4E00, uvMin, uvMax));
  EXPECT_TRUE(font->HasGlyph(0xA0));
  EXPECT_FALSE(font->HasGlyph(0x4E00));
  EXPECT_EQ(font->atlas().version(), version);
  EXPECT_TRUE(font->GlyphUv(0xFFFD, uvMin, uvMax));  // what Layout puts for missing ones
}

// Enough glyphs for one font overflow the first atlas: it grows in place, the generation says
// so, and glyphs drawn before keep their pixels under the new coordinates.
TEST_F(GlyphTest, TheAtlasGrowsKeepingGlyphsDrawnBefore) {
  Vec2 uvMin, uvMax;
  ASSERT_TRUE(font->GlyphUv(U'\u0436', uvMin, uvMax));  // ж
  Texture& atlas = font->atlas();
  const int w = int(std::lround((uvMax.x - uvMin.x) * atlas.width()));
  const int h = int(std::lround((uvMax.y - uvMin.y) * atlas.height()));
  std::vector<uint8_t> before;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) before.push_back(Sample(atlas, uvMin, x + 0.5f, y + 0.5f));
  }
  const int generation = font->atlasGeneration();
  const int width = atlas.width(), height = atlas.height();
  char32_t c = 0x21;
  for (; c < 0x3000 && font->atlasGeneration() == generation; ++c) {
    Vec2 a, b;
    font->GlyphUv(c, a, b);
  }
  ASSERT_EQ(font->atlasGeneration(), generation + 1) << "drew up to U+" << std::hex << c;
  EXPECT_EQ(atlas.width() * atlas.height(), 2 * width * height);
  Vec2 nowMin, nowMax;
  ASSERT_TRUE(font->GlyphUv(U'\u0436', nowMin, nowMax));
  EXPECT_NE(nowMax, uvMax);  // the same pixels, a larger texture
  std::vector<uint8_t> after;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) after.push_back(Sample(atlas, nowMin, x + 0.5f, y + 0.5f));
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace pp
