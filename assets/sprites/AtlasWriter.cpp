#include "assets/sprites/AtlasWriter.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace pp {
namespace build {

namespace {

// Gives each clear pixel next to painted ones their alpha-weighted colour. One ring is enough:
// a linear filter blends a 2x2 block, and a clear texel in a block with a painted one touches it.
void BleedColour(std::vector<uint8_t>& rgba, int w, int h) {
  const std::vector<uint8_t> in = rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      if (px[3] != 0) continue;
      int sum[3] = {0, 0, 0}, total = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const uint8_t* n = &in[(static_cast<size_t>(ny) * w + nx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];  // clear pixels weigh nothing
          total += n[3];
        }
      }
      if (total == 0) continue;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>((sum[c] + total / 2) / total);
    }
  }
}

}  // namespace

void AtlasWriter::Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                      Vec4 border) {
  if (name.empty() || name.find_first_of(" \t\n") != std::string::npos)
    throw std::invalid_argument("AtlasWriter: '" + name + "' is not a name of one word");
  for (const Entry& e : entries_) {
    if (e.name == name) throw std::invalid_argument("AtlasWriter: '" + name + "' added twice");
  }
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("AtlasWriter: the pixels of '" + name + "' do not match its size");
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
      border.x + border.z > static_cast<float>(width) ||
      border.y + border.w > static_cast<float>(height)) {
    throw std::invalid_argument("AtlasWriter: the border of '" + name + "' does not fit it");
  }
  BleedColour(rgba, width, height);
  entries_.push_back({name, width, height, std::move(rgba), border, 0, 0});
}

int AtlasWriter::PackedHeight(int width, std::vector<Entry>& entries) const {
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries[a].height != entries[b].height) return entries[a].height > entries[b].height;
    return entries[a].width > entries[b].width;
  });
  int shelfY = 0, shelfHeight = 0, x = 0;
  for (size_t i : order) {
    const int cellW = entries[i].width + 2 * padding_, cellH = entries[i].height + 2 * padding_;
    if (cellW > width) return 0;
    if (x + cellW > width) {  // a new shelf under the last one
      shelfY += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    entries[i].x = x + padding_;
    entries[i].y = shelfY + padding_;
    x += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
  }
  return shelfY + shelfHeight;
}

void AtlasWriter::Write(const std::string& pngPath, const std::string& tablePath, int maxSize) {
  if (entries_.empty()) throw std::runtime_error("AtlasWriter: nothing to pack");
  // The power-of-two width that packs into the shortest longest side, then the smallest area:
  // square-ish textures stay inside every GPU's size limit.
  int bestW = 0, bestH = 0;
  for (int w = 32; w <= maxSize; w *= 2) {
    const int h = PackedHeight(w, entries_);
    if (h == 0 || h > maxSize) continue;
    const int side = std::max(w, h), bestSide = std::max(bestW, bestH);
    const long area = static_cast<long>(w) * h, bestArea = static_cast<long>(bestW) * bestH;
    if (bestW == 0 || side < bestSide || (side == bestSide && area < bestArea)) {
      bestW = w;
      bestH = h;
    }
  }
  if (bestW == 0) throw std::runtime_error("AtlasWriter: the pictures do not fit the atlas");
  PackedHeight(bestW, entries_);

  std::vector<uint8_t> atlas(static_cast<size_t>(bestW) * bestH * 4, 0);
  const size_t stride = static_cast<size_t>(bestW) * 4;
  for (const Entry& e : entries_) {
    const size_t rowBytes = static_cast<size_t>(e.width) * 4;
    for (int dy = -padding_; dy < e.height + padding_; ++dy) {
      const uint8_t* src = &e.rgba[static_cast<size_t>(std::clamp(dy, 0, e.height - 1)) * rowBytes];
      uint8_t* row =
          atlas.data() + static_cast<size_t>(e.y + dy) * stride + static_cast<size_t>(e.x) * 4;
      std::memcpy(row, src, rowBytes);       // rows past the top and bottom repeat the edge rows
      for (int p = 1; p <= padding_; ++p) {  // and every row repeats its end pixels sideways
        std::memcpy(row - p * 4, src, 4);
        std::memcpy(row + rowBytes + (p - 1) * 4, src + rowBytes - 4, 4);
      }
    }
  }
  // Rows stored unfiltered: the file is as small, and stb_image decodes it in about half the time
  // of the adaptive filters' (Paeth rows unfilter slowly).
  stbi_write_force_png_filter = 0;
  if (!stbi_write_png(pngPath.c_str(), bestW, bestH, 4, atlas.data(), static_cast<int>(stride)))
    throw std::runtime_error("AtlasWriter: cannot write " + pngPath);

  FILE* f = std::fopen(tablePath.c_str(), "w");
  if (!f) throw std::runtime_error("AtlasWriter: cannot write " + tablePath);
  std::fprintf(
      f, "padpilot-sprites 1\n# made by padpilot_sprites; see assets/sprites/AtlasWriter.h\n");
  std::fprintf(f, "texture %d %d\n", bestW, bestH);
  for (const Entry& e : entries_) {
    std::fprintf(f, "sprite %s %d %d %d %d %g %g %g %g\n", e.name.c_str(), e.x, e.y, e.width,
                 e.height, e.border.x, e.border.y, e.border.z, e.border.w);
  }
  if (std::fclose(f) != 0) throw std::runtime_error("AtlasWriter: cannot write " + tablePath);
}

}  // namespace build
}  // namespace pp
