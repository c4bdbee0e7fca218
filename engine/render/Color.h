// Colours as four floats in [0, 1]; the game often speaks of them on a 0 to 255 scale.
#pragma once

#include <cstdint>

namespace pp {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  uint32_t ToRgba8() const;  // packed r | g << 8 | b << 16 | a << 24, rounded and clamped
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

inline uint32_t Color::ToRgba8() const {
  auto byte = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

}  // namespace pp
