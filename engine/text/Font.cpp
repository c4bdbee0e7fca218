#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/render/Texture.h"
#include "engine/text/DistanceField.h"
#include "engine/text/GlyphAtlas.h"

namespace pp {
namespace {

// Glyphs are drawn once at 48 px with distances to 8 px either side of the outline. Drawn from
// 10 to 120 px that is a scale of 0.2 to 2.5: magnified 2.5 times, interpolated distances still
// give straight, sharp edges; shrunk to 10 px, one screen pixel covers 4.8 atlas pixels, and the
// 8 px spread still holds the whole antialiasing band with room for an outline or a shadow.
constexpr int kBaseSize = 48;
constexpr int kSpread = 8;
// The coverage is drawn 4 times finer than the field: distances are exact to about 1/8 px, and
// overlapping contours are simply their union. FreeType 2.12's own SDF renderers were measured
// against this on the 149 glyphs of the game's sample texts, drawn at 18 to 90 px as the shader
// draws them and compared with FreeType's coverage at that size: the outline one ("sdf")
// misreads overlapping contours (pixels wholly wrong on ç and Ę) and takes 4.9 ms a glyph; the
// bitmap one ("bsdf") is as close (mean error 13.0 against 14.5 levels at 18 px, 6.4 against
// 8.2 at 90 px, the worst pixels alike) but takes 1.7 ms a glyph. This takes 0.2 ms: the first
// menu frame's 37 glyphs cost 7 ms here, 64 ms with "bsdf", before the window first shows.
constexpr int kOversample = 4;
// 1024 x 1024 holds about 500 glyphs at 48 px: every alphabet the game speaks, in one font. A
// scene draws a few dozen, so the atlas starts at 256 x 256 (about 30) and doubles as glyphs
// come (a megabyte on the CPU and another on the GPU per font would sit mostly empty).
// The limit is the largest texture every OpenGL ES 3.0 device must take.
constexpr int kAtlasStart = 256;
constexpr int kAtlasMax = 2048;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNoBreakSpace = 0xA0;
constexpr float kSlack = 1e-3f;  // pixels: a line that fits exactly is not a line too long
// Outlines as designed: hinting would bend them to the 48 px grid, which no drawn size shares.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
constexpr size_t kMaxFontBytes = 64u << 20;

struct Glyph {
  FT_UInt index = 0;     // 0: the face lacks the character
  float advance = 0;     // base-size pixels
  bool visible = false;  // has an outline to draw
  // The cell in base-size pixels from the pen on the baseline: the outline's pixel box plus
  // the spread on every side.
  int left = 0, bottom = 0, width = 0, height = 0;
  int atlasX = -1, atlasY = -1;  // bottom-left of the cell in the atlas; -1 until drawn
};

struct Line {
  uint32_t first = 0, end = 0;  // its glyphs in the layout
  float width = 0;
};

const char* FreeTypeError(FT_Error error) {
  const char* text = FT_Error_String(error);  // null when FreeType was built without the texts
  return text ? text : "FreeType error";
}

}  // namespace

struct Font::Impl {
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  Glyph* Find(char32_t codepoint);
  bool Draw(Glyph& glyph);
  float Kerning(FT_UInt left, FT_UInt right) const;  // font units

