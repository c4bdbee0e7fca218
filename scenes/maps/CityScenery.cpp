#include "scenes/maps/CityScenery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace {

using namespace SceneryKit;

constexpr float kStreet = -1.45f;     // the streets' surface, where most pads stand
constexpr float kCurb = 0.15f;        // blocks are raised this much above the street
constexpr float kCell = 100.0f;       // one block and its half of the streets round it
constexpr float kBlock = 80.0f;       // the block between the streets
constexpr float kMaxHeight = 135.0f;  // towers stay well below the start height
constexpr float kHorizonCell = 200.0f;
constexpr float kHorizonReach = 900.0f;
const Vec3 kDowntown{220.0f, 0.0f, 60.0f};  // where the tallest towers gather

const Color kFacades[] = {Color::FromBytes(200, 194, 180), Color::FromBytes(168, 176, 186),
                          Color::FromBytes(214, 206, 190), Color::FromBytes(150, 130, 118),
                          Color::FromBytes(120, 134, 150), Color::FromBytes(188, 170, 150),
                          Color::FromBytes(98, 110, 124),  Color::FromBytes(226, 222, 214)};
const Color kWindows[] = {Palette::Glass, Palette::DarkGlass, Color::FromBytes(130, 170, 190),
                          Color::FromBytes(70, 100, 120)};

// A tower standing at base: a body with window bands, a roof and a few roof boxes when roofKit.
Parts Tower(Generator& g, const Vec3& base, float w, float d, float h, bool roofKit) {
  Parts p;
  const Color facade = kFacades[g.Int(0, 7)];
  const Color window = kWindows[g.Int(0, 3)];
  p.Block(base, {w, h, d}, facade);
  const float floor = h > 40 ? 7.0f : 6.0f;                // two storeys a band: half the triangles
  for (float y = 2.0f; y + 3.0f < h - 1.0f; y += floor) {  // the window bands
    p.Band(base + Vec3(0, y, 0), {w + 0.3f, 3.0f, d + 0.3f}, w, d, window);
  }
  if (roofKit) {
    p.Block(base + Vec3(0, h, 0), {w * 0.4f, 2.5f, d * 0.3f}, Palette::RoofGrey);
    if (h > 60) p.Block(base + Vec3(w * 0.25f, h, d * 0.25f), {1, 8, 1}, Palette::DarkSteel);
  }
  return p;
}

// Adds element to into unless it stands in the pads' airspace.
bool Place(const Airspace& air, Parts& into, const Parts& element) {
  const Mesh m = element.Build();
  if (air.Obstructs(m.bounds())) return false;
  into.Append(element, Mat4(1.0f));
  return true;
}

float TowerHeight(Generator& g, const Vec3& at) {
  const float d = glm::length(Vec3(at.x - kDowntown.x, 0, at.z - kDowntown.z));
  return std::min(kMaxHeight,
                  14.0f + 110.0f * std::exp(-d / 420.0f) * g.Range(0.5f, 1.0f) + g.Range(0, 14));
}

// A building on a lot: as tall as it may be, lowered step by step until it keeps out of the
// pads' airspace; none when even a low one would not.
void Building(Generator& g, const Airspace& air, Parts& into, const Vec3& base, float w, float d) {
  float h = TowerHeight(g, base);
  const uint32_t seed = g.Next();
  for (float scale : {1.0f, 0.7f, 0.5f, 0.32f, 0.2f}) {
    const float height = std::max(7.0f, h * scale);
    Generator look(seed);  // the same look at every height tried
    if (Place(air, into, Tower(look, base, w, d, height, true))) return;
    if (height <= 7.0f) return;
  }
}

void Park(Generator& g, const Airspace& air, Parts& into, const Vec3& c) {
  Parts lawn;
  lawn.Block(c, {kBlock, kCurb, kBlock}, Palette::Grass);
  Place(air, into, lawn);
  for (int i = 0; i < 14; ++i) {
    Parts tree;
    const Vec3 at = c + Vec3(g.Range(-34, 34), kCurb, g.Range(-34, 34));
    const float h = g.Range(6, 11);
    tree.Cylinder(at, 0.4f, h * 0.35f, Palette::Trunk, 5);
    tree.Cone(at + Vec3(0, h * 0.3f, 0), h * 0.35f, h * 0.7f,
              Shade(Palette::Tree, g.Range(0.85f, 1.15f)), 6);
    Place(air, into, tree);
  }
}

void Block(Generator& g, const Airspace& air, Parts& into, const Vec3& c) {
  if (g.Chance(0.1f)) {
    Park(g, air, into, c);
    return;
  }
  Parts slab;
  slab.Block(c, {kBlock, kCurb, kBlock}, Palette::Pavement);
  const bool raised = Place(air, into, slab);
  const Vec3 base = c + Vec3(0, raised ? kCurb : 0.0f, 0);
  switch (g.Int(0, 3)) {
    case 0:  // one big tower
      Building(g, air, into, base, g.Range(40, 60), g.Range(40, 60));
      break;
    case 1:  // two slabs
      for (float s : {-20.0f, 20.0f})
        Building(g, air, into, base + Vec3(s, 0, 0), 32, g.Range(50, 70));
      break;
    default:  // four corner buildings
      for (float sx : {-19.0f, 19.0f}) {
        for (float sz : {-19.0f, 19.0f}) {
          Building(g, air, into, base + Vec3(sx, 0, sz), g.Range(24, 34), g.Range(24, 34));
        }
      }
  }
}

