// Plain values the render system hands its backend: the frame's target, one camera's pass with
// its lighting, particle vertices, and what a frame cost.
#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

// What a camera does to its viewport before drawing.
enum class CameraClear : uint8_t {
  Sky,         // the sky gradient behind everything
  SolidColor,  // the camera's background colour
  DepthOnly,   // keeps what earlier cameras drew (an overlay camera)
};

// How a mesh draw blends.
enum class MeshPass : uint8_t {
  Opaque,       // lit, depth-written
  Transparent,  // lit, blended by alpha, no depth write; drawn back to front after opaque ones
  Shadow,       // unlit, blended, no depth write, pulled toward the camera; fog fades it away
};

// The window and the size the scene is drawn at. A different size is drawn offscreen and scaled
// to the window before the frame's first 2D pass, so the UI is always drawn at window size.
struct FrameTarget {
  int windowWidth = 0;
  int windowHeight = 0;
  int renderWidth = 0;
  int renderHeight = 0;
};

// The light, ambient, fog and sky a camera pass uses; colours are pre-multiplied by intensities.
struct Environment {
  Color ambientSky{0.45f, 0.48f, 0.55f, 1};
  Color ambientGround{0.30f, 0.28f, 0.26f, 1};
  Vec3 lightDirection{0, -1, 0};  // the way the light travels, unit length
  Color lightColor{0, 0, 0, 1};   // black: no directional light
  bool fog = false;
  Color fogColor{0.75f, 0.82f, 0.90f, 1};
  float fogStart = 50;
  float fogEnd = 300;
  Color skyTop{0.25f, 0.50f, 0.85f, 1};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
  float sunGlow = 0.0f;  // 0: no sun in the sky; 1: a bright disc and halo toward the light
};

// One camera's pass: where it draws on the target and how it sees the world.
struct CameraPass {
  Rect viewport{0, 0, 1, 1};  // fractions of the target, origin bottom-left, clamped to it
  CameraClear clear = CameraClear::Sky;
  Color background = Color::Black();
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0, 0, 0};
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the camera's axes in the world
  float tanHalfFovY = 0.577f;
  float aspect = 16.0f / 9.0f;
  Vec2 lensShift{0, 0};  // the projection's off-axis slide, in clip units (the sky follows it)
  Environment environment;
};

// A corner of a camera-facing particle quad, in world space.
struct ParticleVertex {
  Vec3 position;
  Vec2 uv;        // 0..1 across the quad; the shader makes a soft disc of it
  uint32_t rgba;  // packed as Color::ToRgba8
};

// What the last rendered frame drew.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;  // everything sent to the backend: meshes, sky, particles, 2D commands
  int staticBatchDraws = 0;
  int dynamicDraws = 0;  // dynamic meshes (and static ones not in a batch), after culling
  int culled = 0;        // dynamic meshes outside every camera's view
  int shadowDraws = 0;
  int particleQuads = 0;
  int canvases = 0;
  int commands2D = 0;
  int64_t triangles = 0;  // mesh triangles sent
};

}  // namespace pp
