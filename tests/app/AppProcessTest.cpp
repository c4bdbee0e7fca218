// The real binary, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace pp {
namespace {

struct ProcessRun {
  int status = -1;
  std::string output;
};

ProcessRun RunPadpilot(const std::string& args, const std::string& env = "") {
  ProcessRun r;
  const std::string cmd = env + " " + std::string(PADPILOT_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class AppProcessTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("padpilot-app-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AppProcessTest, HeadlessRunExitsCleanlyAndKeepsItsWrites) {
  // A returning player's choices: on a fresh store the menu's first run would replace them.
  const ProcessRun r = RunPadpilot("--headless --frames 120 --seed 3 --data-dir " + dir.string() +
                            " --set-int NotTheFirstTime=1 --set-int currentDrone=4 --set-string language=fr");
  EXPECT_EQ(r.status, 0) << r.output;
  auto store = Store::Open((dir / "store.db").string());
  EXPECT_FALSE(store->recovered());
  EXPECT_EQ(store->GetInt("currentDrone"), 4);
  EXPECT_EQ(store->GetString("language"), "fr");
}

TEST_F(AppProcessTest, BadOptionsPrintOneLineAndExitTwo) {
  for (const char* args : {"--nope", "--frames abc", "--scene 9", "--set-int x",
                           "--screenshot shot.png", "--size 100x100"}) {
    const ProcessRun r = RunPadpilot(std::string("--headless ") + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.output.rfind("padpilot: ", 0), 0u) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  }
  const ProcessRun help = RunPadpilot("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--set-float"), std::string::npos);
}

// SDL's offscreen driver: a real window and GL ES context with no display server, and no sound.
const char* const kOffscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

TEST_F(AppProcessTest, AWindowedRunWritesAScreenshotOfItsSize) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path shot = dir / "shot.png";
  const ProcessRun r = RunPadpilot("--frames 3 --fps 0 --size 640x360 --seed 1 --data-dir " +
                                       dir.string() + " --screenshot " + shot.string(),
                                   kOffscreen);
  if (r.status == 1 && (r.output.find("window") != std::string::npos ||
                        r.output.find("OpenGL ES") != std::string::npos)) {
    GTEST_SKIP() << "no window here: " << r.output;
  }
  ASSERT_EQ(r.status, 0) << r.output;
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[24] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  ASSERT_EQ(n, sizeof head);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  auto be32 = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           uint32_t(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 360u);
  EXPECT_FALSE(std::filesystem::exists(shot.string() + ".part"));
}

TEST_F(AppProcessTest, AScreenshotIntoAMissingFolderIsRefusedBeforeAnyFrame) {
  const ProcessRun r = RunPadpilot("--frames 1 --data-dir " + dir.string() + " --screenshot " +
                                       (dir / "nowhere" / "shot.png").string(),
                                   kOffscreen);
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("does not exist"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "store.db"));  // nothing was started
}

TEST_F(AppProcessTest, DamagedSaveStartsFreshAndKeepsTheOldBytes) {
  std::filesystem::create_directories(dir);
  {
    FILE* f = std::fopen((dir / "store.db").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a saved game, just some bytes that happen to be here", f);
    std::fclose(f);
  }
  const ProcessRun r = RunPadpilot("--headless --frames 5 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("store.db"), std::string::npos) << r.output;  // says what it did
  bool keptAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    keptAside |= e.path().filename().string().rfind("store.db.damaged", 0) == 0;
  }
  EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace pp
