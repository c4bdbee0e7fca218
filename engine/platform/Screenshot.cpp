/*
 * Copies the backend's pixels into memory and encodes them as a PNG in a separate step, so a
 * Capture must succeed before Save can. The size doubles as the valid flag: a failed read zeroes
 * it, and captured() turns false whatever bytes the buffer still holds.
 */
#include "engine/platform/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/render/RenderBackend.h"

namespace pp {

bool Screenshot::Capture(RenderBackend& backend) {
  int w = 0, h = 0;
  if (!backend.ReadPixels(rgba_, w, h) || w <= 0 || h <= 0 ||
      rgba_.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    width_ = height_ = 0;
    return false;
  }
  width_ = w;
  height_ = h;
  return true;
}

bool Screenshot::Save(const std::string& path, std::string& error) const {
  if (!captured()) {
    error = "no frame was rendered to take a screenshot of";
    return false;
  }
  return WritePng(path, rgba_.data(), width_, height_, error);
}

bool Screenshot::WritePng(const std::string& path, const uint8_t* rgba, int width, int height,
                          std::string& error) {
  if (path.empty()) {
    error = "the screenshot's file name is empty";
    return false;
  }
  if (!rgba || width <= 0 || height <= 0) {
    error = "there is no image to write to " + path;
    return false;
  }
  const std::string temp = path + ".part";
  // Cleared so that an older error is not reported; if it is still 0 after a failure, the message
  // falls back to plain words.
  errno = 0;
  if (!stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4)) {
    error = "cannot write " + temp + ": " + (errno ? std::strerror(errno) : "the write failed");
    std::remove(temp.c_str());
    return false;
  }
  // The temporary name only adds a suffix, so the move stays within one directory.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot move the screenshot into place at " + path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace pp
