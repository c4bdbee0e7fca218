// The atlas written by the build-time tool and read back by the game: packing, padding, colour
// bleed, nine-slice borders, and one clear line when a file is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/sprites/AtlasWriter.h"
#include "scenes/AssetFolder.h"
#include "scenes/SpriteSheet.h"
#include "scenes/Sprites.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kMark[4] = {255, 255, 255, 255};  // each image's top-left pixel

std::array<uint8_t, 4> ImageColour(int i) {
  return {static_cast<uint8_t>(20 + i * 7 % 200), static_cast<uint8_t>(40 + i * 13 % 200),
          static_cast<uint8_t>(60 + i * 29 % 190), 255};
}

std::vector<uint8_t> Image(int i, int w, int h) {  // one colour with the mark at the top left
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  const auto c = ImageColour(i);
  for (size_t p = 0; p < rgba.size(); p += 4) std::copy(c.begin(), c.end(), rgba.begin() + p);
  std::copy(kMark, kMark + 4, rgba.begin());
  return rgba;
}

const uint8_t* TexturePixel(const Texture& t, int x, int y) {
  return t.pixels() + (static_cast<size_t>(y) * t.width() + x) * 4;
}

bool Same(const uint8_t* px, const uint8_t* want) { return std::equal(px, px + 4, want); }

// A folder of this process's own: ctest runs the tests of one fixture in parallel processes.
// Kept short, so the messages that quote a file in it show the whole name.
fs::path ScratchFolder(const std::string& name) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("pp_sprites_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::unique_ptr<SpriteSheet> LoadFrom(const fs::path& dir, std::string& why) {
  return SpriteSheet::Load((dir / "a.png").string(), (dir / "a.txt").string(), why);
}

class PackedAtlasTest : public ::testing::Test {
 protected:
  static constexpr int kCount = 40;
  void SetUp() override {
    build::AtlasWriter writer;
    for (int i = 0; i < kCount; ++i) {
      const int w = 3 + i * 37 % 90, h = 2 + i * 53 % 70;  // a spread of shapes, some thin
      sizes_.push_back({w, h});
      writer.Add("image" + std::to_string(i), w, h, Image(i, w, h));
    }
    const fs::path dir = ScratchFolder("packed");
    writer.Write((dir / "a.png").string(), (dir / "a.txt").string());
    std::string why;
    sheet_ = LoadFrom(dir, why);
    ASSERT_NE(sheet_, nullptr) << why;
  }
  std::unique_ptr<SpriteSheet> sheet_;
  std::vector<std::pair<int, int>> sizes_;
};

TEST_F(PackedAtlasTest, RegionsKeepTheirPaddingApartAndInsideTheTexture) {
  const Texture& tex = *sheet_->texture();
  constexpr int pad = 2;
  std::vector<SpriteSheet::Region> regions;
  for (int i = 0; i < kCount; ++i) {
    const auto r = sheet_->region("image" + std::to_string(i));
    EXPECT_EQ(r.width, sizes_[i].first);
    EXPECT_EQ(r.height, sizes_[i].second);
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
      const bool apart = p.x + p.width + pad <= q.x - pad || q.x + q.width + pad <= p.x - pad ||
                         p.y + p.height + pad <= q.y - pad || q.y + q.height + pad <= p.y - pad;
      EXPECT_TRUE(apart) << "image" << a << " and image" << b << " come closer than the padding";
    }
  }
  long cells = 0;
  for (const auto& r : regions)
    cells += static_cast<long>(r.width + 2 * pad) * (r.height + 2 * pad);
  EXPECT_LE(static_cast<long>(tex.width()) * tex.height(), 2 * cells) << "packing wastes over half";
}

