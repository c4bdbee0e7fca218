// Named pictures packed into one RGBA8 texture, read from an atlas PNG and its table (the format
// is described in assets/sprites/AtlasWriter.h) and handed out as Sprites.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace pp {

class SpriteSheet {
 public:
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;  // texture pixels, y from the first row
  };

  // Reads both files; null with `why` (the file's name quoted in it, "'/x/sprites.txt' is
  // damaged: line 3: ...") when one is missing or damaged or they do not belong together.
  static std::unique_ptr<SpriteSheet> Load(const std::string& pngPath, const std::string& tablePath,
                                           std::string& why);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  size_t size() const { return names_.size(); }
  const std::vector<std::string>& names() const { return names_; }  // in the table's order
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const Sprite* Find(std::string_view name) const;    // null when unknown
  const Sprite& sprite(std::string_view name) const;  // throws std::out_of_range naming it
  Region region(std::string_view name) const;         // where it sits; throws like sprite()

 private:
  struct Entry {
    Region region;
    Sprite sprite;
  };
  const Entry& EntryOrThrow(std::string_view name) const;

  std::shared_ptr<Texture> texture_;
  std::vector<std::string> names_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace pp
