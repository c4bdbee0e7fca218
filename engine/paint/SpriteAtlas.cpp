/*
 * Collects painted images as RGBA8 copies, then packs them into one texture and describes each as
 * a sprite. Add checks an image and stores its pixels, with its name and index kept in step; Build
 * tries several widths through PackedHeight, makes the texture, and has Blit copy each image in
 * and drop the stored copy. Whether texture_ is set marks the switch between the two stages:
 * before it only Add and Build work, after it only the lookups do.
 */
#include "engine/paint/SpriteAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "engine/paint/Painter.h"

namespace pp {

namespace {

// Gives each clear pixel next to painted ones their alpha-weighted colour. One ring is enough:
// a linear filter blends a 2x2 block, and a clear texel in a block with a painted one touches it.
void BleedColour(std::vector<uint8_t>& rgba, int w, int h) {
  // Which pixels have a painted pixel within one step along the row: most clear pixels do not.
  std::vector<uint8_t> nearRow(static_cast<size_t>(w) * h);
  // Each byte is the OR of three alphas, so it is nonzero exactly when one of them is. The second
  // pass ORs three such bytes from adjacent rows, which covers the whole 3x3 block without reading
  // nine pixels.
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgba[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      nearRow[static_cast<size_t>(y) * w + x] =
          row[x * 4 + 3] | (x > 0 ? row[x * 4 - 1] : 0) | (x + 1 < w ? row[x * 4 + 7] : 0);
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      uint8_t* px = &rgba[i * 4];
      // Painted pixels keep their colour. Filled ones keep alpha 0, so working in place is fine: a
      // pixel filled earlier weighs nothing in a later sum and colour never spreads past one ring.
      if (px[3] != 0) continue;
      if (!(nearRow[i] | (y > 0 ? nearRow[i - w] : 0) | (y + 1 < h ? nearRow[i + w] : 0))) continue;
      int sum[3] = {0, 0, 0}, total = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const uint8_t* n = &rgba[(static_cast<size_t>(ny) * w + nx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];  // clear pixels weigh nothing
          total += n[3];
        }
      }
      if (total == 0) continue;
      // Adding half the total rounds to nearest. Reds 200 at alpha 255 and 100 at alpha 85 give
      // (59500 + 170) / 340 = 175, nearer the more opaque neighbour.
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>((sum[c] + total / 2) / total);
    }
  }
}

}  // namespace

SpriteAtlas::SpriteAtlas(int padding) : padding_(padding) {
  if (padding < 0) throw std::invalid_argument("SpriteAtlas: padding must not be negative");
}

void SpriteAtlas::Add(const std::string& name, const Painter& image, Vec4 border) {
  if (built()) throw std::invalid_argument("SpriteAtlas: '" + name + "' added after Build");
  if (name.empty()) throw std::invalid_argument("SpriteAtlas: a sprite needs a name");
  if (index_.count(name)) throw std::invalid_argument("SpriteAtlas: '" + name + "' added twice");
  const int w = image.width(), h = image.height();
  // Opposite insets may meet but not overlap: on a 10 pixel wide image, 4 and 6 pass, 5 and 6
  // throw. Every check comes before the first change, so a refused image leaves the atlas as it
  // was.
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > w ||
      border.y + border.w > h) {
    throw std::invalid_argument("SpriteAtlas: the border of '" + name + "' does not fit its " +
                                std::to_string(w) + "x" + std::to_string(h) + " image");
  }
  Entry e;
  e.width = w;
  e.height = h;
  e.border = border;
  e.rgba.resize(static_cast<size_t>(w) * h * 4);
  image.CopyRgba8(e.rgba.data(), w * 4);
  BleedColour(e.rgba, w, h);
  // The index is taken before the push, so it is the slot the entry is about to fill; names_ and
  // entries_ must grow together because Build pairs them by position.
  index_.emplace(name, entries_.size());
  names_.push_back(name);
  entries_.push_back(std::move(e));
}

// Lays the cells out left to right on shelves and returns the height used. With padding 2 and
// width 32, images of 28x20 and 28x10 make cells of 32x24 and 32x14: the first lands at (2, 2),
// the second opens a shelf at 24 and lands at (2, 26), and the result is 38. After a return of 0,
// places is only partly filled.
int SpriteAtlas::PackedHeight(int width, std::vector<Region>& places) const {
  std::vector<size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts indices rather than entries, since index_ and names_ refer to positions in entries_.
  // Equal sizes stay in the order added, so the same adds give the same layout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries_[a].height != entries_[b].height) return entries_[a].height > entries_[b].height;
    return entries_[a].width > entries_[b].width;
  });
  places.assign(entries_.size(), Region{});
  int shelfY = 0, shelfHeight = 0, x = 0;
  for (size_t i : order) {
    const int cellW = entries_[i].width + 2 * padding_, cellH = entries_[i].height + 2 * padding_;
    if (cellW > width) return 0;
    if (x + cellW > width) {  // a new shelf under the last one
      shelfY += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    places[i] = {x + padding_, shelfY + padding_, entries_[i].width, entries_[i].height};
    x += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
  }
  return shelfY + shelfHeight;
}