TEST_F(PackedAtlasTest, PixelsLandUprightAndEdgesAreExtrudedIntoThePadding) {
  const Texture& tex = *sheet_->texture();
  constexpr int pad = 2;
  for (int i = 0; i < kCount; ++i) {
    const auto r = sheet_->region("image" + std::to_string(i));
    const auto c = ImageColour(i);
    EXPECT_TRUE(Same(TexturePixel(tex, r.x, r.y), kMark)) << i;  // the first row is the top
    EXPECT_TRUE(Same(TexturePixel(tex, r.x - pad, r.y - pad), kMark)) << i;
    EXPECT_TRUE(Same(TexturePixel(tex, r.x + r.width - 1, r.y + r.height - 1), c.data())) << i;
    for (int d = 1; d <= pad; ++d) {  // every side's padding repeats the edge next to it
      const int mx = r.x + r.width - 1, my = r.y + r.height - 1;  // away from the mark
      EXPECT_TRUE(Same(TexturePixel(tex, r.x + r.width - 1 + d, my), c.data())) << i;
      EXPECT_TRUE(Same(TexturePixel(tex, mx, r.y + r.height - 1 + d), c.data())) << i;
      EXPECT_TRUE(Same(TexturePixel(tex, r.x - d, my), c.data())) << i;
      EXPECT_TRUE(Same(TexturePixel(tex, mx, r.y - d), c.data())) << i;
    }
  }
}

TEST_F(PackedAtlasTest, SpritesPointAtTheirRegions) {
  const Texture& tex = *sheet_->texture();
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "image" + std::to_string(i);
    const Sprite& s = sheet_->sprite(name);
    const auto r = sheet_->region(name);
    EXPECT_EQ(s.name, name);
    EXPECT_EQ(s.texture, sheet_->texture());
    EXPECT_FLOAT_EQ(s.uvMin.x * tex.width(), static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(s.uvMin.y * tex.height(), static_cast<float>(r.y));
    EXPECT_FLOAT_EQ(s.uvMax.x * tex.width(), static_cast<float>(r.x + r.width));
    EXPECT_FLOAT_EQ(s.uvMax.y * tex.height(), static_cast<float>(r.y + r.height));
    EXPECT_EQ(s.pixelSize, Vec2(r.width, r.height));
  }
  EXPECT_EQ(sheet_->names().front(), "image0");
  EXPECT_EQ(sheet_->size(), static_cast<size_t>(kCount));
  EXPECT_TRUE(tex.drawOnly);
  EXPECT_GT(tex.version(), 1u);  // the backend sees new pixels
  EXPECT_EQ(sheet_->Find("zzz"), nullptr);
  try {
    sheet_->sprite("missing_sprite");
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("missing_sprite"), std::string::npos);
  }
}

TEST(AtlasWriterTest, KeepsNineSliceBordersAndBleedsColourIntoClearPixels) {
  build::AtlasWriter writer;
  std::vector<uint8_t> panel(40 * 30 * 4, 255);
  writer.Add("panel", 40, 30, panel, {8, 10, 12, 6});
  std::vector<uint8_t> dot(20 * 20 * 4, 0);  // a red square in the middle of a clear picture
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) {
      uint8_t* p = &dot[(static_cast<size_t>(y) * 20 + x) * 4];
      p[0] = 255;
      p[3] = 255;
    }
  }
  writer.Add("dot", 20, 20, dot);
  const fs::path dir = ScratchFolder("bleed");
  writer.Write((dir / "a.png").string(), (dir / "a.txt").string());
  std::string why;
  const auto sheet = LoadFrom(dir, why);
  ASSERT_NE(sheet, nullptr) << why;
  EXPECT_EQ(sheet->sprite("panel").border, Vec4(8, 10, 12, 6));
  EXPECT_EQ(sheet->sprite("dot").border, Vec4(0, 0, 0, 0));

  const Texture& tex = *sheet->texture();
  const auto r = sheet->region("dot");
  const uint8_t* beside = TexturePixel(tex, r.x + 4, r.y + 8);  // clear, next to the red square
  EXPECT_EQ(beside[3], 0);
  EXPECT_EQ(beside[0], 255);  // red, so filtering across the edge stays red
  EXPECT_EQ(beside[1], 0);
  const uint8_t* far = TexturePixel(tex, r.x + 0, r.y + 0);  // beyond the bleed
  EXPECT_EQ(far[3], 0);
  EXPECT_EQ(far[0], 0);
}

