/*
 * Checks the built sprite atlas by its pixels as well as by its names and sizes. The tests share
 * one GameSprites, made on first use, and look into its texture through a small view that turns
 * sprite coordinates into texture bytes. A table of names is held against both the atlas and the
 * code's own list, so a sprite added to one place alone is noticed. The remaining tests sample
 * chosen points for what the drawing code relies on: stretchable middles, tintable icons,
 * countable battery segments, and wheel, needle and dial geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "scenes/Sprites.h"

namespace pp {
namespace {

using namespace sprites;

// One GameSprites for the whole program, read from the build tree's atlas.
const GameSprites& Game() {
  // Built on the first call and kept until the program ends, so the texture reference held by a
  // Pixels stays valid throughout a test.
  static const GameSprites game;
  return game;
}

struct Pixels {  // a sprite's region of the atlas texture, read as bytes
  const Texture& tex;
  SpriteSheet::Region r;
  const uint8_t* at(int x, int y) const {
    // Four bytes per pixel, rows from the top. With a region at (10, 5) in a texture 256 wide,
    // at(3, 2) is byte ((5 + 2) * 256 + 10 + 3) * 4 = 7220. Nothing checks the range: an x past
    // the region's width reads a neighbouring sprite.
    return tex.pixels() + (static_cast<size_t>(r.y + y) * tex.width() + r.x + x) * 4;
  }
};

Pixels Of(std::string_view name) { return {*Game().texture(), Game().atlas().region(name)}; }

// The spread between the strongest and weakest channel stands for colour: (200, 120, 90) has 110
// and passes, (230, 230, 230) has 0 and fails. Pixels at half alpha or less do not count.
bool Saturated(const uint8_t* px) {  // coloured, not white, grey or black
  const int hi = std::max({px[0], px[1], px[2]}), lo = std::min({px[0], px[1], px[2]});
  return px[3] > 128 && hi - lo > 60;
}

// Names must not repeat here, because the test below compares the table's length with the atlas
// and with EveryName(). Battery names start at 0, property bars at 1.
const std::string_view kEverySprite[] = {kPanel,
                                         kPanelDark,
                                         kButtonGreen,
                                         kButtonBlue,
                                         kButtonOrange,
                                         kButtonRed,
                                         kButtonGrey,
                                         kButtonOk,
                                         kPadCell,
                                         kPadFrame,
                                         kPadLeftLit,
                                         kPadRightYawLit,
                                         kPadRightLit,
                                         kInputField,
                                         kSliderTrack,
                                         kSliderFill,
                                         kSliderHandle,
                                         kIndicatorTrack,
                                         kIndicatorFill,
                                         kIndicatorMark,
                                         kArrowUp,
                                         kArrowDown,
                                         kArrowLeft,
                                         kArrowRight,
                                         kArrowUpLeft,
                                         kArrowUpRight,
                                         kArrowDownLeft,
                                         kArrowDownRight,
                                         kCarouselLeft,
                                         kCarouselRight,
                                         kCheckpointArrowUp,
                                         kCheckpointArrowDown,
                                         kCheckpointArrowLeft,
                                         kCheckpointArrowRight,
                                         kLock,
                                         kCoin,
                                         kStar,
                                         kStarEmpty,
                                         kTrophy,
                                         kCheckpointOpen,
                                         kCheckpointLocked,
                                         kCheckpointCurrent,
                                         kMissionOpen,
                                         kMissionDone,
                                         kGauge,
                                         kGaugeNeedle,
                                         kWheel,
                                         kWheelPointer,
                                         kShadowBlob,
                                         kSmokePuff,
                                         kSoundOn,
                                         kSoundOff,
                                         kPause,
                                         kPlay,
                                         kHome,
                                         kRetry,
                                         kNext,
                                         kGear,
                                         kLeaderboard,
                                         kGlobe,
                                         kCheck,
                                         kCross,
                                         "battery_0",
                                         "battery_1",
                                         "battery_2",
                                         "battery_3",
                                         "battery_4",
                                         "battery_5",
                                         "property_bar_1",
                                         "property_bar_2",
                                         "property_bar_3",
                                         "property_bar_4",
                                         "property_bar_5",
                                         "property_bar_6",
                                         kPointerRing};

// Looking up the table's names finds sprites missing from the atlas; comparing the counts finds
// those missing from the table. Both directions are needed.
TEST(GameSpritesTest, EverySpriteExistsWithSizeAndPaint) {
  for (std::string_view name : kEverySprite) {
    const Sprite* s = Game().Find(name);
    // Fatal, since the next lines dereference the sprite.
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->pixelSize.x, 0) << name;
    EXPECT_GT(s->pixelSize.y, 0) << name;
    EXPECT_EQ(s->texture, Game().texture()) << name;
    const Pixels px = Of(name);
    int painted = 0;
    for (int y = 0; y < px.r.height; ++y) {
      for (int x = 0; x < px.r.width; ++x) painted += px.at(x, y)[3] > 8;
    }
    // At least about a twentieth of the area must be visible: a 64 by 64 sprite has 4096 / 20 =
    // 204, so it needs 205 painted pixels.
    EXPECT_GT(painted, px.r.width * px.r.height / 20) << name << " is nearly empty";
  }
  EXPECT_EQ(Game().names().size(), std::size(kEverySprite)) << "a sprite missing from this table";
  EXPECT_EQ(EveryName().size(), std::size(kEverySprite)) << "a sprite missing from EveryName";
  for (const std::string& name : EveryName()) EXPECT_TRUE(Game().atlas().Has(name)) << name;
  EXPECT_THROW(Game().sprite("no_such_sprite"), std::out_of_range);
  EXPECT_EQ(Battery(3), "battery_3");
  // Each helper is tried one step outside its range, 6 for the battery and 0 for the property bar,
  // and must throw instead of building a name that has no sprite.
  EXPECT_THROW(Battery(6), std::out_of_range);
  EXPECT_EQ(PropertyBar(6), "property_bar_6");
  EXPECT_THROW(PropertyBar(0), std::out_of_range);
  // Every region lies inside the texture, clear of the padding ring's edge.
  const Texture& t = *Game().texture();
  for (const std::string& name : Game().names()) {
    const SpriteSheet::Region r = Game().atlas().region(name);
    // Two pixels stay free at each side of the texture. In one 512 wide, a region of 100 may start
    // at 410 at the latest: 410 + 100 + 2 = 512.
    EXPECT_GE(r.x, 2) << name;
    EXPECT_GE(r.y, 2) << name;
    EXPECT_LE(r.x + r.width + 2, t.width()) << name;
    EXPECT_LE(r.y + r.height + 2, t.height()) << name;
  }
}

TEST(GameSpritesTest, PanelsAndButtonsAreNineSlicedWithRoomToStretch) {
  for (std::string_view name :
       {kPanel, kPanelDark, kButtonGreen, kButtonBlue, kButtonOrange, kButtonRed, kButtonGrey,
        kPadCell, kInputField, kSliderTrack, kSliderFill, kIndicatorTrack, kIndicatorFill}) {
    const Sprite& s = Game().sprite(name);
    EXPECT_GT(s.border.x, 0) << name;
    EXPECT_GT(s.border.w, 0) << name;
    // The border holds left, bottom, right and top in x, y, z and w. Opposite borders must leave
    // two pixels or more between them, or there would be no middle to stretch.
    EXPECT_LE(s.border.x + s.border.z, s.pixelSize.x - 2) << name;
    EXPECT_LE(s.border.y + s.border.w, s.pixelSize.y - 2) << name;
    // The stretched middle is one flat colour along x: its first and last columns match.
    const Pixels px = Of(name);
    // The row is the second one below the top border, which the check above keeps inside the
    // middle. For a width of 48 with side borders of 16, x0 is 16 and x1 is 48 - 16 - 1 = 31, the
    // middle's outermost columns.
    const int y = static_cast<int>(s.border.w) + 1, x0 = static_cast<int>(s.border.x),
              x1 = static_cast<int>(s.pixelSize.x - s.border.z) - 1;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(px.at(x0, y)[c], px.at(x1, y)[c], 2) << name;
  }
}

TEST(GameSpritesTest, GlyphIconsAreWhiteWhereOpaqueSoATintColoursThem) {
  for (std::string_view name :
       {kArrowUp, kArrowDownLeft, kCarouselLeft, kSoundOn, kSoundOff, kPause, kPlay, kHome, kRetry,
        kGear, kLeaderboard, kGlobe, kCheck, kCross}) {
    const Pixels px = Of(name);
    int opaque = 0, white = 0;
    for (int y = 0; y < px.r.height; ++y) {
      for (int x = 0; x < px.r.width; ++x) {
        const uint8_t* p = px.at(x, y);
        // Softened edge pixels are left out; only nearly opaque ones are held to being white.
        if (p[3] < 250) continue;
        ++opaque;
        white += p[0] > 245 && p[1] > 245 && p[2] > 245;
      }
    }
    // Without this minimum an empty icon would pass the next check with 0 equal to 0.
    EXPECT_GT(opaque, 200) << name;
    EXPECT_EQ(white, opaque) << name;
  }
}

// Counts the coloured stretches along the middle row, so segments must be parted by a gap that is
// not saturated; two that touch would count as one.
TEST(GameSpritesTest, BatteryShowsOneColouredSegmentPerLevel) {
  for (int level = 0; level <= kBatterySegments; ++level) {
    const Pixels px = Of(Battery(level));
    const int y = px.r.height / 2;
    int runs = 0;
    bool inRun = false;
    // Leaves out the left tenth and the right 18 percent of the width: for 200 pixels, columns 20
    // to 163 are scanned.
    for (int x = px.r.width / 10; x < px.r.width * 82 / 100; ++x) {  // inside the shell
      const bool coloured = Saturated(px.at(x, y));
      // Adds one only where colour begins. A row of plain, coloured, coloured, plain, coloured
      // gives 2.
      runs += coloured && !inRun;
      inRun = coloured;
    }
    EXPECT_EQ(runs, level) << Battery(level);
  }
}

TEST(GameSpritesTest, WheelSectorsAlternateAndTheNeedleTurnsAboutItsCentre) {
  const Pixels wheel = Of(kWheel);
  // The half width serves as the centre for both axes, so the wheel's region has to be square.
  const float c = wheel.r.width * 0.5f;
  auto sector = [&](int i) {  // the middle of sector i, which starts i eighths clockwise of the top
    // Angles run clockwise from the top, so x takes the sine and y loses the cosine. Sector 0 is
    // sampled at 22.5 degrees, about 38 pixels right of the centre and 92 above it.
    const float a = (i * 45.0f + 22.5f) * kDegToRad;
    return wheel.at(static_cast<int>(c + std::sin(a) * 100),
                    static_cast<int>(c - std::cos(a) * 100));
  };
  for (int i = 0; i < 8; ++i) {
    const uint8_t* here = sector(i);
    const uint8_t* next = sector((i + 1) % 8);
    const uint8_t* across = sector((i + 2) % 8);
    // Neighbours must differ in green and blue together, while sectors two apart must match
    // exactly. Together that means two alternating colours, also across the wrap from sector 7 to
    // 0.
    EXPECT_GT(std::abs(here[1] - next[1]) + std::abs(here[2] - next[2]), 60) << i;
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(here[ch], across[ch]) << i;
  }
  // The gauge's needle rests pointing left (rotor speed 0 on the dial) and turns about its middle.
  const Pixels needle = Of(kGaugeNeedle);
  EXPECT_EQ(needle.at(needle.r.width / 2, needle.r.height / 2)[3], 255);  // the hub
  EXPECT_GT(needle.at(20, needle.r.height / 2)[3], 200);                  // the blade points left
  EXPECT_LT(needle.at(needle.r.width - 20, needle.r.height / 2)[3], 10);  // nothing far right
}

TEST(GameSpritesTest, TheDialAndThePointerRingKeepTheirGeometry) {
  // The dial's sprite has the size its constants give, and its colour bands lie at the radii and
  // angles the needle takes: a point of each band, halfway through it, has the band's colour.
  const Sprite& gauge = Game().sprite(kGauge);
  // Checked first because the dial constants are used below as pixel offsets within this sprite;
  // they only hold if the sizes agree.
  EXPECT_EQ(gauge.pixelSize, dial::kSize);
  const Pixels px = Of(kGauge);
  for (const dial::Band& band : dial::kBands) {
    const float r = (dial::kBandInner + dial::kBandOuter) * 0.5f;
    // The middle of the band's value range becomes an angle, clockwise from straight up like the
    // wheel's. Sampling halfway in both radius and angle keeps clear of the softened band edges.
    const float a = dial::AngleOf((band.from + band.to) * 0.5f) * kDegToRad;
    const uint8_t* at = px.at(static_cast<int>(dial::kHub.x + std::sin(a) * r),
                              static_cast<int>(dial::kHub.y - std::cos(a) * r));
    // Red sits in the lowest byte, then green, then blue: 0xFF3080C0 gives 192, 128 and 48. The
    // tolerance of 3 allows for rounding, and alpha is not compared.
    const uint32_t want = band.colour.ToRgba8();
    EXPECT_NEAR(at[0], static_cast<int>(want & 255), 3) << band.from;
    EXPECT_NEAR(at[1], static_cast<int>(want >> 8 & 255), 3) << band.from;
    EXPECT_NEAR(at[2], static_cast<int>(want >> 16 & 255), 3) << band.from;
  }
  // The pointer's ring: white band, clear hole, a dot at the centre, clear outside.
  const Pixels ring = Of(kPointerRing);
  // Offsets are taken from the centre at (32, 32): 23 pixels out lies on the white band, 11 in the
  // hole, 0 on the dot. The corner pixel (1, 1) is about 44 away, outside the ring.
  EXPECT_GT(ring.at(32 + 23, 32)[3], 230);
  EXPECT_GT(ring.at(32 + 23, 32)[0], 240);
  EXPECT_EQ(ring.at(32 + 11, 32)[3], 0);
  EXPECT_GT(ring.at(32, 32)[3], 230);
  EXPECT_EQ(ring.at(1, 1)[3], 0);
}

}  // namespace
}  // namespace pp
