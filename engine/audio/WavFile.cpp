/*
 * Turns sample vectors into WAV bytes and back through one fixed header layout. WriteWav builds
 * the whole file in memory before opening it; ReadWav loads the file, has HeaderFault check it and
 * only then touches the caller's samples. WavHeaderFault runs the same check on a header alone, so
 * a change to MakeHeader must be matched in HeaderFault.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/FileRead.h"

namespace pp {
namespace {

constexpr size_t kHeaderBytes = kWavHeaderBytes;
constexpr uint16_t kFloatFormat = 3;
constexpr uint16_t kBitsPerSample = 32;

void Put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}
uint32_t Get32(const unsigned char* at) {
  // Each byte is widened to unsigned before its shift: a 32-bit int could not hold a top byte of
  // 128 or more moved up 24 bits.
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
uint16_t Get16(const unsigned char* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

void MakeHeader(unsigned char h[kHeaderBytes], uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  // Counts what follows the first 8 bytes: 100 samples make 400 data bytes, 436 here and a file of
  // 444.
  Put32(h + 4, static_cast<uint32_t>(kHeaderBytes - 8) + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, kFloatFormat);
  Put16(h + 22, 1);  // mono
  Put32(h + 24, AudioClip::kSampleRate);
  Put32(h + 28, AudioClip::kSampleRate * 4);
  Put16(h + 32, 4);
  Put16(h + 34, kBitsPerSample);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

// What is wrong with a header for a file of `fileBytes` bytes; empty when it is ours.
std::string HeaderFault(const unsigned char* h, size_t fileBytes) {
  // The length test comes first, so a short file is turned away before its bytes are compared.
  if (fileBytes < kHeaderBytes || std::memcmp(h, "RIFF", 4) != 0 ||
      std::memcmp(h + 8, "WAVE", 4) != 0) {
    return "not a WAV file";
  }
  if (std::memcmp(h + 12, "fmt ", 4) != 0 || Get32(h + 16) != 16 ||
      std::memcmp(h + 36, "data", 4) != 0) {
    return "a damaged WAV file (its chunks are not where they belong)";
  }
  if (Get16(h + 20) != kFloatFormat || Get16(h + 22) != 1 || Get16(h + 34) != kBitsPerSample ||
      Get16(h + 32) != 4) {
    return "a WAV file that is not mono 32-bit float";
  }
  if (Get32(h + 24) != static_cast<uint32_t>(AudioClip::kSampleRate)) {
    return "a WAV file at " + std::to_string(Get32(h + 24)) + " Hz, not " +
           std::to_string(AudioClip::kSampleRate);
  }
  const uint32_t dataBytes = Get32(h + 40);
  // The data must end exactly where the file does, so a cut-off file and one with further chunks
  // after the samples are both refused.
  if (dataBytes % 4 != 0 || kHeaderBytes + dataBytes != fileBytes ||
      Get32(h + 4) != kHeaderBytes - 8 + dataBytes) {
    return "a damaged WAV file (its length does not match its header)";
  }
  return {};
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& why) {
  static_assert(sizeof(float) == 4, "samples are written as 32-bit floats");
  const uint64_t bytes = static_cast<uint64_t>(samples.size()) * 4;
  // Also keeps the byte count within the header's 32-bit fields. The limit leaves room for 4194293
  // samples, about 95 seconds.
  if (kHeaderBytes + bytes > kMaxWavFileBytes) {
    why = Quoted(path) + ": the clip is too long for a WAV file of ours";
    return false;
  }
  unsigned char header[kHeaderBytes];
  MakeHeader(header, static_cast<uint32_t>(bytes));
  std::vector<unsigned char> out(header, header + kHeaderBytes);
  out.resize(kHeaderBytes + bytes);
  for (size_t i = 0; i < samples.size(); ++i) {
    uint32_t bits;
    std::memcpy(&bits, &samples[i], 4);
    Put32(out.data() + kHeaderBytes + 4 * i, bits);  // little-endian on any machine
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    why = "cannot write " + Quoted(path);
    return false;
  }
  const bool wrote = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose is tested first so the file is closed even after a short write; it also flushes, so it
  // can report an error that fwrite did not.
  if (std::fclose(f) != 0 || !wrote) {
    why = "cannot write " + Quoted(path);
    return false;
  }
  return true;
}

bool ReadWav(const std::string& path, std::vector<float>& samples, std::string& why) {
  std::string bytes, reason;
  switch (ReadRegularFile(path, kMaxWavFileBytes, bytes, reason)) {
    case FileRead::Read:
      break;
    case FileRead::Missing:
    case FileRead::Refused:
      why = Quoted(path) + " is " + reason;
      return false;
  }
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  reason = HeaderFault(h, bytes.size());
  if (!reason.empty()) {
    why = Quoted(path) + " is " + reason;
    return false;
  }
  // Divides evenly, since HeaderFault has already required a data length that is a multiple of 4.
  samples.resize((bytes.size() - kHeaderBytes) / 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(samples.data(), h + kHeaderBytes, samples.size() * 4);  // the file's own order
#else
  for (size_t i = 0; i < samples.size(); ++i) {
    const uint32_t bits = Get32(h + kHeaderBytes + 4 * i);
    std::memcpy(&samples[i], &bits, 4);
  }
#endif
  return true;
}

std::string WavHeaderFault(const void* head, size_t headBytes, size_t fileBytes) {
  // headBytes is how much can be read at head and fileBytes the length of the whole file, so each
  // needs its own test.
  if (headBytes < kWavHeaderBytes) return "not a WAV file";
  return HeaderFault(static_cast<const unsigned char*>(head), fileBytes);
}

}  // namespace pp
