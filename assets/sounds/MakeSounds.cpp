// Build-time tool: synthesizes every sound of the game into a WAV file of the asset folder.
//   padpilot_make_sounds OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "assets/sounds/SoundClips.h"
#include "engine/audio/WavFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (int i = 0; i < pp::Sounds::kClipCount; ++i) {
    const auto clip = static_cast<pp::Sounds::Clip>(i);
    std::string why;
    if (!pp::WriteWav(folder + "/" + pp::Sounds::FileOf(clip), pp::MakeClip(clip), why)) {
      std::fprintf(stderr, "padpilot_make_sounds: %s\n", why.c_str());
      return 1;
    }
  }
  return 0;
}
