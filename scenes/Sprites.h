// Every picture of the game's interface, drawn at build time into one atlas (sprites.png and its
// table sprites.txt in the asset folder) and read from it at start. Glyph icons (arrows, pause,
// home, gear...) are white with a soft shadow so that an Image's colour tints them; the rest
// carry their own colours. Panels and buttons are nine-slice.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/SpriteNames.h"
#include "scenes/SpriteSheet.h"

namespace pp {

class GameSprites {
 public:
  static constexpr const char* kAtlasFile = "sprites.png";
  static constexpr const char* kTableFile = "sprites.txt";

  // Why the sprites cannot be read: one line naming the file and what is wrong with it.
  struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Reads the atlas from a folder; null with `why` when a file is missing or damaged or lacks a
  // sprite the game uses.
  static std::unique_ptr<GameSprites> Load(const std::string& folder, std::string& why);
  GameSprites();  // reads the asset folder in use (assets::Folder()); throws LoadError

  const Sprite& sprite(std::string_view name) const;  // throws std::out_of_range naming it
  const Sprite* Find(std::string_view name) const;    // null when unknown
  // The atlas; draw-only: a renderer with its own copy (a GPU texture) frees the pixels.
  const std::shared_ptr<Texture>& texture() const { return sheet_->texture(); }
  const std::vector<std::string>& names() const { return sheet_->names(); }  // the table's order
  const SpriteSheet& atlas() const { return *sheet_; }

 private:
  explicit GameSprites(std::unique_ptr<SpriteSheet> sheet) : sheet_(std::move(sheet)) {}
  std::unique_ptr<SpriteSheet> sheet_;
};

}  // namespace pp
