/*
 * Turns an atlas PNG and its text table into named Sprites that share one texture. Load decodes
 * the image, checks the table line by line against it, and only when the whole table is accepted
 * makes the texture and fills in each sprite's UVs. names_, entries_ and index_ grow together, so
 * a sprite has the same position in both vectors, and index_ maps its name to that position. A
 * refusal at any stage drops the half-built sheet and returns null, so a caller never gets a
 * partly filled one.
 */
#include "scenes/SpriteSheet.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/render/ImageFile.h"

namespace pp {

namespace {

constexpr size_t kMaxTableBytes = size_t{1} << 20;  // far above any table of ours

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::Load(const std::string& pngPath,
                                               const std::string& tablePath, std::string& why) {
  std::ifstream file(tablePath, std::ios::binary);
  if (!file) {
    why = "'" + tablePath + "' is missing";
    return nullptr;
  }
  std::string text;
  {
    std::ostringstream all;
    all << file.rdbuf();
    text = all.str();
  }
  // A table of exactly 1,048,576 bytes still passes; a longer one is refused before the PNG is
  // decoded.
  if (text.size() > kMaxTableBytes) {
    why = "'" + tablePath + "' is damaged: it is far too long for a sprite table";
    return nullptr;
  }
  Pixels image;
  // The image comes before the parsing because the texture line and every sprite rectangle are
  // checked against its size.
  if (!LoadPng(pngPath, image, why)) return nullptr;

  auto sheet = std::unique_ptr<SpriteSheet>(new SpriteSheet);
  // The lambda returns nullptr, so "return damaged(...)" both sets why and gives Load its empty
  // pointer.
  auto damaged = [&](int line, const std::string& what) {
    why = "'" + tablePath + "' is damaged: line " + std::to_string(line) + ": " + what;
    return nullptr;
  };
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool sawFormat = false, sawTexture = false;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number in a message is the line's
    // real place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    // The first line that is neither blank nor a comment has to be the format line. A second one
    // further down falls through to the unknown kinds and is refused.
    if (!sawFormat) {
      int version = 0;
      if (kind != "padpilot-sprites" || !(fields >> version))
        return damaged(number, "it does not start as a sprite table");
      if (version != 1)
        return damaged(number, "version " + std::to_string(version) + " is unknown");
      sawFormat = true;
    } else if (kind == "texture") {
      int w = 0, h = 0;
      if (sawTexture || !(fields >> w >> h)) return damaged(number, "a bad texture line");
      if (w != image.width || h != image.height) {
        return damaged(number, "it is for a " + std::to_string(w) + "x" + std::to_string(h) +
                                   " atlas, but '" + pngPath + "' is " +
                                   std::to_string(image.width) + "x" +
                                   std::to_string(image.height));
      }
      sawTexture = true;
    } else if (kind == "sprite") {
      std::string name;
      Region r;
      Vec4 border;
      if (!sawTexture) return damaged(number, "a sprite before the texture line");
      if (!(fields >> name >> r.x >> r.y >> r.width >> r.height >> border.x >> border.y >>
            border.z >> border.w)) {
        return damaged(number, "a sprite line needs a name, x y width height and four insets");
      }
      // Written with a subtraction because r.x + r.width could overflow int for huge numbers in
      // the table. The width is known to be positive by then, so image.width - r.width cannot. In
      // a 256 pixel wide atlas a sprite 64 wide may start at x = 192 at the latest.
      if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x > image.width - r.width ||
          r.y > image.height - r.height) {
        return damaged(number, "'" + name + "' lies outside the atlas");
      }
      // x and z are the insets across the width, y and w those across the height. They may meet
      // but not overlap: a sprite 64 wide takes 32 and 32, while 40 and 30 make 70 and are
      // refused.
      if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
          border.x + border.z > static_cast<float>(r.width) ||
          border.y + border.w > static_cast<float>(r.height)) {
        return damaged(number, "the border of '" + name + "' does not fit it");
      }
      if (sheet->index_.count(name)) return damaged(number, "'" + name + "' comes twice");
      // The size before the push below is the slot this entry will get, so the index has to be
      // taken first.
      sheet->index_.emplace(name, sheet->entries_.size());
      sheet->names_.push_back(name);
      Entry e;
      e.region = r;
      e.sprite.name = name;
      e.sprite.pixelSize = {static_cast<float>(r.width), static_cast<float>(r.height)};
      e.sprite.border = border;
      sheet->entries_.push_back(std::move(e));
    } else {
      return damaged(number, "'" + kind + "' is not a kind of line of a sprite table");
    }
  }
  // A table with no lines, or with comments only, ends up here too, as it never reached a texture
  // line.
  if (!sawTexture) return damaged(number, "it ends before its texture line");
  if (sheet->entries_.empty()) return damaged(number, "it names no sprite");

  auto texture = std::make_shared<Texture>(image.width, image.height, Texture::Format::Rgba8);
  // The length comes from the decoded image, so this relies on rgba holding width x height x 4
  // bytes, the size of an Rgba8 texture of the same dimensions.
  std::memcpy(texture->mutablePixels(), image.rgba.data(), image.rgba.size());
  texture->MarkChanged();
  texture->drawOnly = true;  // made once: a GPU copy is all that is needed after
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  // Pixels become fractions of the atlas, measured to the region's outer edges: x = 64 and width =
  // 32 in an atlas 256 wide give u from 0.25 to 0.375. v grows with the table's y.
  for (Entry& e : sheet->entries_) {
    e.sprite.texture = texture;
    e.sprite.uvMin = {static_cast<float>(e.region.x) / w, static_cast<float>(e.region.y) / h};
    e.sprite.uvMax = {static_cast<float>(e.region.x + e.region.width) / w,
                      static_cast<float>(e.region.y + e.region.height) / h};
  }
  sheet->texture_ = std::move(texture);
  return sheet;
}

// The name is copied because this map's find takes a std::string, not a view. The reference points
// into entries_, which does not change after Load, so it is good for as long as the sheet lives.
const SpriteSheet::Entry& SpriteSheet::EntryOrThrow(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  if (it == index_.end())
    throw std::out_of_range("SpriteSheet: no sprite named '" + std::string(name) + "'");
  return entries_[it->second];
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &entries_[it->second].sprite;
}

const Sprite& SpriteSheet::sprite(std::string_view name) const { return EntryOrThrow(name).sprite; }

SpriteSheet::Region SpriteSheet::region(std::string_view name) const {
  return EntryOrThrow(name).region;
}

}  // namespace pp