  std::string path;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The whole file, read at Load: FreeType reads the face from here, so there is no file I/O
  // after Load, and a font file cut short or replaced while the game runs changes nothing (a
  // mapped file would fault on the pages it lost).
  std::string file;
  float unitsPerEm = 1, ascender = 0, descender = 0, lineHeight = 0;  // font units
  bool kerning = false;
  std::unordered_map<char32_t, Glyph> glyphs;
  GlyphAtlas atlas{kAtlasStart, kAtlasStart, kAtlasMax};
  DistanceField field;
  std::vector<uint8_t> coverage;  // the glyph being drawn, kOversample times finer
  std::vector<Line> lines;        // the layout being built
  bool toldFull = false;
};

Glyph* Font::Impl::Find(char32_t codepoint) {
  auto found = glyphs.find(codepoint);
  if (found != glyphs.end()) return &found->second;
  Glyph glyph;
  glyph.index = FT_Get_Char_Index(face, codepoint);
  if (glyph.index != 0) {
    // Loading scales the outline to the base size; nothing is rasterised.
    const FT_Error error = FT_Load_Glyph(face, glyph.index, kLoadFlags);
    if (error || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      std::fprintf(stderr, "font: %s: glyph for U+%04X cannot be loaded (%s); it is left out\n",
                   path.c_str(), static_cast<unsigned>(codepoint),
                   error ? FreeTypeError(error) : "not an outline");
      glyph.index = 0;
    } else {
      glyph.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
      FT_BBox box;
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      if (face->glyph->outline.n_contours > 0 && box.xMax > box.xMin && box.yMax > box.yMin) {
        glyph.visible = true;
        glyph.left = static_cast<int>(std::floor(box.xMin / 64.0)) - kSpread;
        glyph.bottom = static_cast<int>(std::floor(box.yMin / 64.0)) - kSpread;
        glyph.width = static_cast<int>(std::ceil(box.xMax / 64.0)) + kSpread - glyph.left;
        glyph.height = static_cast<int>(std::ceil(box.yMax / 64.0)) + kSpread - glyph.bottom;
      }
    }
  }
  return &glyphs.emplace(codepoint, glyph).first->second;
}

bool Font::Impl::Draw(Glyph& glyph) {
  if (FT_Load_Glyph(face, glyph.index, kLoadFlags) != 0) return false;
  int x = 0, y = 0;
  if (!atlas.Allocate(glyph.width, glyph.height, x, y)) {
    if (!toldFull) {
      std::fprintf(stderr, "font: %s: the glyph atlas is full at %dx%d; new glyphs are not drawn\n",
                   path.c_str(), atlas.texture().width(), atlas.texture().height());
      toldFull = true;
    }
    return false;
  }
  // The cell's bottom-left corner to the origin, then kOversample times larger; for an even
  // factor half a fine pixel more, so each field pixel's centre is a fine pixel's centre.
  FT_Outline* outline = &face->glyph->outline;
  FT_Outline_Translate(outline, -glyph.left * 64, -glyph.bottom * 64);
  FT_Matrix scale;
  scale.xx = scale.yy = static_cast<FT_Fixed>(kOversample) << 16;
  scale.xy = scale.yx = 0;
  FT_Outline_Transform(outline, &scale);
  if (kOversample % 2 == 0) FT_Outline_Translate(outline, 32, 32);
  const int fineW = glyph.width * kOversample;
  const int fineH = glyph.height * kOversample;
  coverage.assign(static_cast<size_t>(fineW) * fineH, 0);
  FT_Bitmap target{};
  target.width = static_cast<unsigned>(fineW);
  target.rows = static_cast<unsigned>(fineH);
  target.pitch = -fineW;  // upward: the buffer starts with the bottom row, as the atlas does
  target.buffer = coverage.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(library, outline, &target) != 0) return false;  // cell stays blank
  Texture& texture = atlas.texture();
  field.Build(coverage.data(), glyph.width, glyph.height, kOversample, kSpread,
              texture.mutablePixels() + static_cast<size_t>(y) * texture.width() + x,
              texture.width());
  texture.MarkChanged();
  glyph.atlasX = x;
  glyph.atlasY = y;
  return true;
}

