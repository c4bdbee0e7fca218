/*
 * Builds an industrial landscape from fixed seeds: a tiled yard, buildings and machines inside the
 * flight bounds, and plainer shapes out to the horizon. BuildIndustrialScenery gathers the pads
 * first, because the ground needs the hollows and the yard needs the airspace. The maker functions
 * draw sizes from the Generator they are handed and return Parts in world coordinates; Place then
 * accepts or refuses such an element whole. Yard and horizon have separate generators, so draws in
 * one do not shift the other, but within either an added or reordered draw changes what follows.
 */
#include "scenes/maps/IndustrialScenery.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"

namespace pp {
namespace {

using namespace SceneryKit;

constexpr float kYard = -0.82f;  // the yard's surface, where the pads stand
constexpr float kLot = 100.0f;   // the grid the yard's buildings are laid on
constexpr float kHorizonCell = 250.0f;
constexpr float kHorizonReach = 1000.0f;  // how far past the bounds the scenery goes on

float Hash(float x, float z) {  // a steady pseudo-random value in [0, 1) for a place
  // Subtracting the floor keeps negative products in range too: -2.3 gives -2.3 + 3 = 0.7.
  const float s = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return s - std::floor(s);
}

Color YardTile(float x, float z) {
  // One column of tiles in four is asphalt: x = -445 gives 75 / 50, index 1, and the next lane is
  // index 5. West of -520 the index is negative and its remainder cannot be 1, so the lanes stop
  // there; iz does the same south of -1250.
  const int ix = static_cast<int>(std::floor((x + 520.0f) / 50.0f));
  const int iz = static_cast<int>(std::floor((z + 1250.0f) / 50.0f));
  if (ix % 4 == 1 || iz % 4 == 1) return Shade(Palette::Asphalt, 0.95f + 0.1f * Hash(x, z));
  const float h = Hash(x, z);
  if (h < 0.08f) return Shade(Palette::DryGrass, 0.95f);
  return Shade(Mix(Palette::Concrete, Palette::Pavement, 0.4f * h), 0.96f + 0.06f * Hash(z, x));
}

Color FieldTile(float x, float z) {
  const float h = Hash(x, z);
  // One hash picks both the grass and its brightness: 0.2 gives dry grass at 0.94, 0.8 gives green
  // at 1.06.
  return h < 0.5f ? Shade(Palette::DryGrass, 0.9f + 0.2f * h)
                  : Shade(Palette::Grass, 0.9f + 0.2f * h);
}

// Containers and Trucks index this with g.Int(0, 7), so a change in the number of colours must
// change those literals too.
const Color kContainerColors[] = {Palette::Red,
                                  Palette::Blue,
                                  Palette::Green,
                                  Palette::Orange,
                                  Palette::White,
                                  Palette::Rust,
                                  Color::FromBytes(120, 60, 120),
                                  Palette::Hazard};

Color Pick(Generator& g, std::initializer_list<Color> colors) {
  // The list must hold at least one colour; an empty one would make the upper limit -1.
  const int i = g.Int(0, static_cast<int>(colors.size()) - 1);
  return *(colors.begin() + i);
}

Parts Hall(Generator& g, const Vec3& c) {
  Parts p;
  const bool alongX = g.Chance(0.5f);
  float w = g.Range(30, 60), d = g.Range(20, 36);
  const float h = g.Range(10, 20);
  const Color wall =
      Pick(g, {Palette::Brick, Palette::Concrete, Palette::Steel, Color::FromBytes(120, 140, 150)});
  // Swapping turns the hall a quarter, so the ridges below still follow the side drawn from 30 to
  // 60.
  if (!alongX) std::swap(w, d);
  p.Block(c, {w, h, d}, wall);
  const int n = std::max(2, static_cast<int>((alongX ? w : d) / 8.0f));
  for (int i = 0; i < n; ++i) {  // a sawtooth roof: solid ridges with glass between
    const float t = -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const Vec3 at = c + (alongX ? Vec3(t * w, h, 0) : Vec3(0, h, t * d));
    // With w = 48 there are 6 ridges at a pitch of 8. A ridge is 4.4 wide, so its face lies 2.2
    // from its centre, and the 0.4 pane centred at 2.4 stands right against it.
    const Vec3 ridge =
        alongX ? Vec3(w / n * 0.55f, 2.4f, d * 0.98f) : Vec3(w * 0.98f, 2.4f, d / n * 0.55f);
    const Vec3 glass = alongX ? Vec3(0.4f, 2.2f, d * 0.96f) : Vec3(w * 0.96f, 2.2f, 0.4f);
    p.Block(at, ridge, Palette::RoofGrey);
    p.Block(at + (alongX ? Vec3(w / n * 0.3f, 0, 0) : Vec3(0, 0, d / n * 0.3f)), glass,
            Palette::Glass);
  }
  for (float s : {-0.25f, 0.25f}) {  // loading doors on the front
    // The doors face -z in both orientations. At the smallest width, 20, they span 2 to 8 on
    // either side of the middle, inside the half width of 10.
    p.Block(c + Vec3(s * w, 0, -d * 0.5f - 0.2f), {6, 6, 0.4f}, Palette::DarkSteel);
  }
  p.Block(c + Vec3(w * 0.5f + 4, 0, 0), {8, h * 0.5f, d * 0.6f}, Shade(wall, 0.85f));
  return p;
}

Parts Chimneys(Generator& g, const Vec3& c) {
  Parts p;
  const int n = g.Int(1, 3);
  p.Block(c, {8.0f * n + 6, 8, 12}, Palette::Brick);
  for (int i = 0; i < n; ++i) {
    const float r = g.Range(2.0f, 3.0f), h = g.Range(45, 95);
    // Centres the row on c: three stacks stand at -8, 0 and 8 on a base 30 wide, starting at its
    // top.
    const Vec3 base = c + Vec3((static_cast<float>(i) - (n - 1) * 0.5f) * 8.0f, 8, 0);
    const Color body = g.Chance(0.6f) ? Palette::Brick : Palette::Concrete;
    p.Cylinder(base, r, h, body, 10);
    // The extra 0.15 of radius lifts the painted bands off the shaft; at equal radii the two
    // surfaces would coincide and flicker.
    p.Cylinder(base + Vec3(0, h - 9, 0), r + 0.15f, 3, Palette::Red, 10);
    p.Cylinder(base + Vec3(0, h - 5, 0), r + 0.15f, 2.5f, Palette::White, 10);
    p.Cylinder(base + Vec3(0, h - 2, 0), r + 0.15f, 2, Palette::Red, 10);
  }
  return p;
}

Parts Silos(Generator& g, const Vec3& c) {
  Parts p;
  const int rows = g.Int(1, 2), cols = g.Int(2, 4);
  const float r = g.Range(4.5f, 6.0f), h = g.Range(22, 38);
  const Color body =
      Pick(g, {Palette::LightConcrete, Palette::White, Color::FromBytes(190, 196, 200)});
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      // A pitch of 2.1 radii leaves a narrow gap between silos, 0.5 for r = 5.
      const Vec3 base =
          c + Vec3((j - (cols - 1) * 0.5f) * r * 2.1f, 0, (i - (rows - 1) * 0.5f) * r * 2.1f);
      p.Cylinder(base, r, h, body, 12);
      p.Cone(base + Vec3(0, h, 0), r, 3.0f, Palette::RoofGrey, 12);
    }
  }
  // Half the row's length plus 4: four silos of radius 5 give 25, so the head house spans 22 to
  // 28, clear of the last silo's edge at 20.75.
  const float side = cols * r * 1.05f + 4;
  p.Block(c + Vec3(-side, 0, 0), {6, h + 6, 6}, Palette::Steel);                // the head house
  p.Box(c + Vec3(-side * 0.5f, h + 4.5f, 0), {side, 1.6f, 2}, Palette::Steel);  // its bridge
  return p;
}

