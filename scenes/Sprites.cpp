/*
 * Loads the game's atlas through SpriteSheet and checks it against the full list of names the game
 * uses, so a picture that is absent is reported at start and not when a screen first asks for it.
 */
#include "scenes/Sprites.h"

#include "scenes/AssetFolder.h"

namespace pp {

std::unique_ptr<GameSprites> GameSprites::Load(const std::string& folder, std::string& why) {
  const std::string table = folder + "/" + kTableFile;
  std::unique_ptr<SpriteSheet> sheet = SpriteSheet::Load(folder + "/" + kAtlasFile, table, why);
  if (!sheet) return nullptr;
  // Only absent names count; extra sprites in the table are accepted.
  for (const std::string& name : sprites::EveryName()) {
    if (!sheet->Has(name)) {
      why = "'" + table + "' is damaged: it has no sprite '" + name + "'";
      return nullptr;
    }
  }
  return std::unique_ptr<GameSprites>(new GameSprites(std::move(sheet)));
}

GameSprites::GameSprites() {
  std::string why;
  // Load uses the private constructor, so this does not call itself.
  std::unique_ptr<GameSprites> loaded = Load(assets::Folder(), why);
  if (!loaded) throw LoadError(why);
  sheet_ = std::move(loaded->sheet_);
}

const Sprite& GameSprites::sprite(std::string_view name) const { return sheet_->sprite(name); }

const Sprite* GameSprites::Find(std::string_view name) const { return sheet_->Find(name); }

}  // namespace pp
