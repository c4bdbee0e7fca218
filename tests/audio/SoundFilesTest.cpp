// The sound files the build makes: each holds exactly the samples the synth makes (so a stale or
// damaged file is caught here), and the WAV reader refuses what is not a clip of ours with a
// clause naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "scenes/AssetFolder.h"
#include "scenes/Sounds.h"

namespace pp {
namespace {

// The index is cast straight to a clip, so the enum's values must run from 0 in step with kNames.
// The size check has to stop the test, because the byte comparison after it reads made.size()
// samples from both buffers and would overrun a shorter one.
TEST(SoundFilesTest, EveryFileHoldsExactlyTheSynthesizedClip) {
  for (int i = 0; i < Sounds::kClipCount; ++i) {
    const auto clip = static_cast<Sounds::Clip>(i);
    SCOPED_TRACE(Sounds::kNames[i]);
    std::vector<float> read;
    std::string why;
    ASSERT_TRUE(ReadWav(assets::Path(Sounds::FileOf(clip)), read, why)) << why;
    const std::vector<float> made = MakeClip(clip);
    ASSERT_EQ(read.size(), made.size());
    // Comparing bytes leaves no tolerance: one differing bit fails, even 0.0 against -0.0.
    EXPECT_EQ(std::memcmp(read.data(), made.data(), made.size() * sizeof(float)), 0);
  }
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream replaces the old contents and closes at the end of the statement, so the
// bytes are written out before the caller reads the file back.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SoundFilesTest, TheReaderRefusesWhatIsNotAClipOfOurs) {
  // The process id keeps test runs that overlap out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pp-wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "clip.wav").string();
  std::string why;
  ASSERT_TRUE(WriteWav(path, {0.0f, 0.5f, -0.25f}, why)) << why;
  const std::string good = Bytes(path);
  // Three samples of 4 bytes each follow the header.
  ASSERT_EQ(good.size(), kWavHeaderBytes + 12);
  std::vector<float> read;
  ASSERT_TRUE(ReadWav(path, read, why)) << why;
  EXPECT_EQ(read, (std::vector<float>{0.0f, 0.5f, -0.25f}));

  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Each variant spoils one thing in a good file, so only one check can refuse it. Cutting 2 bytes
  // leaves 10 of the 12 data bytes that the header promises.
  std::string stereo = good, rate = good, cut = good.substr(0, good.size() - 2), garbled = good;
  stereo[22] = 2;
  rate[24] = 0x22;  // 44100 -> 44066
  std::memset(&garbled[0], 'x', 12);
  const Case cases[] = {
      {"empty", "", "is not a WAV file"},
      {"garbled", garbled, "is not a WAV file"},
      {"stereo", stereo, "not mono 32-bit float"},
      {"another rate", rate, "Hz, not 44100"},
      {"cut short", cut, "its length does not match its header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(path, c.bytes);
    EXPECT_FALSE(ReadWav(path, read, why));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(why.rfind("'" + path + "' is ", 0), 0u) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(WavHeaderFault(c.bytes.data(), c.bytes.size(), c.bytes.size()).empty(), false);
    EXPECT_EQ(AudioClip::Load("clip", path, why), nullptr);
  }
  // Removing the folder turns the same path into the missing-file case, so this must follow the
  // loop.
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(ReadWav(path, read, why));
  EXPECT_NE(why.find("is missing"), std::string::npos) << why;
}

}  // namespace
}  // namespace pp
