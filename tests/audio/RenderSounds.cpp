// Writes every game sound as a 32-bit float WAV into a folder, to listen to or measure with sox:
//   render_sounds /tmp/padpilot-sounds
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "scenes/Sounds.h"

namespace {

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

bool WriteWav(const std::string& path, const pp::AudioClip& clip) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.frames() * 4);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 50 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 18);
  Put16(f, 3);  // IEEE float
  Put16(f, 1);  // mono
  Put32(f, pp::AudioClip::kSampleRate);
  Put32(f, pp::AudioClip::kSampleRate * 4);
  Put16(f, 4);
  Put16(f, 32);
  Put16(f, 0);  // no extension: a float format still names its size
  std::fwrite("fact", 1, 4, f);
  Put32(f, 4);
  Put32(f, static_cast<uint32_t>(clip.frames()));
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float s : clip.samples()) {  // little-endian floats, as the machine holds them here
    std::fwrite(&s, sizeof s, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::shared_ptr<const pp::AudioClip> clips[] = {
      pp::Sounds::EngineHum(), pp::Sounds::Crash(), pp::Sounds::LandingChime(),
      pp::Sounds::ButtonClick(), pp::Sounds::AmbientLoop()};
  for (const auto& clip : clips) {
    const std::string path = std::string(argv[1]) + "/" + clip->name() + ".wav";
    if (!WriteWav(path, *clip)) {
      std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s  %.3f s  peak %.3f\n", path.c_str(), clip->length(), clip->peak());
  }
  return 0;
}
