// Writes every game sound as a 32-bit float WAV into a folder, to listen to or measure with sox:
//   render_sounds /tmp/padpilot-sounds
// Loops are written once as they are and again as a few seconds of play through the mixer, the
// engine's with its pitch swept over the rotor speeds (0.8 to 1.0 and back), as the flight plays
// it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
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

// Plays the clip looping through a silent mixer for `seconds`, its pitch set every 1/60 s.
std::vector<float> PlayThroughMixer(const std::shared_ptr<const pp::AudioClip>& clip, float seconds,
                                    float (*pitchAt)(float)) {
  auto audio = pp::AudioSystem::CreateSilent();
  const pp::VoiceHandle v = audio->StartVoice(clip, {pitchAt(0.0f), 1.0f, true});
  const int block = pp::AudioClip::kSampleRate / 60;
  std::vector<float> out(static_cast<size_t>(seconds * 60.0f) * block);
  for (size_t at = 0, frame = 0; at < out.size(); at += block, ++frame) {
    audio->SetVoicePitch(v, pitchAt(static_cast<float>(frame) / 60.0f));
    audio->Mix(out.data() + at, block);
  }
  return out;
}

float Steady(float) { return 1.0f; }
float RotorSweep(float t) {  // rpm 0 -> 1 -> 0 over the first four seconds, then 0.5
  const float rpm = t < 2.0f ? t / 2.0f : (t < 4.0f ? 2.0f - t / 2.0f : 0.5f);
  return rpm * 0.2f + 0.8f;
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
  using Make = std::shared_ptr<const pp::AudioClip> (*)();
  const Make makers[] = {&pp::Sounds::EngineHum,    &pp::Sounds::Crash,
                         &pp::Sounds::LandingChime, &pp::Sounds::ButtonClick,
                         &pp::Sounds::AmbientLoop,  &pp::Sounds::MenuAmbience,
                         &pp::Sounds::Wind,         &pp::Sounds::WarningBeep};
  const std::string folder = argv[1];
  bool ok = true;
  for (Make make : makers) {
    const auto start = std::chrono::steady_clock::now();
    const auto clip = make();  // the first call reads it from the asset folder, as a scene's first load does
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string path = folder + "/" + clip->name() + ".wav";
    ok = WriteWav(path, *clip) && ok;
    std::printf("%s  %.3f s  peak %.3f  read in %.1f ms\n", path.c_str(), clip->length(),
                clip->peak(), ms);
  }
  struct Played {
    std::shared_ptr<const pp::AudioClip> clip;
    const char* file;
    float seconds;
    float (*pitchAt)(float);
  };
  const Played played[] = {{pp::Sounds::EngineHum(), "EngineHum-rotor-sweep", 6.0f, &RotorSweep},
                           {pp::Sounds::MenuAmbience(), "MenuAmbience-played", 26.0f, &Steady},
                           {pp::Sounds::Wind(), "Wind-played", 8.0f, &Steady},
                           {pp::Sounds::WarningBeep(), "WarningBeep-played", 3.0f, &Steady}};
  for (const Played& p : played) {
    const std::string path = folder + "/" + p.file + ".wav";
    const pp::AudioClip mix(p.file, PlayThroughMixer(p.clip, p.seconds, p.pitchAt));
    ok = WriteWav(path, mix) && ok;
    std::printf("%s  %.3f s  peak %.3f\n", path.c_str(), mix.length(), mix.peak());
  }
  if (!ok) {
    std::fprintf(stderr, "render_sounds: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
