// The pieces every map is made of. A map is one root object tagged "map"; each piece of scenery
// (the ground included) is a direct child of it with a static MeshRenderer and a MeshCollider of
// the same mesh. The collider is a trigger: scenery pushes nothing, and a drone touching it gets
// a trigger entry from an object not tagged "cylinder", which is how a crash is noticed.
// A building of many boxes is merged into ONE piece (one mesh, one collider) with Parts, so a map
// keeps its piece count in the low hundreds.
#pragma once

#include "scenes/maps/PadPositions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace pp {

class GameObject;
class Scene;

namespace SceneryKit {

// Flat colours of the maps, chosen to sit well under a light blue fog.
namespace Palette {
inline constexpr Color Grass = Color::FromBytes(118, 150, 92);
inline constexpr Color DryGrass = Color::FromBytes(160, 160, 104);
inline constexpr Color Asphalt = Color::FromBytes(78, 82, 88);
inline constexpr Color Concrete = Color::FromBytes(170, 168, 160);
inline constexpr Color LightConcrete = Color::FromBytes(204, 200, 190);
inline constexpr Color Pavement = Color::FromBytes(150, 148, 142);
inline constexpr Color Brick = Color::FromBytes(156, 84, 64);
inline constexpr Color Rust = Color::FromBytes(150, 92, 58);
inline constexpr Color Steel = Color::FromBytes(120, 128, 138);
inline constexpr Color DarkSteel = Color::FromBytes(70, 76, 84);
inline constexpr Color RoofGrey = Color::FromBytes(96, 102, 108);
inline constexpr Color Glass = Color::FromBytes(96, 140, 170);
inline constexpr Color DarkGlass = Color::FromBytes(60, 86, 110);
inline constexpr Color Sand = Color::FromBytes(214, 196, 150);
inline constexpr Color Water = Color::FromBytes(70, 120, 150);
inline constexpr Color Hazard = Color::FromBytes(232, 184, 40);
inline constexpr Color White = Color::FromBytes(236, 236, 232);
inline constexpr Color Red = Color::FromBytes(196, 60, 50);
inline constexpr Color Blue = Color::FromBytes(52, 98, 170);
inline constexpr Color Green = Color::FromBytes(64, 136, 88);
inline constexpr Color Orange = Color::FromBytes(224, 120, 40);
inline constexpr Color Tree = Color::FromBytes(70, 112, 64);
inline constexpr Color Trunk = Color::FromBytes(100, 76, 56);
inline constexpr Color Hill = Color::FromBytes(124, 140, 104);
}  // namespace Palette

// The colour scaled toward black (factor below 1) or white (above 1); alpha kept.
Color Shade(const Color& color, float factor);
// The colour a fraction t of the way from a to b.
Color Mix(const Color& a, const Color& b, float t);

// The parts of one piece, in the piece's own space, merged into one mesh as they are added.
class Parts {
 public:
  // A box of the given full size centred at center, turned yawDegrees about the vertical.
  Parts& Box(const Vec3& center, const Vec3& size, const Color& color, float yawDegrees = 0.0f);
  // A box whose base (not centre) sits at base: the usual way to stand a building on the ground.
  Parts& Block(const Vec3& base, const Vec3& size, const Color& color, float yawDegrees = 0.0f);
  // An upright cylinder whose base sits at base.
  Parts& Cylinder(const Vec3& base, float radius, float height, const Color& color,
                  int segments = 12);
  // A cylinder lying along x (axis "x") or z (any other), centred at center.
  Parts& Pipe(const Vec3& center, float radius, float length, char axis, const Color& color,
              int segments = 10);
  // An upright cone whose base disc sits at base.
  Parts& Cone(const Vec3& base, float radius, float height, const Color& color, int segments = 12);
  // A flat rectangle facing up, centred at center.
  Parts& Plane(const Vec3& center, float width, float depth, const Color& color);
  // Any mesh moved by transform, its colours multiplied by tint.
  Parts& Append(const Mesh& mesh, const Mat4& transform, const Color& tint = Color::White());
  // Another piece's parts moved by transform, drawn as they are drawn there.
  Parts& Append(const Parts& parts, const Mat4& transform);
  // A band round a body (a storey's windows round a tower): a Block that collides as the whole
  // box but is drawn as its four sides and its top and bottom only outside the core (the body's
  // footprint, width by depth, centred in it): the rest of those faces lies inside the body,
  // where it is never seen but would be drawn under every roof.
  Parts& Band(const Vec3& base, const Vec3& size, float coreWidth, float coreDepth,
              const Color& color);

  // A Block whose top is covered by what is laid on it (a cornice at least as wide): it collides
  // as the whole box and is drawn without its top.
  Parts& CoveredBlock(const Vec3& base, const Vec3& size, const Color& color);

  bool empty() const { return mesh_.vertexCount() == 0; }
  bool drawnDiffers() const { return !hidden_.empty() || extra_.vertexCount() > 0; }
  Mesh Build() const;       // the merged mesh as it collides, bounds set
  Mesh BuildDrawn() const;  // as it is drawn: Build less the hidden faces, plus the drawn-only

