#include "scenes/maps/PadPositions.h"

#include "flight/DroneManager.h"
#include "flight/DroneProperties.h"

// The flight model holds the one copy of the tables: the scenery reads them from a drone's
// flight model as it is made, so a map is always built around the pads it is flown to.
namespace pp {
namespace PadPositions {
namespace {

const DroneProperties& Model() {
  static const DroneProperties model;
  return model;
}

}  // namespace

const Table& Industrial() { return Model().havanaLvlArray; }
const Table& Mountains() { return Model().mountainsLvlArray; }
const Table& City() { return Model().cityLvlArray; }
const Table& Havana() { return Model().industrialLvlArray; }

const FlightBounds& IndustrialBounds() {
  static const FlightBounds b{Model().droneZMaxHavana, Model().droneZMinHavana,
                              Model().droneXMaxHavana, Model().droneXMinHavana};
  return b;
}

const FlightBounds& MountainsBounds() {
  static const FlightBounds b{Model().droneZMaxMountains, Model().droneZMinMountains,
                              Model().droneXMaxMountains, Model().droneXMinMountains};
  return b;
}

const FlightBounds& CityBounds() {
  static const FlightBounds b{Model().droneZMaxCity, Model().droneZMinCity, Model().droneXMaxCity,
                              Model().droneXMinCity};
  return b;
}

const FlightBounds& HavanaBounds() {
  static const FlightBounds b{Model().droneZMaxIndustrial, Model().droneZMinIndustrial,
                              Model().droneXMaxIndustrial, Model().droneXMinIndustrial};
  return b;
}

const FlightBounds& DefaultBounds() {
  static const FlightBounds b{Model().droneZMax, Model().droneZMin, Model().droneXMax,
                              Model().droneXMin};
  return b;
}

Vec3 StartPoint() { return DroneManager::StartPoint(); }
Vec3 CityStartPoint() { return DroneManager::CityStartPoint(); }

}  // namespace PadPositions
}  // namespace pp
