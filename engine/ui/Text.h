// UTF-8 text in a UI rectangle: size, colour, alignment, wrapping inside the rectangle (never at
// a no-break space), optionally shrunk to fit it, drawn from the game's font's signed-distance
// glyphs. The layout is kept until the content, the size, the rectangle or the style changes;
// a size that changes every frame costs a layout, never a new glyph. The glyphs are drawn once
// into a picture at their screen size and shown as one quad, drawn again only when they change:
// a new colour or alpha only tints the quad.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Picture2D.h"
#include "engine/text/Font.h"
#include "engine/ui/Graphic.h"

namespace pp {

class Text : public Graphic {
 public:
  Text() : Graphic(Color{0.2f, 0.2f, 0.2f, 1.0f}, false) {}  // labels let pointers through

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { SetDrawn(fontSize_, size); }
  // 0: off; else a text too big for its rectangle is drawn at the largest size from this up to
  // fontSize() that fits (this size when none does).
  void SetBestFit(int minSize) { SetDrawn(bestFitMin_, minSize); }
  int bestFitMin() const { return bestFitMin_; }
  int drawnSize() const { return drawnSize_; }  // the size of the last layout
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign a) { SetDrawn(alignment_, a); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { SetDrawn(wrap_, on); }  // false: one line per explicit line break
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { SetDrawn(lineSpacing_, s); }
  bool bold() const { return bold_; }
  void SetBold(bool on) { SetDrawn(bold_, on); }
  void SetFont(Font* font) { SetDrawn(font_, font); }  // overrides the game's regular or bold font
  Font* font() const;  // the one it draws with; null when no fonts are loaded

  void SetCaretVisible(bool on) { SetDrawn(caret_, on); }  // input fields show where typing goes
  bool caretVisible() const { return caret_; }

  // The layout for a rectangle of that size (canvas units), reusing the last when nothing changed.
  const TextLayout* LayoutFor(Vec2 box);
  uint64_t layoutCount() const { return layouts_; }  // layouts made so far: shows the caching
  const Picture2D& picture() const { return picture_; }  // its glyphs as the backend draws them

  void Emit(DrawList2D& out, const UiPlacement& where) override;
  uint64_t outsideVersion() const override;  // its font's atlas; never kept with a caret

 private:
  static constexpr int kMaxPictureSide = 2048;  // the largest texture every GL ES 3.0 device takes

  void RefreshUvs(Font& font);
  // The glyphs drawn once into the picture and shown as its quad; false when they do not fit one.
  bool EmitPicture(DrawList2D& out, Font& f, const UiPlacement& where, uint32_t rgba);
  void EmitGlyphs(DrawList2D& out, Font& f, const UiPlacement& where, uint32_t rgba) const;
  void EmitCaret(DrawList2D& out, const UiPlacement& where, uint32_t rgba) const;

  std::string text_;
  int fontSize_ = 24;
  int bestFitMin_ = 0;
  int drawnSize_ = 24;
  TextAlign alignment_ = TextAlign::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bold_ = false;
  Font* font_ = nullptr;
  bool caret_ = false;

  // The kept layout and what it was made from.
  TextLayout layout_;
  std::vector<Vec4> uvs_;  // per glyph: uvMin.xy, uvMax.xy; w < 0 marks a missing glyph
  bool textChanged_ = true;
  const Font* layoutFont_ = nullptr;
  TextLayoutOptions layoutOptions_;
  int layoutSize_ = 0;  // the size asked for when it was made
  int layoutBestFit_ = 0;
  uint64_t uvAtlasVersion_ = 0;
  bool uvsStale_ = true;
  uint64_t layouts_ = 0;
  DrawList2D glyphs_;   // the glyph quads being made for the picture (the storage is kept)
  Picture2D picture_;   // the glyphs as last drawn, in screen pixels from its whole-pixel corner
};

}  // namespace pp