 private:
  Mesh mesh_;
  Mesh scratch_;  // each shape is made here before it is appended: no allocation per shape
  std::vector<uint32_t> hidden_;  // ascending: mesh_'s vertices whose triangles are not drawn
  Mesh extra_;                    // triangles drawn only, not collided with
};

// A mesh ready to be shared by many pieces: one GPU mesh and one collision mesh for all.
struct SharedMesh {
  std::shared_ptr<Mesh> render;
  std::shared_ptr<const MeshCollider::Mesh> collision;
};
// Wraps a mesh for sharing (a tree or a horizon block placed many times).
SharedMesh Share(Mesh mesh);

// While one lives on a thread, the scenery built there is only to be looked at (the menu's
// pictures of the maps): its pieces get no collision copy and no collider. Nests.
class LooksOnly {
 public:
  LooksOnly();
  ~LooksOnly();
  LooksOnly(const LooksOnly&) = delete;
  LooksOnly& operator=(const LooksOnly&) = delete;
  static bool active();  // whether one lives on this thread
};

// While one lives on a thread, every piece AddPiece makes there is also listed in it, so the same
// scenery can be made again by adding the listed pieces (AddPieces) without building their
// meshes anew: a map reloaded shares the meshes (and so the GPU copies and collision trees) of the
// last build. Not nested.
class PieceLog {
 public:
  struct Piece {
    std::string name;
    SharedMesh mesh;
    Vec3 position;
    Vec3 eulerDegrees;
  };
  explicit PieceLog(std::vector<Piece>& into);
  ~PieceLog();
  PieceLog(const PieceLog&) = delete;
  PieceLog& operator=(const PieceLog&) = delete;
  static void Note(const std::string& name, const SharedMesh& mesh, const Vec3& position,
                   const Vec3& eulerDegrees);
};
// Adds the pieces listed by a PieceLog, in their order, exactly as they were first added.
void AddPieces(Scene& scene, GameObject& map, const std::vector<PieceLog::Piece>& pieces);

// A small fixed-seed generator, so a map comes out the same every time (never the game's Random).
struct Generator {
  uint32_t state;
  explicit Generator(uint32_t seed) : state(seed ? seed : 1u) {}
  uint32_t Next() {  // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Range(float a, float b) {
    return a + (b - a) * static_cast<float>(Next() >> 8) / 16777216.0f;
  }
  int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a + 1)); }
  bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
};

// A map's pads and start point: what the scenery must keep clear of.
struct Airspace {
  Vec3 start;
  std::vector<Vec3> pads;
  float column = 14.0f;        // radius of the empty column above each pad
  float corridor = 10.0f;      // half-width of the straight approach from the start to each pad
  float startRadius = 200.0f;  // round the start, nothing rises higher than startFloor below it
  float startFloor = 60.0f;
  // True when a box stands in a pad's column (higher than the pad), in a straight approach, or
  // too high near the start.
  bool Obstructs(const Bounds& box) const;
};

// A sunken patch of ground: the rectangle's floor lies at floorY, below the ground around it.
struct Hollow {
  float xMin, xMax, zMin, zMax, floorY;
};
using TileColor = std::function<Color(float x, float z)>;  // the colour of the tile centred there
// Flat ground tiles (tops only) of the given size over a rectangle at height y, each coloured by
// color, with the hollows cut out, floored and walled.
void Ground(Parts& parts, float xMin, float xMax, float zMin, float zMax, float tile, float y,
            const std::vector<Hollow>& hollows, const TileColor& color);

// Ground around the flight bounds out to reach past them, in four strips of tiles at height y,
// each strip one piece of map named horizon_ground_N (they lose their colliders at scene start).
void HorizonGround(Scene& scene, GameObject& map, const PadPositions::FlightBounds& bounds,
                   float reach, float tile, float y, const TileColor& color);

// The map's root object: named "map", tagged "map", at the origin.
GameObject* MakeMapRoot(Scene& scene);
// A direct child of map at position (world, as the map sits at the origin) turned by
// eulerDegrees, with a static MeshRenderer of mesh and a trigger MeshCollider of the same mesh.
GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, Mesh mesh,
                     const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f));
// The same with a shared mesh.
GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, const SharedMesh& mesh,
                     const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f));
// A piece whose mesh is in world coordinates: placed at the centre of the mesh's bounds (so the
// bounds test that removes far colliders sees where it really is). Null for an empty mesh.
GameObject* AddWorldPiece(Scene& scene, GameObject& map, std::string name, Mesh world);
// The same with parts drawn otherwise than they collide (Parts::Band): drawn as BuildDrawn,
// colliding exactly as the mesh of Build would.
GameObject* AddWorldPiece(Scene& scene, GameObject& map, std::string name, const Parts& world);
// A piece of parts at position, drawn and colliding as AddWorldPiece's.
GameObject* AddPiece(Scene& scene, GameObject& map, std::string name, const Parts& parts,
                     const Vec3& position);

}  // namespace SceneryKit
}  // namespace pp
