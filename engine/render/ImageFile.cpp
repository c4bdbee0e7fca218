/*
 * Turns PNG bytes into four-channel pixels, refusing bad input before any pixel memory is asked
 * for. LoadPng reads the file under a size cap and hands the bytes to DecodePng, whose short
 * reason it joins to the quoted path. The output picture is written only once decoding has
 * succeeded, so a failure leaves it as it was.
 */
#include "engine/render/ImageFile.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/core/FileRead.h"

namespace pp {

bool DecodePng(const void* data, size_t size, Pixels& out, std::string& why) {
  // stb_image reads other formats too, so this check is what limits input to PNG.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    why = "not a PNG file";
    return false;
  }
  // stb_image takes the length as an int.
  if (size > static_cast<size_t>(INT_MAX)) {
    why = "too large";
    return false;
  }
  const auto* bytes = static_cast<const stbi_uc*>(data);
  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the side limit applies before the pixels are allocated.
  if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
    why = std::string("a damaged PNG file (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    why = "a PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than " +
          std::to_string(kMaxImageSide) + " on a side";
    return false;
  }
  // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
  if (!pixels) {
    why = std::string("a damaged PNG file (") + stbi_failure_reason() + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

bool LoadPng(const std::string& path, Pixels& out, std::string& why) {
  std::string bytes, reason;
  switch (ReadRegularFile(path, kMaxImageFileBytes, bytes, reason)) {
    case FileRead::Read: break;
    case FileRead::Missing:
    case FileRead::Refused: why = Quoted(path) + " is " + reason; return false;
  }
  if (!DecodePng(bytes.data(), bytes.size(), out, reason)) {
    why = Quoted(path) + " is " + reason;
    return false;
  }
  return true;
}

}  // namespace pp
