// The game's sound clips as WAV files (made at build time): mono 32-bit float samples at the
// mixer's rate, so a clip plays back exactly as it was made. A reader of just that format, which
// refuses anything else with a clause saying why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pp {

inline constexpr size_t kMaxWavFileBytes = size_t{16} << 20;  // far above any clip of ours

// Writes the samples as a mono float WAV at AudioClip::kSampleRate; false with `why` on failure.
bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& why);
// Reads a WAV written by WriteWav. On failure `why` names the file, quoted, and what is wrong
// ("'/x/Crash.wav' is missing"), ready to print as it stands.
bool ReadWav(const std::string& path, std::vector<float>& samples, std::string& why);
// RIFF, its size, WAVE; a 16-byte fmt chunk; a data chunk: the bytes before the samples.
inline constexpr size_t kWavHeaderBytes = 44;
// What is wrong with a file of `fileBytes` bytes that starts with `head` (at least
// kWavHeaderBytes of it), as a clause ("a damaged WAV file (...)"); empty when it is a clip of
// ours. Cheap enough for every clip at start: no sample is read.
std::string WavHeaderFault(const void* head, size_t headBytes, size_t fileBytes);

}  // namespace pp
