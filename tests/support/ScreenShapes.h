// The screen shapes the game is held to, from a 4:3 tablet to a 21:9 phone, in pixels.
#pragma once

#include <ostream>

namespace pp {

struct ScreenShape {
  int w, h;
};

// 4:3, 16:9, 16:10, 19.5:9, 20:9 and 21:9.
inline constexpr ScreenShape kScreenShapes[] = {{1024, 768},  {1280, 720},  {1920, 1200},
                                                {2340, 1080}, {2400, 1080}, {2560, 1080}};

inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

}  // namespace pp
