#pragma once

#include <array>
#include <string_view>

namespace pp {

// The four maps in screen order; each map is one scene and one key prefix.
enum class Map { Industrial, Mountains, City, Havana };

inline constexpr std::array<Map, 4> kAllMaps = {Map::Industrial, Map::Mountains, Map::City, Map::Havana};
inline constexpr int kDroneCount = 7;  // drones are numbered 1..kDroneCount
inline constexpr int kLevelCount = 20;  // levels are numbered 1..kLevelCount on every map
inline constexpr int kDroneChoiceScreen = 1;  // currentScreen of the menu's drone choice

// The map's currentScreen number, 2..5.
constexpr int ScreenOf(Map map) { return static_cast<int>(map) + 2; }

// The map's scene index, 1..4 (scene 0 is the menu).
constexpr int SceneOf(Map map) { return ScreenOf(map) - 1; }

// The map's key prefix: "industrial", "mountains", "city", "havana".
constexpr std::string_view PrefixOf(Map map) {
  switch (map) {
    case Map::Industrial: return "industrial";
    case Map::Mountains: return "mountains";
    case Map::City: return "city";
    case Map::Havana: return "havana";
  }
  return "";
}

// The map shown on a currentScreen value; false (and *out untouched) for 1 or any non-map screen.
constexpr bool MapFromScreen(int screen, Map* out) {
  if (screen < ScreenOf(Map::Industrial) || screen > ScreenOf(Map::Havana)) return false;
  *out = static_cast<Map>(screen - ScreenOf(Map::Industrial));
  return true;
}

}  // namespace pp
