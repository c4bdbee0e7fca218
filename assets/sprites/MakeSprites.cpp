// Draws the game's sprites into an atlas: padpilot_sprites OUT.png OUT.txt. Run at build time;
// the same call always gives the same bytes.
#include <cstdio>
#include <exception>

#include "assets/sprites/AtlasWriter.h"
#include "assets/sprites/GamePictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: padpilot_sprites OUT.png OUT.txt\n");
    return 2;
  }
  try {
    pp::build::AtlasWriter atlas;
    pp::build::DrawGameSprites(atlas);
    atlas.Write(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "padpilot_sprites: %s\n", e.what());
    return 1;
  }
  return 0;
}