// A block holding a pad: open to the street, with the pad's tower, plaza or street under it and
// a few trees and kiosks round it where they keep clear.
void PadBlock(Generator& g, const Airspace& air, Parts& into, const Vec3& c,
              const std::vector<Vec3>& padsHere) {
  for (const Vec3& pad : padsHere) {
    const float rise = pad.y - kStreet;
    if (rise > 20.0f) {  // a rooftop pad: a tower whose roof is exactly at the pad's height
      Parts tower = Tower(g, {pad.x, kStreet, pad.z}, 38, 38, rise - 0.6f, false);
      tower.Block({pad.x, pad.y - 0.6f, pad.z}, {39, 0.6f, 39}, Palette::RoofGrey);  // roof deck
      into.Append(tower, Mat4(1.0f));
    } else if (rise > 0.01f) {  // a plaza raised to the pad's height
      Parts plaza;
      plaza.Block({pad.x, kStreet, pad.z}, {30, rise, 30}, Palette::LightConcrete);
      into.Append(plaza.Build(), Mat4(1.0f));
    }
  }
  for (int i = 0; i < 10; ++i) {
    Parts tree;
    const Vec3 at = c + Vec3(g.Range(-38, 38), 0, g.Range(-38, 38)) + Vec3(0, kStreet, 0);
    tree.Cylinder(at, 0.4f, 3, Palette::Trunk, 5);
    tree.Cone(at + Vec3(0, 2.5f, 0), 2.6f, 6, Palette::Tree, 6);
    Place(air, into, tree);
  }
}

void BuildStreets(Scene& scene, GameObject& map, const Airspace& air) {
  const PadPositions::FlightBounds& fb = PadPositions::CityBounds();
  const int cellsX = static_cast<int>((fb.xMax - fb.xMin) / kCell);
  const int cellsZ = static_cast<int>((fb.zMax - fb.zMin) / kCell);
  Generator g(0xC17Bu);
  for (int cx = 0; cx < cellsX; cx += 2) {
    for (int cz = 0; cz < cellsZ; cz += 2) {
      Parts cluster;  // 2 by 2 blocks make one piece
      for (int bx = cx; bx < std::min(cx + 2, cellsX); ++bx) {
        for (int bz = cz; bz < std::min(cz + 2, cellsZ); ++bz) {
          const Vec3 c{fb.xMin + (bx + 0.5f) * kCell, kStreet, fb.zMin + (bz + 0.5f) * kCell};
          std::vector<Vec3> here;
          for (const Vec3& pad : air.pads) {
            if (std::fabs(pad.x - c.x) <= kCell * 0.5f && std::fabs(pad.z - c.z) <= kCell * 0.5f) {
              here.push_back(pad);
            }
          }
          if (here.empty()) {
            Block(g, air, cluster, c);
          } else {
            PadBlock(g, air, cluster, c, here);
          }
        }
      }
      AddWorldPiece(scene, map, "blocks_" + std::to_string(cx) + "_" + std::to_string(cz), cluster);
    }
  }
}

void BuildHorizon(Scene& scene, GameObject& map) {
  const PadPositions::FlightBounds& fb = PadPositions::CityBounds();
  HorizonGround(scene, map, fb, kHorizonReach, 300.0f, kStreet,
                [](float, float) { return Palette::Asphalt; });
  const float x1 = fb.xMax + kHorizonReach, z1 = fb.zMax + kHorizonReach;
  int n = 4;  // the pieces are numbered on from the four ground strips
  Generator g(0x5EAF00u);
  const float gx = fb.xMin - 20 - 4 * kHorizonCell,
              gz = fb.zMin - 20 - 4 * kHorizonCell;  // an edge at the margin
  for (float cx = gx; cx < x1; cx += kHorizonCell) {
    for (float cz = gz; cz < z1; cz += kHorizonCell) {
      if (cx + kHorizonCell > fb.xMin - 20 && cx < fb.xMax + 20 &&
          cz + kHorizonCell > fb.zMin - 20 && cz < fb.zMax + 20) {
        continue;  // wholly outside the bounds only
      }
      Parts p;
      for (float sx : {0.25f, 0.75f}) {
        for (float sz : {0.25f, 0.75f}) {
          if (g.Chance(0.25f)) continue;
          const Vec3 at{cx + sx * kHorizonCell, kStreet, cz + sz * kHorizonCell};
          const float w = g.Range(30, 70), d = g.Range(30, 70);
          p.Block(at, {w, TowerHeight(g, at) * g.Range(0.6f, 1.1f), d}, kFacades[g.Int(0, 7)]);
        }
      }
      AddWorldPiece(scene, map, "horizon_" + std::to_string(n++), p.Build());
    }
  }
}

}  // namespace

void BuildCityScenery(Scene& scene, GameObject& map) {
  const PadPositions::Table& pads = PadPositions::City();
  Airspace air;
  air.start = PadPositions::CityStartPoint();
  air.pads.assign(pads.begin(), pads.end());

  const PadPositions::FlightBounds& fb = PadPositions::CityBounds();
  std::vector<Hollow> hollows;
  for (const Vec3& pad : pads) {  // a pad a little below the street sits in a sunken square
    if (pad.y < kStreet - 0.01f)
      hollows.push_back({pad.x - 15, pad.x + 15, pad.z - 15, pad.z + 15, pad.y});
  }
  Parts ground;
  Ground(ground, fb.xMin, fb.xMax, fb.zMin, fb.zMax, kCell, kStreet, hollows, [](float x, float z) {
    return Shade(Palette::Asphalt, 0.95f + 0.05f * std::sin(x * 0.37f + z * 0.11f));
  });
  AddWorldPiece(scene, map, "ground", ground.Build());
  BuildStreets(scene, map, air);
  BuildHorizon(scene, map);
}

}  // namespace pp
