/*
 * Packs small generated images into an atlas and checks where they land, which bytes surround them
 * and what the resulting sprites say. The fixture adds 40 images of known size and colour and
 * builds the atlas afresh for each of its tests, while the other two tests build their own. Images
 * must all be added before Build(), and sprites can be found only after it, an order the last test
 * pins down.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/paint/Painter.h"
#include "engine/paint/SpriteAtlas.h"

namespace pp {
namespace {

// Being in one corner only, the mark shows up an image that was flipped or turned.
constexpr Color kMark = Color::White();  // each image's top-left pixel

// The remainders keep channels within 219, 239 and 249, so no image can match the white mark.
// Image 30 gets (30, 230, 170).
Color ImageColour(int i) {
  return Color::FromBytes(20 + i * 7 % 200, 40 + i * 13 % 200, 60 + i * 29 % 190);
}

// The mark is drawn after the clear, which would otherwise wipe it out.
Painter Image(int i, int w, int h) {
  Painter p(w, h);
  p.Clear(ImageColour(i));
  p.FillRect({0, 0, 1, 1}, kMark);
  return p;
}

// Coordinates are those of the whole texture, so padding outside a region can be read too.
const uint8_t* TexturePixel(const Texture& t, int x, int y) {
  return t.pixels() + (static_cast<size_t>(y) * t.width() + x) * 4;
}

bool SameColour(const uint8_t* px, Color c) {
  // The packed value holds red in its lowest byte and alpha in its highest.
  const uint32_t v = c.ToRgba8();
  return px[0] == (v & 255) && px[1] == (v >> 8 & 255) && px[2] == (v >> 16 & 255) &&
         px[3] == (v >> 24);
}

class PackedAtlasTest : public ::testing::Test {
 protected:
  static constexpr int kCount = 40;
  void SetUp() override {
    for (int i = 0; i < kCount; ++i) {
      // Widths stay within 3 to 92 and heights within 2 to 71; image 10 is 13 by 42. At least 3 by
      // 2 means the corner opposite the mark always shows the plain colour.
      const int w = 3 + i * 37 % 90, h = 2 + i * 53 % 70;  // a spread of shapes, some thin
      sizes_.push_back({w, h});
      atlas_.Add("image" + std::to_string(i), Image(i, w, h));
    }
    atlas_.Build();
  }
  SpriteAtlas atlas_;
  // Entry i is the size of "image" + i, as both are added in the same pass.
  std::vector<std::pair<int, int>> sizes_;
};

TEST_F(PackedAtlasTest, RegionsKeepTheirPaddingApartAndInsideTheTexture) {
  const Texture& tex = *atlas_.texture();
  const int pad = atlas_.padding();
  ASSERT_EQ(pad, 2);
  std::vector<SpriteAtlas::Region> regions;
  for (int i = 0; i < kCount; ++i) {
    const auto r = atlas_.region("image" + std::to_string(i));
    EXPECT_EQ(r.width, sizes_[i].first);
    EXPECT_EQ(r.height, sizes_[i].second);
    // A region covers the image alone, so its padding has to fit between it and the texture's
    // edge.
    EXPECT_GE(r.x - pad, 0);
    EXPECT_GE(r.y - pad, 0);
    EXPECT_LE(r.x + r.width + pad, tex.width());
    EXPECT_LE(r.y + r.height + pad, tex.height());
    regions.push_back(r);
  }
  for (int a = 0; a < kCount; ++a) {
    for (int b = a + 1; b < kCount; ++b) {
      const auto& p = regions[a];
      const auto& q = regions[b];
      // Two padded boxes are apart if either axis separates them. With padding 2, an image at x 2
      // and 10 wide has its box end at 14, so a neighbour to its right starts at 16 or later.
      const bool apart = p.x + p.width + pad <= q.x - pad || q.x + q.width + pad <= p.x - pad ||
                         p.y + p.height + pad <= q.y - pad || q.y + q.height + pad <= p.y - pad;
      EXPECT_TRUE(apart) << "image" << a << " and image" << b << " come closer than the padding";
    }
  }
  long cells = 0;
  for (const auto& r : regions)
    cells += static_cast<long>(r.width + 2 * pad) * (r.height + 2 * pad);
  // Padding counts as used space here: a 13 by 42 image takes 17 by 46 cells.
  EXPECT_LE(static_cast<long>(tex.width()) * tex.height(), 2 * cells) << "packing wastes over half";
}

TEST_F(PackedAtlasTest, PixelsLandUprightAndEdgesAreExtrudedIntoThePadding) {
  const Texture& tex = *atlas_.texture();
  const int pad = atlas_.padding();
  for (int i = 0; i < kCount; ++i) {
    const auto r = atlas_.region("image" + std::to_string(i));
    const Color c = ImageColour(i);
    EXPECT_TRUE(SameColour(TexturePixel(tex, r.x, r.y), kMark)) << i;  // the first row is the top
    // The padding's corner, diagonal to the image, must repeat the corner pixel.
    EXPECT_TRUE(SameColour(TexturePixel(tex, r.x - pad, r.y - pad), kMark)) << i;
    EXPECT_TRUE(SameColour(TexturePixel(tex, r.x + r.width - 1, r.y + r.height - 1), c)) << i;
    for (int d = 1; d <= pad; ++d) {  // every side's padding repeats the edge next to it
      // The bottom row and right column avoid the mark, so all four sides can be compared with the
      // plain colour.
      const int mx = r.x + r.width - 1, my = r.y + r.height - 1;  // away from the mark
      EXPECT_TRUE(SameColour(TexturePixel(tex, r.x + r.width - 1 + d, my), c)) << i;
      EXPECT_TRUE(SameColour(TexturePixel(tex, mx, r.y + r.height - 1 + d), c)) << i;
      EXPECT_TRUE(SameColour(TexturePixel(tex, r.x - d, my), c)) << i;
      EXPECT_TRUE(SameColour(TexturePixel(tex, mx, r.y - d), c)) << i;
    }
  }
}

TEST_F(PackedAtlasTest, SpritesPointAtTheirRegions) {
  const Texture& tex = *atlas_.texture();
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "image" + std::to_string(i);
    const Sprite& s = atlas_.sprite(name);
    const auto r = atlas_.region(name);
    EXPECT_EQ(s.name, name);
    EXPECT_EQ(s.texture, atlas_.texture());
    // Scaling the UVs back must give the region's edges, with uvMax one past the last pixel. In a
    // texture 256 wide, x 16 and width 32 give 0.0625 and 0.1875.
    EXPECT_FLOAT_EQ(s.uvMin.x * tex.width(), static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(s.uvMin.y * tex.height(), static_cast<float>(r.y));
    EXPECT_FLOAT_EQ(s.uvMax.x * tex.width(), static_cast<float>(r.x + r.width));
    EXPECT_FLOAT_EQ(s.uvMax.y * tex.height(), static_cast<float>(r.y + r.height));
    EXPECT_EQ(s.pixelSize, Vec2(r.width, r.height));
  }
  EXPECT_EQ(atlas_.names().front(), "image0");
  EXPECT_EQ(atlas_.size(), static_cast<size_t>(kCount));
}

TEST(SpriteAtlasTest, KeepsNineSliceBordersAndBleedsColourIntoClearPixels) {
  SpriteAtlas atlas;
  Painter panel(40, 30);
  panel.FillRoundedRect({0, 0, 40, 30}, 8, Color::White());
  atlas.Add("panel", panel, {8, 10, 12, 6});
  Painter dot(20, 20);
  dot.FillRect({5, 5, 10, 10}, Color{1, 0, 0, 1});
  atlas.Add("dot", dot);
  atlas.Build();
  EXPECT_EQ(atlas.sprite("panel").border, Vec4(8, 10, 12, 6));
  EXPECT_EQ(atlas.sprite("dot").border, Vec4(0, 0, 0, 0));

  const Texture& tex = *atlas.texture();
  const auto r = atlas.region("dot");
  // The square starts at column 5, so column 4 is its nearest clear neighbour.
  const uint8_t* beside = TexturePixel(tex, r.x + 4, r.y + 8);  // clear, next to the red square
  EXPECT_EQ(beside[3], 0);
  EXPECT_EQ(beside[0], 255);  // red, so filtering across the edge stays red
  EXPECT_EQ(beside[1], 0);
  const uint8_t* far = TexturePixel(tex, r.x + 0, r.y + 0);  // beyond the bleed
  EXPECT_EQ(far[3], 0);
  EXPECT_EQ(far[0], 0);
  EXPECT_GT(tex.version(), 1u);  // the backend sees new pixels
}

TEST(SpriteAtlasTest, RefusesBadInputWithClearErrors) {
  SpriteAtlas atlas;
  const Painter img(16, 16);
  EXPECT_THROW(atlas.sprite("x"), std::out_of_range);
  // The failed build must leave the atlas usable, because the same object is filled and built
  // below.
  EXPECT_THROW(atlas.Build(), std::runtime_error);  // nothing to pack
  atlas.Add("a", img);
  EXPECT_THROW(atlas.Add("a", img), std::invalid_argument);
  EXPECT_THROW(atlas.Add("", img), std::invalid_argument);
  // The side borders add up to 18 on a 16 pixel image.
  EXPECT_THROW(atlas.Add("b", img, {10, 0, 8, 0}), std::invalid_argument);  // wider than the image
  EXPECT_THROW(atlas.Add("c", img, {0, -1, 0, 0}), std::invalid_argument);
  EXPECT_EQ(atlas.Find("a"), nullptr);  // not until it is built
  atlas.Build();
  EXPECT_NE(atlas.Find("a"), nullptr);
  EXPECT_EQ(atlas.Find("zzz"), nullptr);
  EXPECT_THROW(atlas.Add("d", img), std::invalid_argument);  // after Build
  // Written out by hand and not with EXPECT_THROW, so that the message can be checked for the
  // missing name.
  try {
    atlas.sprite("missing_sprite");
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("missing_sprite"), std::string::npos);
  }

  SpriteAtlas tooBig;
  // At 300 pixels the image can't fit a 256 limit however it is placed.
  tooBig.Add("wide", Painter(300, 8));
  EXPECT_THROW(tooBig.Build(256), std::runtime_error);
}

}  // namespace
}  // namespace pp
