// Meshes made in code: boxes, cylinders, cones, planes, heightmap terrain, and merged pieces.
// Every builder centres its shape on the origin (a heightmap: centred in x and z, heights as
// given) and returns a finished mesh with its bounds set. Bad sizes or counts are clamped to the
// nearest usable value with a message.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace pp {
namespace MeshBuilder {

// A flat-shaded box (each face its own normal) of the given full size.
Mesh Box(const Vec3& size, const Color& color);
// A cylinder along y with smooth sides and flat caps, height from -height/2 to +height/2.
Mesh Cylinder(float radius, float height, int segments, const Color& color);
// A cone along y: base disc at -height/2, apex at +height/2, smooth sides.
Mesh Cone(float radius, float height, int segments, const Color& color);
// A flat rectangle in the xz plane facing +y.
Mesh Plane(float width, float depth, const Color& color = Color::White());

// The same four into m, for appending at once: its arrays cleared first (their room kept, so a
// scratch mesh makes many without allocating) and its bounds not set.
void Box(Mesh& m, const Vec3& size, const Color& color);
void Cylinder(Mesh& m, float radius, float height, int segments, const Color& color);
void Cone(Mesh& m, float radius, float height, int segments, const Color& color);
void Plane(Mesh& m, float width, float depth, const Color& color = Color::White());

using HeightFunction = std::function<float(float x, float z)>;  // local x, z
using ColorFunction = std::function<Color(const Vec3& position, const Vec3& normal)>;

// Terrain of cellsX by cellsZ quads with smooth normals; colour from each vertex's place and slope.
Mesh Heightmap(float width, float depth, int cellsX, int cellsZ, const HeightFunction& height,
               const ColorFunction& color);
// The same from (cellsX + 1) * (cellsZ + 1) samples, x fastest; a wrong count gives a flat grid.
Mesh Heightmap(float width, float depth, int cellsX, int cellsZ, const std::vector<float>& samples,
               const ColorFunction& color);

struct Part {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.0f};
  Color tint = Color::White();  // multiplies the part's vertex colours
};
// One mesh of all parts, each moved by its transform (a map piece of many boxes).
Mesh Merge(const std::vector<Part>& parts);

}  // namespace MeshBuilder
}  // namespace pp
