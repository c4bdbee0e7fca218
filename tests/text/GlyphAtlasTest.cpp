// Packing glyph cells into the atlas: no overlaps, growth in place, a clear end when full.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace pp {
namespace {

struct Cell {
  int x, y, w, h;
};

// Glyph-like sizes from a fixed sequence: 20 to 75 pixels wide and 22 to 75 high.
Cell NextSize(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  const int w = 20 + int((state >> 8) % 56);
  const int h = 22 + int((state >> 16) % 54);
  return {0, 0, w, h};
}

TEST(GlyphAtlasTest, FillsUpWithoutOverlapGrowingInPlaceToItsLimit) {
  GlyphAtlas atlas(1024, 1024, 2048);  // as a font's
  std::vector<Cell> cells;
  std::vector<int> generations;
  uint32_t state = 7;
  uint64_t version = atlas.texture().version();
  atlas.texture().gpuHandle = 42;  // as a backend would have set it
  Cell refused{};
  for (;;) {
    Cell c = NextSize(state);
    if (!atlas.Allocate(c.w, c.h, c.x, c.y)) {
      refused = c;
      break;
    }
    cells.push_back(c);
    // Mark the cell so growth can be seen to keep it; the atlas's content is ours to write.
    Texture& t = atlas.texture();
    for (int y = c.y; y < c.y + c.h; ++y) {
      for (int x = c.x; x < c.x + c.w; ++x) {
        t.mutablePixels()[size_t(y) * t.width() + x] = uint8_t(cells.size() % 250 + 1);
      }
    }
    t.MarkChanged();
    EXPECT_GT(t.version(), version);
    version = t.version();
    if (generations.empty() || generations.back() != atlas.generation()) {
      generations.push_back(atlas.generation());
    }
  }
  const Texture& t = atlas.texture();
  EXPECT_EQ(t.width(), 2048);
  EXPECT_EQ(t.height(), 2048);
  EXPECT_EQ(generations, (std::vector<int>{0, 1, 2}));  // 1024x1024, 1024x2048, 2048x2048
  EXPECT_EQ(t.gpuHandle, 42u);
  EXPECT_EQ(t.format(), Texture::Format::R8);

  // Every cell lies inside, still holds its own mark (nothing overlapped it, growth kept it),
  // and has a free pixel to its right and above.
  long area = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    ASSERT_GE(c.x, 0);
    ASSERT_GE(c.y, 0);
    ASSERT_LE(c.x + c.w, t.width());
    ASSERT_LE(c.y + c.h, t.height());
    const uint8_t mark = uint8_t((i + 1) % 250 + 1);
    for (int y = c.y; y < c.y + c.h; ++y) {
      for (int x = c.x; x < c.x + c.w; ++x) {
        ASSERT_EQ(t.pixels()[y * t.width() + x], mark) << "cell " << i;
      }
    }
    if (c.x + c.w < t.width()) {
      EXPECT_EQ(t.pixels()[c.y * t.width() + c.x + c.w], 0);
    }
    if (c.y + c.h < t.height()) {
      EXPECT_EQ(t.pixels()[(c.y + c.h) * t.width() + c.x], 0);
    }
    area += long(c.w) * c.h;
  }
  // Rows of similar heights: most of the texture ends up used.
  EXPECT_GT(double(area) / (t.width() * t.height()), 0.7) << cells.size() << " cells";

  int x = 0, y = 0;
  EXPECT_FALSE(atlas.Allocate(refused.w, refused.h, x, y));  // full stays full
  EXPECT_EQ(atlas.generation(), 2);
}

TEST(GlyphAtlasTest, RefusesCellsThatCanNeverFit) {
  GlyphAtlas atlas(64, 64, 128);
  int x = 0, y = 0;
  EXPECT_FALSE(atlas.Allocate(0, 10, x, y));
  EXPECT_FALSE(atlas.Allocate(10, -1, x, y));
  EXPECT_FALSE(atlas.Allocate(200, 10, x, y));  // wider than the largest atlas
  EXPECT_EQ(atlas.generation(), 0);             // refused without growing for nothing
  EXPECT_EQ(atlas.texture().width(), 64);
  EXPECT_TRUE(atlas.Allocate(100, 10, x, y));  // fits once the atlas is 128 wide
  EXPECT_EQ(atlas.texture().width(), 128);
  EXPECT_EQ(x, 0);
}

}  // namespace
}  // namespace pp