Parts Containers(Generator& g, const Vec3& c) {
  Parts p;
  const int rows = g.Int(2, 4), bays = g.Int(2, 3);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < bays; ++j) {
      const int high = g.Int(1, 4);
      for (int k = 0; k < high; ++k) {
        const Color col = kContainerColors[g.Int(0, 7)];
        // The pitch exceeds the container's size in all three directions, even by 0.02 in height,
        // so stacked tops and bottoms do not share a plane.
        p.Block(c + Vec3((j - (bays - 1) * 0.5f) * 13.0f, k * 2.6f, (i - (rows - 1) * 0.5f) * 3.2f),
                {12.2f, 2.58f, 2.44f}, col);
      }
    }
  }
  return p;
}

Parts GantryCrane(Generator& g, const Vec3& c) {
  Parts p;
  const float h = g.Range(22, 32);
  for (float x : {-6.0f, 6.0f}) {
    for (float z : {-14.0f, 14.0f}) p.Block(c + Vec3(x, 0, z), {1.4f, h, 1.4f}, Palette::Hazard);
    p.Block(c + Vec3(x, h, 0), {1.4f, 2.0f, 34.0f}, Palette::Hazard);
  }
  p.Block(c + Vec3(0, h, -14), {13.4f, 1.4f, 1.4f}, Palette::Hazard);
  p.Block(c + Vec3(0, h, 14), {13.4f, 1.4f, 1.4f}, Palette::Hazard);
  // It rides on the rails, which are 2 high. Its centre stays within 10 and its half depth is 2,
  // so it stops short of the cross beams at 14.
  p.Block(c + Vec3(0, h + 2.0f, g.Range(-10, 10)), {13, 2.5f, 4}, Palette::DarkSteel);  // trolley
  return p;
}

