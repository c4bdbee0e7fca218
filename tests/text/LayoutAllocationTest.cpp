// Laying out warm text, and asking for glyphs already drawn, allocates nothing: the UI does it
// every frame.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "tests/text/TextTestSupport.h"

namespace pp {
namespace {

using LayoutAllocationTest = TextTest;

TEST_F(LayoutAllocationTest, WarmLayoutsAndDrawnGlyphsAllocateNothing) {
  const char* texts[] = {
      "Sind Sie sicher, dass Sie das Hauptmen\u00FC verlassen m\u00F6chten?",
      "\u0412\u044B \u0443\u0432\u0435\u0440\u0435\u043D\u044B, \u0447\u0442\u043E "
      "\u0445\u043E\u0442\u0438\u0442\u0435 \u0432\u044B\u0439\u0442\u0438?",
      "\u00CAtes-vous\u00A0s\u00FBr\u00A0de que vouloir quitter\u00A0?\nWWWWWWWWWWWWWWWW",
  };
  TextLayout layout;
  TextLayoutOptions options;
  options.box = {220, 120};
  auto pass = [&](float size) {
    options.fontSize = size;
    for (const char* text : texts) {
      font->Layout(text, options, layout);
      for (const PlacedGlyph& g : layout.glyphs) {
        Vec2 uvMin, uvMax;
        font->GlyphUv(g.codepoint, uvMin, uvMax);
      }
    }
  };
  pass(40);  // warm-up: glyphs known and drawn, vectors at their largest
  AllocationCounter::Start();
  for (float size = 12; size <= 40; size += 0.5f) pass(size);
  EXPECT_EQ(AllocationCounter::Stop(), 0);
}

}  // namespace
}  // namespace pp
