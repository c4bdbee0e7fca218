// Places glyph cells in rows ("shelves") of one R8 texture. When no row has room the texture
// grows in place, the shorter side doubling, up to a limit; cells keep their pixel positions, so
// only texture coordinates normalised by the old size go stale (generation() tells when).
#pragma once

#include <cstddef>  // Texture.h uses size_t without it
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace pp {

class GlyphAtlas {
 public:
  GlyphAtlas(int width, int height, int maxSize);  // maxSize: the largest side it may grow to

  // Reserves a w x h cell and gives its bottom-left pixel; false when even the largest texture
  // has no room. Cells are kept one pixel apart so filtering never reads a neighbour.
  bool Allocate(int w, int h, int& x, int& y);
  Texture& texture() { return texture_; }
  const Texture& texture() const { return texture_; }
  int generation() const { return generation_; }  // moves each time the texture grows

 private:
  struct Shelf {
    int y = 0;       // bottom row
    int height = 0;  // tallest cell it takes
    int used = 0;    // columns taken from the left
  };
  bool Place(int w, int h, int& x, int& y);
  bool Grow();

  Texture texture_;
  std::vector<Shelf> shelves_;
  int top_ = 0;  // first row above the last shelf
  int maxSize_;
  int generation_ = 0;
};

}  // namespace pp
