// A font of signed-distance glyphs: one atlas serves every size, so a size that changes each
// frame costs only a new layout. Glyphs are rendered into the atlas the first time they are drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {

class Texture;

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutOptions {
  float fontSize = 24;     // pixels from one baseline to the next at lineSpacing 1 is ~1.17 of it
  Vec2 box{0, 0};          // the text's rectangle in pixels; width 0: no wrapping
  TextAlign align = TextAlign::UpperLeft;
  bool wrap = true;        // wrap at spaces inside box.x; never at U+00A0 (no-break space)
  float lineSpacing = 1.0f;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  Vec2 min{0, 0};  // quad corners in box-local pixels, origin at the box's bottom-left,
  Vec2 max{0, 0};  // margin of the distance field included
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces)
  Vec2 size{0, 0};                  // the laid-out block's width and height
  int lines = 0;
  bool overflows = false;           // wider or taller than the box (a side of 0 sets no limit)
};

class Font {
 public:
  static std::unique_ptr<Font> Load(const std::string& path);  // null, with a message, on failure
  ~Font();

  bool HasGlyph(char32_t codepoint) const;  // the face maps it to a real glyph
  void Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out);  // reuses out
  // The glyph's place in the atlas, rendering it now if it is new; it maps exactly onto the
  // PlacedGlyph quad that Layout gave (which includes the distance field's margin): uvMin goes
  // with the quad's min corner, uvMax with its max. False for a missing or blank glyph.
  bool GlyphUv(char32_t codepoint, Vec2& uvMin, Vec2& uvMax);
  Texture& atlas();           // R8 distances; its version moves when glyphs are added
  float marginAt(float fontSize) const;  // the distance field's margin around a glyph quad, in pixels
  float distanceRange() const;  // the atlas's spread in atlas pixels, for the shader's smoothing:
                                // samples 0..1 span this many pixels of distance, 0.5 the outline
  int atlasGeneration() const;  // moves when the atlas grows: texture coordinates given before
                                // are stale then (the glyphs keep their pixels)

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding moves on by one byte.
// At the end of the text it returns 0 and leaves pos where it is.
char32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace pp