float Font::Impl::Kerning(FT_UInt left, FT_UInt right) const {
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return static_cast<float>(delta.x);
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  std::string why;
  const FileRead read = ReadRegularFile(path, kMaxFontBytes, impl->file, why);
  if (read == FileRead::Read && impl->file.empty()) why = "the file is empty";
  if (read != FileRead::Read || impl->file.empty()) {
    std::fprintf(stderr, "font: cannot read %s (%s)\n", path.c_str(), why.c_str());
    return nullptr;
  }
  FT_Error error = FT_Init_FreeType(&impl->library);
  if (error) {
    impl->library = nullptr;
    std::fprintf(stderr, "font: FreeType cannot start (%s)\n", FreeTypeError(error));
    return nullptr;
  }
  error = FT_New_Memory_Face(impl->library, reinterpret_cast<const FT_Byte*>(impl->file.data()),
                             static_cast<FT_Long>(impl->file.size()), 0, &impl->face);
  if (error) {
    impl->face = nullptr;
    std::fprintf(stderr, "font: %s is not a font FreeType can read (%s)\n", path.c_str(),
                 FreeTypeError(error));
    return nullptr;
  }
  FT_Face face = impl->face;
  if (!FT_IS_SCALABLE(face)) {
    std::fprintf(stderr, "font: %s has no outlines to draw at any size\n", path.c_str());
    return nullptr;
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    std::fprintf(stderr, "font: %s has no Unicode character map\n", path.c_str());
    return nullptr;
  }
  error = FT_Set_Pixel_Sizes(face, 0, kBaseSize);
  if (error) {
    std::fprintf(stderr, "font: %s cannot be scaled (%s)\n", path.c_str(), FreeTypeError(error));
    return nullptr;
  }
  impl->unitsPerEm = static_cast<float>(face->units_per_EM);
  impl->ascender = static_cast<float>(face->ascender);
  impl->descender = static_cast<float>(face->descender);
  impl->lineHeight = static_cast<float>(face->height);
  impl->kerning = FT_HAS_KERNING(face);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

Texture& Font::atlas() { return impl_->atlas.texture(); }
float Font::distanceRange() const { return 2.0f * kSpread; }

float Font::marginAt(float fontSize) const { return kSpread * fontSize / kBaseSize; }
int Font::atlasGeneration() const { return impl_->atlas.generation(); }

bool Font::GlyphUv(char32_t codepoint, Vec2& uvMin, Vec2& uvMax) {
  Glyph* glyph = impl_->Find(codepoint);
  if (glyph->index == 0 || !glyph->visible) return false;
  if (glyph->atlasX < 0 && !impl_->Draw(*glyph)) return false;
  const Texture& texture = impl_->atlas.texture();
  const float w = static_cast<float>(texture.width());
  const float h = static_cast<float>(texture.height());
  uvMin = {glyph->atlasX / w, glyph->atlasY / h};
  uvMax = {(glyph->atlasX + glyph->width) / w, (glyph->atlasY + glyph->height) / h};
  return true;
}

void Font::Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out) {
  Impl& im = *impl_;
  out.glyphs.clear();
  out.size = {0, 0};
  out.lines = 0;
  out.overflows = false;
  std::vector<Line>& lines = im.lines;
  lines.clear();
  const float fontSize = options.fontSize;
  if (!(fontSize > 0) || !std::isfinite(fontSize) || utf8.empty()) return;
  const float toLayout = fontSize / kBaseSize;       // base-size pixels to layout pixels
  const float fromUnits = fontSize / im.unitsPerEm;  // font units to layout pixels
  const float maxWidth = options.wrap && options.box.x > 0 ? options.box.x + kSlack
                                                           : std::numeric_limits<float>::infinity();
  std::vector<PlacedGlyph>& glyphs = out.glyphs;
  auto placed = [&] { return static_cast<uint32_t>(glyphs.size()); };

  // The line being filled. Pen and widths are from the line's left end; width leaves out
  // trailing spaces. A break opportunity is the end of the latest run of spaces on the line.
  uint32_t first = 0;
  float pen = 0, width = 0;
  int chars = 0;  // characters other than spaces on the line
  bool canBreak = false;
  uint32_t breakGlyph = 0;  // the first glyph after the break
  float breakWidth = 0;     // the line's width if it ends at the break
  float breakPen = 0;       // where the text after the break starts
  int charsAfterBreak = 0;
  bool bound = false;  // the word being written holds a no-break space
  bool afterSpace = false;
  FT_UInt previous = 0;  // for kerning; 0 after a space or a break
  auto startLine = [&] {
    first = placed();
    pen = width = 0;
    chars = charsAfterBreak = 0;
    canBreak = bound = afterSpace = false;
    previous = 0;
  };

  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = NextCodepoint(utf8, pos);
    if (cp == '\n') {
      lines.push_back({first, placed(), width});
      startLine();
      continue;
    }
    const bool space = cp == ' ' || cp == '\t';
    if (!space && (cp < 0x20 || cp == 0x7F)) continue;  // other control characters: no room
    Glyph* glyph = im.Find(space ? U' ' : cp);
    if (glyph->index == 0 && cp != kReplacement) {  // shown as the replacement mark
      cp = kReplacement;
      glyph = im.Find(cp);
    }
    const float advance = glyph->advance * toLayout;
    if (space) {
      if (chars > 0) {
        if (!afterSpace) breakWidth = width;
        canBreak = true;
        breakGlyph = placed();
        breakPen = pen + advance;
        charsAfterBreak = 0;
        bound = false;
      }
      pen += advance;
      afterSpace = true;
      previous = 0;
      continue;
    }
    const float kern =
        im.kerning && previous && glyph->index ? im.Kerning(previous, glyph->index) * fromUnits : 0;
    float x = pen + kern;
    if (x + advance > maxWidth && chars > 0) {
      if (canBreak) {  // the word goes down to a new line
        lines.push_back({first, breakGlyph, breakWidth});
        for (uint32_t i = breakGlyph; i < placed(); ++i) {
          glyphs[i].min.x -= breakPen;
          glyphs[i].max.x -= breakPen;
        }
        first = breakGlyph;
        pen -= breakPen;
        width = charsAfterBreak > 0 ? width - breakPen : 0;
        chars = charsAfterBreak;
        canBreak = false;
        x = pen + kern;
      }
      // A word longer than a whole line breaks between characters; words bound by a no-break
      // space never break and overflow instead.
      if (x + advance > maxWidth && chars > 0 && !bound && cp != kNoBreakSpace) {
        lines.push_back({first, placed(), width});
        startLine();
        x = 0;
      }
    }
    if (glyph->visible) {
      const Vec2 min{x + glyph->left * toLayout, glyph->bottom * toLayout};
      const Vec2 size{glyph->width * toLayout, glyph->height * toLayout};
      glyphs.push_back({cp, min, min + size});
    }
    pen = x + advance;
    width = pen;
    ++chars;
    ++charsAfterBreak;
    if (cp == kNoBreakSpace) bound = true;
    afterSpace = false;
    previous = glyph->index;
  }
  lines.push_back({first, placed(), width});

  // Lines stack down from the block's top; the block and each line are placed in the box.
  const float ascent = im.ascender * fromUnits;
  const float descent = -im.descender * fromUnits;
  const float lineHeight = im.lineHeight * fromUnits * options.lineSpacing;
  const int count = static_cast<int>(lines.size());
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  out.size = {widest, ascent + descent + static_cast<float>(count - 1) * lineHeight};
  out.lines = count;
  const int column = static_cast<int>(options.align) % 3;  // left, centre, right
  const int row = static_cast<int>(options.align) / 3;     // upper, middle, lower
  const float top = row == 0   ? options.box.y
                    : row == 1 ? (options.box.y + out.size.y) * 0.5f
                               : out.size.y;
  for (int i = 0; i < count; ++i) {
    const Line& line = lines[i];
    const Vec2 shift{(options.box.x - line.width) * 0.5f * static_cast<float>(column),
                     top - ascent - static_cast<float>(i) * lineHeight};
    for (uint32_t g = line.first; g < line.end; ++g) {
      glyphs[g].min += shift;
      glyphs[g].max += shift;
    }
  }
  out.overflows = (options.box.x > 0 && out.size.x > options.box.x + kSlack) ||
                  (options.box.y > 0 && out.size.y > options.box.y + kSlack);
}

}  // namespace pp