void SpriteAtlas::Build(int maxSize) {
  if (built()) throw std::runtime_error("SpriteAtlas: already built");
  if (entries_.empty()) throw std::runtime_error("SpriteAtlas: nothing to pack");
  // The power-of-two width that packs into the shortest longest side, then the smallest area:
  // square-ish textures stay inside every GPU's size limit.
  int bestW = 0, bestH = 0;
  std::vector<Region> places, bestPlaces;
  // Only the width is a power of two; the height is whatever the shelves need. A maxSize under 32
  // tries no width and ends in the throw below.
  for (int w = 32; w <= maxSize; w *= 2) {
    const int h = PackedHeight(w, places);
    if (h == 0 || h > maxSize) continue;
    const int side = std::max(w, h), bestSide = std::max(bestW, bestH);
    const long area = static_cast<long>(w) * h, bestArea = static_cast<long>(bestW) * bestH;
    // For the two images above, width 32 gives 32x38 and width 64 gives 64x24; the longest sides
    // are 38 and 64, so 32 wins although its area is smaller too.
    if (bestW == 0 || side < bestSide || (side == bestSide && area < bestArea)) {
      bestW = w;
      bestH = h;
      bestPlaces = places;
    }
  }
  if (bestW == 0) {
    throw std::runtime_error("SpriteAtlas: " + std::to_string(entries_.size()) +
                             " images do not fit in " + std::to_string(maxSize) + "x" +
                             std::to_string(maxSize));
  }
  // From here built() is true. The throws above come earlier, so after a failed fit Build can be
  // called again with a larger maxSize.
  texture_ = std::make_shared<Texture>(bestW, bestH, Texture::Format::Rgba8);
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    e.region = bestPlaces[i];
    Blit(e);
    Sprite& s = e.sprite;
    s.name = names_[i];
    s.texture = texture_;
    // The coordinates span the image alone, without its padding ring.
    s.uvMin = {static_cast<float>(e.region.x) / bestW, static_cast<float>(e.region.y) / bestH};
    s.uvMax = {static_cast<float>(e.region.x + e.width) / bestW,
               static_cast<float>(e.region.y + e.height) / bestH};
    s.pixelSize = {static_cast<float>(e.width), static_cast<float>(e.height)};
    s.border = e.border;
  }
  texture_->MarkChanged();
}

void SpriteAtlas::Blit(Entry& e) {
  uint8_t* dst = texture_->mutablePixels();
  const size_t stride = static_cast<size_t>(texture_->width()) * 4;
  const size_t rowBytes = static_cast<size_t>(e.width) * 4;
  for (int dy = -padding_; dy < e.height + padding_; ++dy) {
    // Clamping picks the nearest image row for the ring, so the corners of the ring repeat the
    // image's corner pixels. The region starts padding_ pixels into its cell, which keeps these
    // writes inside the texture.
    const uint8_t* src = &e.rgba[static_cast<size_t>(std::clamp(dy, 0, e.height - 1)) * rowBytes];
    uint8_t* row =
        dst + static_cast<size_t>(e.region.y + dy) * stride + static_cast<size_t>(e.region.x) * 4;
    std::memcpy(row, src, rowBytes);       // rows past the top and bottom repeat the edge rows
    for (int p = 1; p <= padding_; ++p) {  // and every row repeats its end pixels sideways
      std::memcpy(row - p * 4, src, 4);
      std::memcpy(row + rowBytes + (p - 1) * 4, src + rowBytes - 4, 4);
    }
  }
  // Swapping with an empty vector releases the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(e.rgba);
}

const SpriteAtlas::Entry* SpriteAtlas::FindEntry(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// The name is checked first, so an unknown name is reported as unknown even before Build.
const SpriteAtlas::Entry& SpriteAtlas::EntryOrThrow(std::string_view name) const {
  const Entry* e = FindEntry(name);
  if (!e) throw std::out_of_range("SpriteAtlas: no sprite named '" + std::string(name) + "'");
  if (!built())
    throw std::out_of_range("SpriteAtlas: '" + std::string(name) + "' asked for before Build");
  return *e;
}

// A returned pointer is not moved by later adds, because Add refuses once the atlas is built.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e && built() ? &e->sprite : nullptr;
}

const Sprite& SpriteAtlas::sprite(std::string_view name) const { return EntryOrThrow(name).sprite; }

SpriteAtlas::Region SpriteAtlas::region(std::string_view name) const {
  return EntryOrThrow(name).region;
}

}  // namespace pp