TEST(AtlasWriterTest, RefusesBadInput) {
  build::AtlasWriter writer;
  const std::vector<uint8_t> img(16 * 16 * 4, 0);
  const fs::path dir = ScratchFolder("refused");
  EXPECT_THROW(writer.Write((dir / "a.png").string(), (dir / "a.txt").string()),
               std::runtime_error);  // nothing to pack
  writer.Add("a", 16, 16, img);
  EXPECT_THROW(writer.Add("a", 16, 16, img), std::invalid_argument);
  EXPECT_THROW(writer.Add("", 16, 16, img), std::invalid_argument);
  EXPECT_THROW(writer.Add("two words", 16, 16, img), std::invalid_argument);
  EXPECT_THROW(writer.Add("b", 16, 16, img, {10, 0, 8, 0}), std::invalid_argument);  // too wide
  EXPECT_THROW(writer.Add("c", 16, 16, img, {0, -1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(writer.Add("d", 16, 15, img), std::invalid_argument);  // pixels of another size
  build::AtlasWriter tooBig;
  tooBig.Add("wide", 300, 8, std::vector<uint8_t>(300 * 8 * 4));
  EXPECT_THROW(tooBig.Write((dir / "a.png").string(), (dir / "a.txt").string(), 256),
               std::runtime_error);
}

// The game's own atlas, copied and then broken one way at a time: each load fails with one line
// that names the broken file and says what is wrong.
TEST(GameSpritesLoadTest, AMissingOrDamagedFileGivesOneClearLine) {
  const fs::path good = assets::Folder();
  const std::string png = GameSprites::kAtlasFile, txt = GameSprites::kTableFile;
  std::string table;
  {
    std::ifstream in(good / txt);
    table.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_NE(table.find("sprite coin "), std::string::npos);
  std::string picture;
  {
    std::ifstream in(good / png, std::ios::binary);
    picture.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto without = [&](const std::string& line) {  // the table with that sprite's line dropped
    const size_t at = table.find(line);
    return table.substr(0, at) + table.substr(table.find('\n', at) + 1);
  };
  struct Case {
    const char* name;
    std::string brokenFile;  // png or txt
    std::string contents;    // empty: the file is missing
    const char* says;
  };
  const Case cases[] = {
      {"png_missing", png, "", "is missing"},
      {"txt_missing", txt, "", "is missing"},
      {"png_garbage", png, "not a picture at all", "is not a PNG file"},
      {"png_cut_short", png, picture.substr(0, picture.size() / 2), "is a damaged PNG file"},
      {"txt_garbage", txt, "hello\n", "does not start as a sprite table"},
      {"txt_version", txt, "padpilot-sprites 9\n", "version 9 is unknown"},
      {"txt_size", txt, "padpilot-sprites 1\ntexture 8 8\n", "atlas, but"},
      {"txt_outside", txt, "padpilot-sprites 1\ntexture 1 1\n",
       ""},  // replaced below with the real size
      {"txt_short_line", txt, "", "a sprite line needs"},
      {"txt_lacks_coin", txt, without("sprite coin "), "has no sprite 'coin'"},
  };
  std::string sizeLine = table.substr(table.find("texture "));
  sizeLine = sizeLine.substr(0, sizeLine.find('\n') + 1);
  for (Case c : cases) {
    if (std::string(c.name) == "txt_outside") {
      c.contents = "padpilot-sprites 1\n" + sizeLine + "sprite far 100000 0 4 4 0 0 0 0\n";
      c.says = "'far' lies outside the atlas";
    } else if (std::string(c.name) == "txt_short_line") {
      c.contents = "padpilot-sprites 1\n" + sizeLine + "sprite coin 1 2\n";
    }
    const fs::path dir = ScratchFolder(c.name);
    for (const std::string& f : {png, txt}) {
      if (f != c.brokenFile) fs::copy_file(good / f, dir / f);
    }
    if (!c.contents.empty()) std::ofstream(dir / c.brokenFile, std::ios::binary) << c.contents;
    std::string why;
    EXPECT_EQ(GameSprites::Load(dir.string(), why), nullptr) << c.name;
    EXPECT_NE(why.find("'" + (dir / c.brokenFile).string() + "'"), std::string::npos)
        << c.name << ": " << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.name << ": " << why;
  }
  // The folder in use is where the default constructor reads; a broken one throws that line.
  const fs::path empty = ScratchFolder("empty");
  assets::UseFolder(empty.string());
  try {
    GameSprites sprites;
    ADD_FAILURE() << "no throw";
  } catch (const GameSprites::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find((empty / txt).string()), std::string::npos) << e.what();
  }
  assets::UseFolder("");
  std::string why;
  EXPECT_NE(GameSprites::Load(good.string(), why), nullptr) << why;
}

}  // namespace
}  // namespace pp
