// Where the landing pad stands for each level of each map, each map's flight bounds, and the
// drone's start points, as plain data. Tables are named by the map they are flown on; the
// Industrial map's table and bounds live in the drone's Havana-named fields and the Havana map's
// in its Industrial-named ones (the crosswise use DroneProperties keeps).
#pragma once

#include <array>

#include "engine/math/MathTypes.h"

namespace pp {
namespace PadPositions {

inline constexpr int kLevels = 20;
using Table = std::array<Vec3, kLevels>;  // index = level - 1

// The rectangle of world x and z the drone may fly in.
struct FlightBounds {
  float zMax, zMin, xMax, xMin;
};

const Table& Industrial();  // flown on the Industrial map (the drone's havanaLvlArray)
const Table& Mountains();   // mountainsLvlArray
const Table& City();        // cityLvlArray
const Table& Havana();      // flown on the Havana map (the drone's industrialLvlArray)

const FlightBounds& IndustrialBounds();  // the drone's Havana-named bound fields
const FlightBounds& MountainsBounds();
const FlightBounds& CityBounds();
const FlightBounds& HavanaBounds();   // the drone's Industrial-named bound fields
const FlightBounds& DefaultBounds();  // the active bounds before a map is chosen

Vec3 StartPoint();      // every map but the City
Vec3 CityStartPoint();  // the City

}  // namespace PadPositions
}  // namespace pp
