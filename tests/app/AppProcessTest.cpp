// The real binary, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "tests/reliability/GameProcess.h"

namespace pp {
namespace {

// The status stays -1 when the command could not be started or did not exit normally, so it can't
// be mistaken for one of the expected exit codes 0, 1 or 2.
struct ProcessRun {
  int status = -1;
  std::string output;
};

// The command line goes through the shell. That is what lets env be written as "NAME=value"
// assignments in front of the binary, and lets a test build odd bytes with $(printf ...) inside
// args. Standard error is merged into the output, so messages from both streams are found in one
// string.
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
    // The process id and the test's name keep test programs running side by side out of each
    // other's folders. The folder is removed first as well, since a killed run may have left one
    // behind under a reused id.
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
  // The store is opened again from this process after the game has exited, so the values read here
  // must have reached the file rather than only the game's memory.
  auto store = Store::Open((dir / "store.db").string());
  EXPECT_FALSE(store->recovered());
  EXPECT_EQ(store->GetInt("currentDrone"), 4);
  EXPECT_EQ(store->GetString("language"), "fr");
}

TEST_F(AppProcessTest, BadOptionsPrintOneLineAndExitTwo) {
  const struct {
    const char* args;
    const char* says;  // or null
  } cases[] = {
      {"--nope", nullptr},
      {"--frames abc", nullptr},
      {"--scene 9", nullptr},
      {"--set-int x", nullptr},
      {"--screenshot shot.png", nullptr},
      {"--size 100x100", nullptr},
      {"--frames 30 --call Bogus@5", "'Bogus' is not a menu handler"},
      {"--frames 30 --call \"$(printf 'Bo\\001gus@5')\"", "'Bo\\x01gus'"},  // the control byte shown escaped
      {"--frames 30 --call \"$(printf '%0300d@5' 0)\"", "'000"},                // and a long name cut
      {"--frames 30 --press NoSuchButton@2", "'NoSuchButton'"},  // not found at its frame
      {"--frames 30 --press \"$(printf 'No\\033Such@2')\"", "'No\\x1bSuch'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ProcessRun r = RunPadpilot("--headless --data-dir " + dir.string() + " " + c.args);
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the start, so this is a "starts with" check. It also
    // rejects empty output, which the next check would let through: with size 0, size - 1 wraps
    // around to npos, the very value find returns.
    EXPECT_EQ(r.output.rfind("padpilot: ", 0), 0u) << r.output;
    // The first newline must be the last character, which means exactly one line, properly ended.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    // The case with a 300-digit handler name gives this limit its meaning: echoed in full, the
    // name alone would already reach 300 characters.
    EXPECT_LT(r.output.size(), 300u) << r.output;
    if (c.says) {
      EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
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
  // A machine that can't give a window or a GL context skips the test. Status 1 with any other
  // message, or any other non-zero status, still fails at the assertion below.
  if (r.status == 1 && (r.output.find("window") != std::string::npos ||
                        r.output.find("OpenGL ES") != std::string::npos)) {
    GTEST_SKIP() << "no window here: " << r.output;
  }
  ASSERT_EQ(r.status, 0) << r.output;
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // 24 bytes reach just far enough into a PNG: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then the width at offset 16 and the height at offset 20.
  unsigned char head[24] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  ASSERT_EQ(n, sizeof head);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // PNG stores its numbers with the highest byte first. A width of 640 is the bytes 0, 0, 2, 128,
  // giving 2 * 256 + 128. Each byte is widened to unsigned before the shift, because shifting a
  // promoted int by 24 could run into its sign bit.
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
  // Only the beginning of the name is compared, so whatever suffix follows "store.db.damaged" is
  // accepted.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    keptAside |= e.path().filename().string().rfind("store.db.damaged", 0) == 0;
  }
  EXPECT_TRUE(keptAside);
}

// Settings that are not a file: refused at once, with one line. Named by --settings it is a bad
// value (status 2); settings.ini in the data folder gives way to the defaults and the game plays.
TEST_F(AppProcessTest, ASettingsFileThatIsNotAFileIsRefusedAtOnceWithOneLine) {
  std::filesystem::create_directories(dir / "data");
  const std::string fifo = (dir / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: reading it would wait for ever
  ASSERT_EQ(mkfifo((dir / "data" / "settings.ini").c_str(), 0600), 0);
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--settings", fifo}, 2, "named pipe (FIFO)"},
      {{"--settings", "/dev/zero"}, 2, "a device"},
      {{"--settings", dir.string()}, 2, "a folder"},
      {{}, 0, "named pipe (FIFO)"},  // the data folder's settings.ini
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "settings.ini" : c.args.back());
    const std::string err = (dir / "stderr.txt").string();
    // Each case starts without the previous case's messages, so the text read below belongs to
    // this run alone.
    std::filesystem::remove(err);
    std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir",
                                     (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // GameProcess is used here instead of RunPadpilot because a start that blocks on the pipe
    // would keep RunPadpilot reading for ever, while ReadLine takes a limit.
    test::GameProcess game(PADPILOT_BINARY, args, err);
    ASSERT_TRUE(game.started());
    std::string line;
    // The lines themselves don't matter; the loop drains them until ReadLine gives up. Whether
    // that was the end of the output or a hang is decided by outputEnded below, which has to be
    // checked before Wait.
    while (game.ReadLine(30000, line)) {
    }
    ASSERT_TRUE(game.outputEnded()) << "the start hangs";  // else the destructor kills it
    EXPECT_EQ(game.Wait(), c.status);
    const std::string said = test::ReadWholeFile(err);
    EXPECT_EQ(said.rfind("padpilot: the settings file '", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// The game's fonts cut short while it runs (stopped right after it loaded them): it goes on
// drawing text, new glyphs included, and exits cleanly.
TEST_F(AppProcessTest, FontsCutShortWhileTheGameRunsDoNotCrashIt) {
  // The game gets its own copies of the fonts, because the test truncates them and must not touch
  // the installed ones.
  const std::filesystem::path fonts = dir / "fonts";
  std::filesystem::create_directories(fonts);
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    std::filesystem::copy_file(std::string(FontLibrary::kDefaultFolder) + name, fonts / name);
  }
  const std::string err = (dir / "stderr.txt").string();
  // The call at frame 300 of 400 comes long after the files are cut, so its message has to be
  // drawn with the fonts already short on disk.
  test::GameProcess game(PADPILOT_BINARY,
                         {"--headless", "--frames", "400", "--seed", "1", "--trace", "--fonts",
                          fonts.string(), "--data-dir", (dir / "data").string(), "--call",
                          "ShowServiceIsNotAvailable@300"},
                         err);
  ASSERT_TRUE(game.started());
  std::string line;
  // The first traced line is the signal that the fonts are loaded. Cutting the files before it
  // would test loading a broken font instead.
  ASSERT_TRUE(game.ReadLine(60000, line));
  ASSERT_EQ(line, "fonts " + fonts.string());  // loaded; no frame drawn yet
  // The process is frozen so that both files are already short when it next runs; otherwise it
  // could draw frames between the two cuts.
  kill(game.pid(), SIGSTOP);
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    // Resizing changes the same file the game opened, where replacing it would leave the old
    // contents reachable. If the game still read the font through a memory mapping, touching a
    // page past the new end would raise SIGBUS, reported as 128 + 7.
    std::filesystem::resize_file(fonts / name, 1000);  // the tables' directory, no glyph
  }
  kill(game.pid(), SIGCONT);
  EXPECT_EQ(game.Wait(), 0) << test::ReadWholeFile(err);  // SIGBUS is 135
  // The list includes the line already read above, so a complete run has three: fonts, assets and
  // first-frame.
  ASSERT_EQ(game.lines().size(), 3u);
  EXPECT_EQ(game.lines()[0], line);
  EXPECT_EQ(game.lines()[1].rfind("assets ", 0), 0u);
  EXPECT_EQ(game.lines()[2], "first-frame");
  EXPECT_EQ(test::ReadWholeFile(err).find("font"), std::string::npos) << test::ReadWholeFile(err);
}

}  // namespace
}  // namespace pp
