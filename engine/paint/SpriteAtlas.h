// Named painted images packed into one RGBA8 texture, handed out as Sprites. Images are packed on
// shelves, tallest first, each with a padding ring filled by its own edge pixels so that filtering
// never reads a neighbour. Pixels are straight alpha; transparent pixels take the colour of their
// painted neighbours, so linear filtering shows no dark fringes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace pp {

class Painter;

class SpriteAtlas {
 public:
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;  // texture pixels, y from the first row
  };

  explicit SpriteAtlas(int padding = 2);  // padding: pixels kept around every image

  // Adds a copy of a painted image; border = nine-slice insets (left, bottom, right, top) in
  // pixels. Throws std::invalid_argument for an empty or repeated name, a border wider than the
  // image, or an add after Build.
  void Add(const std::string& name, const Painter& image, Vec4 border = {0, 0, 0, 0});
  // Packs every image into one texture no larger than maxSize on a side; throws
  // std::runtime_error when they cannot fit or when nothing was added.
  void Build(int maxSize = 4096);

  bool built() const { return texture_ != nullptr; }  // Build has run
  int padding() const { return padding_; }            // pixels of edge copies around each image
  const std::shared_ptr<Texture>& texture() const { return texture_; }     // null before Build
  size_t size() const { return entries_.size(); }                          // images added
  const std::vector<std::string>& names() const { return names_; }         // in the order added
  bool Has(std::string_view name) const { return Find(name) != nullptr; }  // built and named so
  const Sprite* Find(std::string_view name) const;    // null when unknown or before Build
  const Sprite& sprite(std::string_view name) const;  // throws std::out_of_range naming it
  Region region(std::string_view name) const;         // where it sits; throws like sprite()

 private:
  struct Entry {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // until Build
    Vec4 border;
    Region region;
    Sprite sprite;
  };
  const Entry* FindEntry(std::string_view name) const;
  const Entry& EntryOrThrow(std::string_view name) const;
  int PackedHeight(int width, std::vector<Region>& places) const;  // 0: does not fit that width
  void Blit(Entry& e);  // the image and its padding ring, then drops the copy

  int padding_;
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> index_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace pp