Parts TowerCrane(Generator& g, const Vec3& c) {
  Parts p;
  const float h = g.Range(45, 70), jib = g.Range(40, 55), yaw = g.Range(0, 360);
  // This must agree with the way Box turns by yaw, from +x toward -z, or the jib and counterweight
  // would come off the mast's axis.
  const Vec3 dir{std::cos(yaw * kDegToRad), 0, -std::sin(yaw * kDegToRad)};
  p.Block(c, {2.2f, h, 2.2f}, Palette::Hazard);
  // The shift of 10 leaves a tail behind the mast: a jib of 50 runs from -10 to 40, and the
  // counterweight at -8 hangs from the tail.
  p.Box(c + dir * (jib * 0.5f - 10) + Vec3(0, h + 0.8f, 0), {jib, 1.6f, 1.6f}, Palette::Hazard,
        yaw);
  p.Box(c - dir * 8.0f + Vec3(0, h - 0.6f, 0), {4, 2.6f, 3}, Palette::Concrete,
        yaw);                                                          // counterweight
  p.Box(c + Vec3(0, h - 2.5f, 0), {3, 2.5f, 3}, Palette::White, yaw);  // cab
  p.Block(c + Vec3(0, h + 1.6f, 0), {1.4f, 6, 1.4f}, Palette::Hazard);
  p.Block(c, {8, 1.2f, 8}, Palette::Concrete);
  return p;
}

Parts PipeRack(Generator& g, const Vec3& c) {
  Parts p;
  const bool alongX = g.Chance(0.5f);
  const float length = g.Range(50, 80);
  const Vec3 along = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  const Vec3 across = alongX ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
  // The 0.1 of slack keeps a last frame that rounding pushes just past the end. A length of 50
  // gives frames from -25 to 23.
  for (float s = -length * 0.5f; s <= length * 0.5f + 0.1f; s += 8.0f) {
    for (float t : {-2.5f, 2.5f})
      p.Block(c + along * s + across * t, {0.6f, 7, 0.6f}, Palette::DarkSteel);
    p.Box(c + along * s + Vec3(0, 7, 0), alongX ? Vec3(0.6f, 0.6f, 5.6f) : Vec3(5.6f, 0.6f, 0.6f),
          Palette::DarkSteel);
  }
  const Color colors[] = {Palette::Steel, Palette::Green, Palette::Rust, Palette::White};
  for (int i = 0; i < 4; ++i) {
    const float r = g.Range(0.4f, 0.8f);
    // Adding r to 7.3, the crossbars' top, rests a pipe on them whatever its radius.
    p.Pipe(c + across * (-1.8f + 1.2f * i) + Vec3(0, 7.3f + r, 0), r, length, alongX ? 'x' : 'z',
           colors[i], 8);
  }
  // The tank is part of the same element, so it widens the rack's box to one side and is kept or
  // dropped with it.
  const Vec3 tank = c + across * 16.0f;
  p.Cylinder(tank, 7, 9, Palette::White, 14);
  p.Cone(tank + Vec3(0, 9, 0), 7, 1.6f, Palette::LightConcrete, 14);
  return p;
}

Parts Tanks(Generator& g, const Vec3& c) {
  Parts p;
  const int n = g.Int(2, 3);
  for (int i = 0; i < n; ++i) {
    const float r = g.Range(7, 10), h = g.Range(8, 14);
    // Centres 24 apart leave 4 between two tanks of the largest radius, 10.
    const Vec3 base = c + Vec3((i - (n - 1) * 0.5f) * 24.0f, 0, g.Range(-6, 6));
    p.Cylinder(base, r, h, Palette::White, 16);
    p.Cylinder(base + Vec3(0, h * 0.6f, 0), r + 0.1f, 1.0f, Palette::DarkSteel, 16);
    p.Cone(base + Vec3(0, h, 0), r, 1.5f, Palette::LightConcrete, 16);
  }
  return p;
}

