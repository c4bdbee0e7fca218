// Draws the game's icon (a drone over its landing pad on a sky tile) with cairo and writes it as
// a PNG.
// Run at build time: padpilot_icon OUT.png [SIZE]; the same call always gives the same bytes.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sprites/Canvas.h"

namespace {

using pp::Color;
using pp::Vec2;
using pp::build::Canvas;
using pp::build::Paint;

void DrawIcon(Canvas& p) {
  const float s = static_cast<float>(p.width()) / 256.0f;  // drawn on a 256-pixel grid
  auto at = [s](float x, float y) { return Vec2(x * s, y * s); };

  // The sky tile.
  p.FillRoundedRect({8 * s, 8 * s, 240 * s, 240 * s}, 44 * s,
                    Paint::Linear(at(0, 8), Color::FromBytes(70, 160, 235), at(0, 248),
                                  Color::FromBytes(22, 64, 128)));
  // The pad seen at a slant: its rings, outermost first.
  const Vec2 pad = at(128, 192);
  const Color rings[] = {Color::FromBytes(240, 240, 240), Color::FromBytes(235, 120, 30),
                         Color::FromBytes(240, 240, 240), Color::FromBytes(235, 120, 30),
                         Color::FromBytes(250, 200, 40)};
  for (int i = 0; i < 5; ++i) {
    const float r = (92.0f - 16.0f * static_cast<float>(i)) * s;
    p.FillEllipse(pad, Vec2(r, r * 0.34f), rings[i]);
  }
  // The drone: arms, rotor discs and the body, with a soft shadow under it.
  p.DrawWithShadow(
      [&](Canvas& q) {
        const Color arm = Color::FromBytes(40, 44, 52);
        q.StrokeLine(at(76, 92), at(180, 92), 12 * s, arm);
        q.StrokeLine(at(110, 108), at(102, 124), 6 * s, arm);  // the landing legs
        q.StrokeLine(at(146, 108), at(154, 124), 6 * s, arm);
        q.StrokeLine(at(94, 124), at(162, 124), 6 * s, arm);
        for (float x : {64.0f, 192.0f}) {
          q.FillEllipse(at(x, 84), Vec2(34 * s, 9 * s), Color::FromBytes(210, 225, 240, 200));
          q.FillCircle(at(x, 88), 6 * s, arm);
        }
        q.FillRoundedRect({100 * s, 80 * s, 56 * s, 30 * s}, 12 * s,
                          Paint::Linear(at(0, 80), Color::FromBytes(235, 80, 60), at(0, 110),
                                        Color::FromBytes(170, 40, 30)));
        q.FillCircle(at(128, 95), 6 * s, Color::FromBytes(30, 30, 36));
      },
      Vec2(0, 6 * s), 5 * s, Color{0, 0, 0, 0.45f});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: padpilot_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "padpilot_icon: the size must be 16 to 1024 pixels\n");
    return 2;
  }
  Canvas canvas(size, size);
  DrawIcon(canvas);
  const std::vector<uint8_t> rgba = canvas.Rgba();
  if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "padpilot_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
