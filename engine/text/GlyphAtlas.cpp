#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pp {
namespace {

constexpr int kGap = 1;  // empty pixels right of and above every cell

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxSize)
    : texture_(width, height, Texture::Format::R8), maxSize_(std::max({maxSize, width, height})) {
  texture_.linearFilter = true;  // distances are interpolated between texels
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w + kGap > maxSize_ || h + kGap > maxSize_) return false;
  while (!Place(w, h, x, y)) {
    if (!Grow()) return false;
  }
  return true;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int cw = w + kGap;
  const int ch = h + kGap;
  // The lowest shelf that fits wastes the least height: cells of a shelf are at least 3/4 of it.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height >= ch && s.height * 3 <= ch * 4 && s.used + cw <= texture_.width() &&
        (!best || s.height < best->height)) {
      best = &s;
    }
  }
  if (!best && top_ + ch <= texture_.height() && cw <= texture_.width()) {
    shelves_.push_back({top_, ch, 0});
    top_ += ch;
    best = &shelves_.back();
  }
  if (!best) {  // no height left for a new shelf: any that takes the cell, before growing
    for (Shelf& s : shelves_) {
      if (s.height >= ch && s.used + cw <= texture_.width() && (!best || s.height < best->height)) {
        best = &s;
      }
    }
    if (!best) return false;
  }
  x = best->used;
  y = best->y;
  best->used += cw;
  return true;
}

bool GlyphAtlas::Grow() {
  const int oldW = texture_.width();
  const int oldH = texture_.height();
  int newW = oldW;
  int newH = oldH;
  if (oldH <= oldW) {
    newH = std::min(oldH * 2, maxSize_);
  } else {
    newW = std::min(oldW * 2, maxSize_);
  }
  if (newW == oldW && newH == oldH) {
    newW = std::min(oldW * 2, maxSize_);  // the other side may still grow
    newH = std::min(oldH * 2, maxSize_);
    if (newW == oldW && newH == oldH) return false;
  }
  Texture bigger(newW, newH, Texture::Format::R8);
  for (int row = 0; row < oldH; ++row) {
    std::memcpy(bigger.mutablePixels() + static_cast<size_t>(row) * newW,
                texture_.pixels() + static_cast<size_t>(row) * oldW, oldW);
  }
  // Same object, same GPU texture: the backend sees a newer version and a new size.
  bigger.linearFilter = texture_.linearFilter;
  bigger.gpuHandle = texture_.gpuHandle;
  bigger.gpuVersion = texture_.gpuVersion;
  const uint64_t oldVersion = texture_.version();
  texture_ = std::move(bigger);
  while (texture_.version() <= oldVersion) texture_.MarkChanged();  // versions only move forward
  ++generation_;
  return true;
}

}  // namespace pp