Parts Trucks(Generator& g, const Vec3& c) {
  Parts p;
  const int n = g.Int(2, 5);
  for (int i = 0; i < n; ++i) {
    const Vec3 at = c + Vec3(g.Range(-30, 30), 0, g.Range(-30, 30));
    const float yaw = g.Chance(0.5f) ? 0.0f : 90.0f;
    const Vec3 ahead = yaw == 0.0f ? Vec3(1, 0, 0) : Vec3(0, 0, -1);
    p.Box(at + Vec3(0, 2.2f, 0), {9, 3.4f, 2.5f}, kContainerColors[g.Int(0, 7)], yaw);
    // 5.8 is the trailer's half length 4.5, the cab's 1.2 and a gap of 0.1.
    p.Box(at + ahead * 5.8f + Vec3(0, 1.8f, 0), {2.4f, 2.8f, 2.4f},
          Pick(g, {Palette::Red, Palette::Blue, Palette::White}), yaw);
  }
  return p;
}

using Maker = Parts (*)(Generator&, const Vec3&);

// Adds element to into when it lies inside the area, clear of the ground already taken (a gap
// of a lane between neighbours) and out of the pads' airspace.
bool Place(const Airspace& air, const Bounds& area, std::vector<Bounds>& taken, Parts& into,
           const Parts& element) {
  // One axis-aligned box stands for the whole element, so a slanted shape also claims the empty
  // ground around it: a jib of 50 at 45 degrees takes about 36 by 36.
  const Mesh m = element.Build();
  const Bounds& b = m.bounds();
  if (b.min.x < area.min.x || b.max.x > area.max.x || b.min.z < area.min.z ||
      b.max.z > area.max.z) {
    return false;
  }
  for (const Bounds& t : taken) {
    // Boxes clash only when they are closer than 4 on both axes: next to one ending at x = 10, a
    // box starting at 13 fails if z is close too, while one starting at 14 passes.
    if (b.min.x < t.max.x + 4 && b.max.x > t.min.x - 4 && b.min.z < t.max.z + 4 &&
        b.max.z > t.min.z - 4) {
      return false;
    }
  }
  if (air.Obstructs(b)) return false;
  // Recorded only after all the tests, so a refused element leaves taken and into unchanged and
  // the caller can try another.
  taken.push_back(b);
  into.Append(m, Mat4(1.0f));
  return true;
}

void BuildYard(Scene& scene, GameObject& map, const Airspace& air) {
  const PadPositions::FlightBounds& fb = PadPositions::IndustrialBounds();
  const Bounds inside{{fb.xMin + 4, -10, fb.zMin + 4}, {fb.xMax - 4, 400, fb.zMax - 4}};
  // Repeated entries act as weights: Hall has 3 chances in 11. The literals 10 and 3 in the draws
  // below must stay the last indices of big and low.
  const Maker big[] = {Hall,       Hall,        Hall,       Chimneys, Silos, Containers,
                       Containers, GantryCrane, TowerCrane, PipeRack, Tanks};
  const Maker low[] = {Containers, Trucks, Tanks, Trucks};
  Generator g(0x1D5712u);
  // Rounding up covers a partial last lot: a width of 1040 gives 11 lots, the last centred 10 past
  // the bound, where Place refuses what sticks out.
  const int lotsX = static_cast<int>(std::ceil((fb.xMax - fb.xMin) / kLot));
  const int lotsZ = static_cast<int>(std::ceil((fb.zMax - fb.zMin) / kLot));
  for (int cx = 0; cx < lotsX; cx += 2) {
    for (int cz = 0; cz < lotsZ; cz += 2) {
      Parts cluster;  // 2 by 2 lots make one piece
      // The list starts empty here, so spacing is checked within one cluster, not against its
      // neighbours.
      std::vector<Bounds> taken;
      for (int lx = cx; lx < std::min(cx + 2, lotsX); ++lx) {
        for (int lz = cz; lz < std::min(cz + 2, lotsZ); ++lz) {
          const Vec3 centre{fb.xMin + (lx + 0.5f) * kLot, kYard, fb.zMin + (lz + 0.5f) * kLot};
          const int count = g.Int(2, 4);
          for (int k = 0; k < count; ++k) {
            const Vec3 at = centre + Vec3(g.Range(-28, 28), 0, g.Range(-28, 28));
            const Parts first = big[g.Int(0, 10)](g, at);
            // The fallback below draws only after a refusal, so moving a pad can change the rest
            // of the yard, not just the ground near it.
            if (Place(air, inside, taken, cluster, first)) continue;
            Place(air, inside, taken, cluster,
                  low[g.Int(0, 3)](g, at));  // something lower, if it fits
          }
        }
      }
      AddWorldPiece(scene, map, "yard_" + std::to_string(cx) + "_" + std::to_string(cz),
                    cluster.Build());
    }
  }
}

