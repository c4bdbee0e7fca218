// The real game started over an asset folder (--assets) that lacks a file or holds a damaged one:
// it stops before any window with one line naming the file and exit 1; and files that go missing
// after that check leave silence and bare ground, not a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/reliability/GameProcess.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy of the build's asset files (only the files: the folder is also CMake's).
void CopyAssets(const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(PADPILOT_ASSET_DIR)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".png" || ext == ".wav" || ext == ".txt"))
      fs::copy_file(e.path(), to / e.path().filename());
  }
}

struct BadFolder {
  const char* name;
  const char* file;  // the file the line must name; empty: whichever the check reads first
  const char* says;
  std::function<void(const fs::path& folder)> spoil;
};

void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.name; }

const BadFolder kBadFolders[] = {
    {"empty", "", "is missing", [](const fs::path& d) { fs::create_directories(d); }},
    {"picture_missing", "map_city.png", "is missing",
     [](const fs::path& d) {
       CopyAssets(d);
       fs::remove(d / "map_city.png");
     }},
    {"picture_cut_short", "map_havana.png", "is a damaged PNG file",
     [](const fs::path& d) {
       CopyAssets(d);
       const std::string bytes = test::ReadWholeFile((d / "map_havana.png").string());
       WriteBytes(d / "map_havana.png", bytes.substr(0, bytes.size() / 2));
     }},
    {"picture_garbled", "map_mountains.png", "is not a PNG file",
     [](const fs::path& d) {
       CopyAssets(d);
       std::string bytes = test::ReadWholeFile((d / "map_mountains.png").string());
       for (size_t i = 0; i < 64; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
       WriteBytes(d / "map_mountains.png", bytes);
     }},
    {"picture_a_folder", "map_industrial.png", "is not a regular file",
     [](const fs::path& d) {
       CopyAssets(d);
       fs::remove(d / "map_industrial.png");
       fs::create_directories(d / "map_industrial.png");
     }},
    {"sound_garbled", "EngineHum.wav", "is not a WAV file",
     [](const fs::path& d) {
       CopyAssets(d);
       std::string bytes = test::ReadWholeFile((d / "EngineHum.wav").string());
       for (size_t i = 0; i < 16; ++i) bytes[i] = 'x';
       WriteBytes(d / "EngineHum.wav", bytes);
     }},
    {"sound_cut_short", "Wind.wav", "is a damaged WAV file",
     [](const fs::path& d) {
       CopyAssets(d);
       fs::resize_file(d / "Wind.wav", 30000);
     }},
};

class AssetFilesTest : public ::testing::TestWithParam<BadFolder> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pp-assets-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(AssetFilesTest, AMissingOrDamagedFileStopsTheStartWithOneLineNamingIt) {
  const BadFolder& c = GetParam();
  const fs::path assets = dir / "assets";
  c.spoil(assets);
  const std::string err = (dir / "stderr.txt").string();
  // A window is asked for: the check comes before it opens, so no display is needed.
  const int status = test::RunToEnd(
      PADPILOT_BINARY,
      {"--frames", "5", "--assets", assets.string(), "--data-dir", (dir / "data").string()}, err);
  const std::string said = test::ReadWholeFile(err);
  EXPECT_EQ(status, 1) << said;
  const std::string named = "padpilot: '" + (assets / c.file).string();
  EXPECT_EQ(said.rfind(named, 0), 0u) << said;
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
  EXPECT_NE(said.find("made by the build (cmake --build)"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_FALSE(fs::exists(dir / "data" / "store.db")) << "stopped before anything was played";
}

INSTANTIATE_TEST_SUITE_P(Folders, AssetFilesTest, ::testing::ValuesIn(kBadFolders),
                         [](const ::testing::TestParamInfo<BadFolder>& info) {
                           return std::string(info.param.name);
                         });

// Checked at start, then every picture and sound taken away (stopped right after the check): the
// map plays on in silence and says which files it could not read.
TEST(AssetFilesGoneTest, FilesGoneAfterTheStartLeaveSilenceNotACrash) {
  const fs::path dir = fs::temp_directory_path() / ("pp-assets-gone-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path assets = dir / "assets";
  CopyAssets(assets);
  const std::string err = (dir / "stderr.txt").string();
  test::GameProcess game(PADPILOT_BINARY,
                         {"--headless", "--scene", "1", "--frames", "60", "--seed", "1", "--trace",
                          "--assets", assets.string(), "--data-dir", (dir / "data").string()},
                         err);
  ASSERT_TRUE(game.started());
  std::string line;
  do {
    ASSERT_TRUE(game.ReadLine(60000, line)) << test::ReadWholeFile(err);
  } while (line.rfind("assets ", 0) != 0);
  EXPECT_EQ(line, "assets " + assets.string());
  kill(game.pid(), SIGSTOP);
  fs::remove_all(assets);
  kill(game.pid(), SIGCONT);
  EXPECT_EQ(game.Wait(), 0) << test::ReadWholeFile(err);
  EXPECT_EQ(game.lines().back(), "first-frame");
  const std::string said = test::ReadWholeFile(err);
  for (const char* file : {"EngineHum.wav", "AmbientLoop.wav", "Wind.wav", "Crash.wav"}) {
    EXPECT_NE(said.find((assets / file).string() + "' is missing; that sound stays silent"),
              std::string::npos)
        << file << " in " << said;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pp
