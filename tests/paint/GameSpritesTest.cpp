/*
 * Reads the game's finished sprite atlas back as bytes and checks what was painted there, so a
 * sprite that is blank, tinted wrongly or drawn the wrong way round fails here. Tests share the
 * one atlas behind Game(). Of() turns a sprite name into a view of its part of the texture, and
 * the tests then sample single pixels or count them over rows and areas. Most thresholds leave
 * slack for soft edges, so small changes to the artwork pass. The last test saves the whole
 * texture as a PNG for viewing.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>

#include "scenes/Sprites.h"

namespace pp {
namespace {

using namespace sprites;

// One GameSprites for the whole program: building it is the slow part.
const GameSprites& Game() {
  // Built on the first call, inside whichever test runs first, and const so that no test can
  // change what the next one sees.
  static const GameSprites game;
  return game;
}

// Refers to the texture without owning it, so a view must not outlive the atlas it came from.
struct Pixels {  // a sprite's region of the atlas texture, read as bytes
  const Texture& tex;
  SpriteAtlas::Region r;
  // Takes coordinates relative to the sprite, with no range check: an x of r.width or more reads
  // whatever lies beside it. For a region at (10, 3) in a texture 256 wide, at(2, 1) is byte (4 *
  // 256 + 12) * 4 = 4144.
  const uint8_t* at(int x, int y) const {
    return tex.pixels() + (static_cast<size_t>(r.y + y) * tex.width() + r.x + x) * 4;
  }
};

Pixels Of(std::string_view name) { return {*Game().texture(), Game().atlas().region(name)}; }

// The spread between the strongest and weakest channel stands in for saturation: (250, 180, 40)
// spreads 210 and counts, (200, 200, 200) spreads 0 and doesn't. The alpha test drops faint edge
// pixels.
bool Saturated(const uint8_t* px) {  // coloured, not white, grey or black
  const int hi = std::max({px[0], px[1], px[2]}), lo = std::min({px[0], px[1], px[2]});
  return px[3] > 128 && hi - lo > 60;
}

// Has to list each sprite of the atlas once. The first test looks up each entry and then compares
// the counts, so a new sprite needs a line here, and a duplicate entry could hide a missing one.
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
                                         "battery_5"};

TEST(GameSpritesTest, EverySpriteExistsWithSizeAndPaint) {
  for (std::string_view name : kEverySprite) {
    const Sprite* s = Game().Find(name);
    // Stops the test on a missing sprite, because the next lines dereference the pointer.
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->pixelSize.x, 0) << name;
    EXPECT_GT(s->pixelSize.y, 0) << name;
    EXPECT_EQ(s->texture, Game().texture()) << name;
    const Pixels px = Of(name);
    int painted = 0;
    for (int y = 0; y < px.r.height; ++y) {
      for (int x = 0; x < px.r.width; ++x) painted += px.at(x, y)[3] > 8;
    }
    // More than a twentieth of the area must be visible: a 40 by 40 sprite needs at least 81
    // pixels with alpha above 8.
    EXPECT_GT(painted, px.r.width * px.r.height / 20) << name << " is nearly empty";
  }
  EXPECT_EQ(Game().names().size(), std::size(kEverySprite)) << "a sprite missing from this table";
  EXPECT_THROW(Game().sprite("no_such_sprite"), std::out_of_range);
  EXPECT_EQ(Battery(3), "battery_3");
  // Level 6 is the first past battery_5, so it must throw and not produce a name the atlas lacks.
  EXPECT_THROW(Battery(6), std::out_of_range);
}

TEST(GameSpritesTest, PanelsAndButtonsAreNineSlicedWithRoomToStretch) {
  for (std::string_view name :
       {kPanel, kPanelDark, kButtonGreen, kButtonBlue, kButtonOrange, kButtonRed, kButtonGrey,
        kPadCell, kInputField, kSliderTrack, kSliderFill, kIndicatorTrack, kIndicatorFill}) {
    const Sprite& s = Game().sprite(name);
    EXPECT_GT(s.border.x, 0) << name;
    EXPECT_GT(s.border.w, 0) << name;
    // Borders x and z share the width, y and w the height, and at least two pixels must remain
    // between each pair. The samples below rely on that to land in the middle part.
    EXPECT_LE(s.border.x + s.border.z, s.pixelSize.x - 2) << name;
    EXPECT_LE(s.border.y + s.border.w, s.pixelSize.y - 2) << name;
    // The stretched middle is one flat colour along x: its first and last columns match.
    const Pixels px = Of(name);
    // A sprite 64 wide with side borders of 20 is sampled at columns 20 and 43, the two ends of
    // its middle. The row lies just past the w border, clear of the rounded corners and outline.
    const int y = static_cast<int>(s.border.w) + 1, x0 = static_cast<int>(s.border.x),
              x1 = static_cast<int>(s.pixelSize.x - s.border.z) - 1;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(px.at(x0, y)[c], px.at(x1, y)[c], 2) << name;
  }
}

// Multiplying white by a tint gives exactly the tint, while any grey or colour in the glyph would
// muddy it.
TEST(GameSpritesTest, GlyphIconsAreWhiteWhereOpaqueSoATintColoursThem) {
  for (std::string_view name :
       {kArrowUp, kArrowDownLeft, kCarouselLeft, kSoundOn, kSoundOff, kPause, kPlay, kHome, kRetry,
        kGear, kLeaderboard, kGlobe, kCheck, kCross}) {
    const Pixels px = Of(name);
    int opaque = 0, white = 0;
    for (int y = 0; y < px.r.height; ++y) {
      for (int x = 0; x < px.r.width; ++x) {
        const uint8_t* p = px.at(x, y);
        // Soft edge pixels are left out, and only nearly opaque ones are judged.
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

TEST(GameSpritesTest, BatteryShowsOneColouredSegmentPerLevel) {
  // Runs up to and including the full battery, and starts at zero, where no coloured run may
  // appear.
  for (int level = 0; level <= kBatterySegments; ++level) {
    const Pixels px = Of(Battery(level));
    const int y = px.r.height / 2;
    int runs = 0;
    bool inRun = false;
    // For a width of 100 this scans columns 10 to 81.
    for (int x = px.r.width / 10; x < px.r.width * 82 / 100; ++x) {  // inside the shell
      const bool coloured = Saturated(px.at(x, y));
      // Counts a run only at its first coloured pixel, so two segments count as two only if an
      // uncoloured gap parts them.
      runs += coloured && !inRun;
      inRun = coloured;
    }
    EXPECT_EQ(runs, level) << Battery(level);
  }
}

TEST(GameSpritesTest, WheelSectorsAlternateAndTheNeedleTurnsAboutItsCentre) {
  const Pixels wheel = Of(kWheel);
  const float c = wheel.r.width * 0.5f;
  // Rows grow downwards, hence the minus before the cosine. With c = 128, sector 0 is sampled at
  // 22.5 degrees, about 38 right of and 92 above the centre: pixel (166, 35). Using c for both
  // axes assumes a square wheel, and it must be at least 185 pixels wide for the samples to stay
  // inside.
  auto sector = [&](int i) {  // the middle of sector i, which starts i eighths clockwise of the top
    const float a = (i * 45.0f + 22.5f) * kDegToRad;
    return wheel.at(static_cast<int>(c + std::sin(a) * 100),
                    static_cast<int>(c - std::cos(a) * 100));
  };
  // Neighbours must differ and sectors two apart must match exactly, which together force two
  // alternating colours. The modulo closes the circle, so sector 7 is compared with 0 and 1.
  for (int i = 0; i < 8; ++i) {
    const uint8_t* here = sector(i);
    const uint8_t* next = sector((i + 1) % 8);
    const uint8_t* across = sector((i + 2) % 8);
    EXPECT_GT(std::abs(here[1] - next[1]) + std::abs(here[2] - next[2]), 60) << i;
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(here[ch], across[ch]) << i;
  }
  // The gauge's needle rests pointing left (rotor speed 0 on the dial) and turns about its middle.
  const Pixels needle = Of(kGaugeNeedle);
  EXPECT_EQ(needle.at(needle.r.width / 2, needle.r.height / 2)[3], 255);  // the hub
  // Both ends are probed 20 pixels in, so a needle drawn symmetrically or pointing right fails one
  // of the two checks.
  EXPECT_GT(needle.at(20, needle.r.height / 2)[3], 200);                  // the blade points left
  EXPECT_LT(needle.at(needle.r.width - 20, needle.r.height / 2)[3], 10);  // nothing far right
}

TEST(GameSpritesTest, AtlasWritesAsPng) {
  const char* env = std::getenv("PP_SPRITES_PNG");
  // The environment variable overrides the path. Its directory must exist, since the writer
  // doesn't create one.
  const std::string path = env ? env : "/tmp/sprites.png";
  const Texture& t = *Game().texture();
  // The write below passes four channels and a row stride of width * 4 bytes, which would misread
  // any other format, so the test stops here first.
  ASSERT_EQ(t.format(), Texture::Format::Rgba8);
  // stb returns 0 when it can't write the file.
  EXPECT_NE(stbi_write_png(path.c_str(), t.width(), t.height(), 4, t.pixels(), t.width() * 4), 0)
      << path;
}

}  // namespace
}  // namespace pp