void BuildHorizon(Scene& scene, GameObject& map) {
  const PadPositions::FlightBounds& fb = PadPositions::IndustrialBounds();
  HorizonGround(scene, map, fb, kHorizonReach, 250.0f, kYard, FieldTile);
  const float x1 = fb.xMax + kHorizonReach, z1 = fb.zMax + kHorizonReach;
  int n = 4;  // the pieces are numbered on from the four ground strips
  Generator g(0x40121Eu);
  // Four cells of 250 lead from here exactly to xMin - 30, so the fourth column ends at the margin
  // and is kept whole. The far sides need not line up, and the gap there can be wider.
  const float gx = fb.xMin - 30 - 4 * kHorizonCell,
              gz = fb.zMin - 30 - 4 * kHorizonCell;  // an edge at the margin
  for (float cx = gx; cx < x1; cx += kHorizonCell) {
    for (float cz = gz; cz < z1; cz += kHorizonCell) {
      const Bounds cell{{cx, kYard, cz}, {cx + kHorizonCell, kYard, cz + kHorizonCell}};
      if (cell.max.x > fb.xMin - 30 && cell.min.x < fb.xMax + 30 && cell.max.z > fb.zMin - 30 &&
          cell.min.z < fb.zMax + 30) {
        continue;  // wholly outside the bounds only
      }
      Parts p;
      const int count = g.Int(2, 5);
      for (int k = 0; k < count; ++k) {
        // Nothing here is tested against the airspace; distance does that job. A centre lies at
        // least 30 + 40 = 70 from the bounds, so even a block 60 wide stays 40 away.
        const Vec3 at{g.Range(cx + 40, cx + kHorizonCell - 40), kYard,
                      g.Range(cz + 40, cz + kHorizonCell - 40)};
        const float kind = g.Range(0, 1);
        // Splits the draw into three kinds: blocks below 0.6, chimneys up to 0.8, tanks above.
        if (kind < 0.6f) {
          p.Block(at, {g.Range(20, 60), g.Range(8, 24), g.Range(20, 50)},
                  Pick(g, {Palette::Brick, Palette::Concrete, Palette::Steel, Palette::RoofGrey}));
        } else if (kind < 0.8f) {
          p.Cylinder(at, g.Range(2, 3), g.Range(40, 80), Palette::Brick, 8);
        } else {
          p.Cylinder(at, g.Range(8, 12), g.Range(8, 14), Palette::White, 10);
        }
      }
      AddWorldPiece(scene, map, "horizon_" + std::to_string(n++), p.Build());
    }
  }
}

}  // namespace

void BuildIndustrialScenery(Scene& scene, GameObject& map) {
  const PadPositions::Table& pads = PadPositions::Industrial();
  Airspace air;
  air.start = PadPositions::StartPoint();
  air.pads.assign(pads.begin(), pads.end());

  const PadPositions::FlightBounds& fb = PadPositions::IndustrialBounds();
  std::vector<Hollow> hollows;
  for (const Vec3& pad : pads) {  // a pad below the yard sits in a sunken loading bay
    // The 0.01 keeps rounding from digging a bay under a level pad: -0.825 stays on the yard,
    // -0.84 gets a hollow 36 square with its floor at the pad's height.
    if (pad.y < kYard - 0.01f)
      hollows.push_back({pad.x - 18, pad.x + 18, pad.z - 18, pad.z + 18, pad.y});
  }
  Parts ground;
  // The tile size of 50 matches the divisor in YardTile; changing one alone would put the asphalt
  // lanes out of step with the tiles.
  Ground(ground, fb.xMin, fb.xMax, fb.zMin, fb.zMax, 50.0f, kYard, hollows, YardTile);
  AddWorldPiece(scene, map, "ground", ground.Build());
  BuildYard(scene, map, air);
  BuildHorizon(scene, map);
}

}  // namespace pp
