// The asset folder the build makes: the map pictures the game reads are exactly what the scenery
// draws from above, the start's check lists every file the tools make and passes them, and a
// picture that cannot be read leaves bare ground of the picture's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "assets/pictures/TopDownPicture.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "scenes/AssetCheck.h"
#include "scenes/AssetFolder.h"
#include "scenes/menu/MapPictures.h"
#include "state/Map.h"

namespace pp {
namespace {

TEST(AssetFolderTest, EveryMapPictureIsWhatTheSceneryDrawsFromAbove) {
  for (Map map : kAllMaps) {
    SCOPED_TRACE(std::string(PrefixOf(map)));
    const Pixels drawn = DrawTopDownPicture(map);
    Pixels read;
    std::string why;
    ASSERT_TRUE(LoadPng(assets::Path(MapPictures::FileName(map)), read, why)) << why;
    ASSERT_EQ(read.width, drawn.width);
    ASSERT_EQ(read.height, drawn.height);
    EXPECT_EQ(read.width, MapPictures::Width(map));
    EXPECT_EQ(read.height, MapPictures::Height(map));
    size_t differ = 0;
    for (size_t i = 0; i < drawn.rgba.size(); ++i) differ += read.rgba[i] != drawn.rgba[i];
    EXPECT_EQ(differ, 0u) << "bytes that differ";
  }
  // The game's texture holds the file's pixels (Havana stays unread for the test below).
  const std::shared_ptr<Texture> shown = MapPictures::Picture(Map::City);
  ASSERT_TRUE(MapPictures::Loaded(Map::City));
  const Pixels drawn = DrawTopDownPicture(Map::City);
  ASSERT_EQ(static_cast<size_t>(shown->width()) * shown->height() * 4, drawn.rgba.size());
  EXPECT_TRUE(std::equal(drawn.rgba.begin(), drawn.rgba.end(), shown->pixels()));
}

TEST(AssetFolderTest, TheStartsCheckListsAndPassesEveryFileTheToolsMake) {
  std::set<std::string> made, listed;
  for (const auto& e : std::filesystem::directory_iterator(PADPILOT_ASSET_DIR)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".png" || ext == ".wav" || ext == ".txt"))
      made.insert(e.path().filename().string());
  }
  for (const assets::File& f : assets::Files()) {
    listed.insert(f.name);
    EXPECT_EQ(assets::FaultOf(assets::Path(f.name), f.kind), "") << f.name;
  }
  EXPECT_EQ(listed, made);
  std::string why;
  EXPECT_TRUE(assets::CheckFiles(why)) << why;
}

TEST(AssetFolderTest, APictureThatCannotBeReadLeavesBareGroundOfItsSize) {
  ASSERT_FALSE(MapPictures::Loaded(Map::Havana)) << "read before: this test needs it unread";
  assets::UseFolder("/nonexistent-padpilot-assets");
  testing::internal::CaptureStderr();
  const std::shared_ptr<Texture> picture = MapPictures::Picture(Map::Havana);
  const std::string said = testing::internal::GetCapturedStderr();
  assets::UseFolder("");
  EXPECT_NE(said.find("map_havana.png' is missing; the map screen shows bare ground"),
            std::string::npos)
      << said;
  ASSERT_EQ(picture->width(), MapPictures::Width(Map::Havana));
  ASSERT_EQ(picture->height(), MapPictures::Height(Map::Havana));
  EXPECT_EQ(picture->pixels()[0], 92);
  EXPECT_EQ(picture->pixels()[3], 255);
}

}  // namespace
}  // namespace pp
