// Loading fonts: the game's own, and clear refusals of files that are not fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace pp {
namespace {

TEST(FontLoadTest, TheDefaultLibraryHasTwoDifferentFaces) {
  auto fonts = FontLibrary::LoadDefault();
  ASSERT_TRUE(fonts) << "install fonts-dejavu-core";
  ASSERT_NE(fonts->regular(), nullptr);
  ASSERT_NE(fonts->bold(), nullptr);
  TextLayoutOptions options;
  TextLayout regular, bold;
  fonts->regular()->Layout("Drone", options, regular);
  fonts->bold()->Layout("Drone", options, bold);
  EXPECT_GT(bold.size.x, regular.size.x);  // bold letters are wider
}

TEST(FontLoadTest, RefusesWhatIsNotAFont) {
  const std::string dir = ::testing::TempDir();
  const std::string empty = dir + "pp_font_empty.ttf";
  const std::string junk = dir + "pp_font_junk.ttf";
  std::ofstream(empty, std::ios::binary).flush();
  std::ofstream(junk, std::ios::binary) << std::string(4096, 'x');
  const std::vector<std::string> paths = {dir + "pp_no_such_font.ttf", empty, junk, dir};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Font::Load(path), nullptr);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << message;
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(FontLibrary::Load(junk, junk), nullptr);
  ::testing::internal::GetCapturedStderr();
  std::remove(empty.c_str());
  std::remove(junk.c_str());
}

// The font file cut short while the game runs (a package upgrade, a full disk): the glyphs not
// drawn yet still draw, from the copy read at load. A mapped file would fault on the lost pages.
TEST(FontLoadTest, AFontFileCutShortAfterLoadingStillDrawsNewGlyphs) {
  const std::string copy = ::testing::TempDir() + "pp_font_cut_short.ttf";
  std::filesystem::copy_file(std::string(FontLibrary::kDefaultFolder) + "DejaVuSans.ttf", copy,
                             std::filesystem::copy_options::overwrite_existing);
  std::unique_ptr<Font> font = Font::Load(copy);
  ASSERT_NE(font, nullptr);
  TextLayoutOptions options;
  TextLayout layout;
  font->Layout("A", options, layout);
  std::filesystem::resize_file(copy, 0);
  // Letters of every alphabet the game speaks, none drawn before the cut.
  font->Layout("Žąsų Привет Ñandú Größe çà 0123456789", options, layout);
  int drawn = 0;
  Vec2 uvMin, uvMax;
  for (const PlacedGlyph& g : layout.glyphs) drawn += font->GlyphUv(g.codepoint, uvMin, uvMax);
  EXPECT_GT(drawn, 25);
  EXPECT_EQ(drawn, static_cast<int>(layout.glyphs.size()));
  font.reset();
  std::remove(copy.c_str());
}

}  // namespace
}  // namespace pp
