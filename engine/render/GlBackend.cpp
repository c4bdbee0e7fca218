#include "engine/render/GlBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList2D.h"
#include "engine/render/Picture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace pp {

namespace {

// ---- Shaders: GLSL ES 3.00 only. ----

const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_tint;
uniform vec2 u_fog;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_unlit;
out vec4 v_color;
out float v_fog;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(u_normalMatrix * a_normal);
  vec4 base = a_color * u_tint;
  float diffuse = max(dot(n, -u_lightDir), 0.0);
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + u_lightColor * diffuse);
  v_color = vec4(mix(lit, base.rgb, u_unlit), base.a);
  gl_Position = u_viewProj * world;
  v_fog = (gl_Position.w - u_fog.x) * u_fog.y;  // w is the depth ahead: affine, so exact to interpolate
}
)";

const char* kMeshFs = R"(#version 300 es
precision highp float;
in vec4 v_color;
in float v_fog;
uniform vec3 u_fogColor;
uniform float u_fogFadesAlpha;
out vec4 o_color;
void main() {
  float f = clamp(v_fog, 0.0, 1.0);
  vec3 rgb = mix(v_color.rgb, u_fogColor, f * (1.0 - u_fogFadesAlpha));
  o_color = vec4(rgb, v_color.a * (1.0 - f * u_fogFadesAlpha));
}
)";

// The sky is a screen-filling grid whose corners work out their own colour from the direction
// they look in: the gradient and the sun's halo are smooth enough to interpolate, and a plain
// colour per pixel is what a software rasteriser fills fastest.
const char* kSkyVs = R"(#version 300 es
layout(location = 0) in vec2 a_position;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_forward;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
out vec3 v_color;
void main() {
  vec3 d = normalize(u_forward + u_right * a_position.x + u_up * a_position.y);
  vec3 c = mix(u_horizon, u_top, smoothstep(-0.03, 0.65, d.y));  // a soft haze band, no seam
  float s = max(dot(d, u_sunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
  c += u_sunColor * (s8 * 0.22 + s32 * s32 * 0.35);
  v_color = c;
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

const char* kParticleVs = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec2 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  v_uv = a_uv * 2.0 - 1.0;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
  v_fog = (gl_Position.w - u_fog.x) * u_fog.y;
}
)";

const char* kParticleFs = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
  float r2 = dot(v_uv, v_uv);
  float a = v_color.a * (1.0 - smoothstep(0.15, 1.0, r2));
  if (a < 0.004) discard;
  float f = clamp(v_fog, 0.0, 1.0);
  vec3 rgb = v_color.rgb * (1.04 - 0.12 * r2);
  o_color = vec4(mix(rgb, u_fogColor, f), a);
}
)";

const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_scale;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
}
)";

const char* kUiTexturedFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// Quads with no texture: the vertex colour alone. A software rasteriser fills these several times
// faster than it samples even a 1x1 white texture, and dimming shades cover the whole screen.
const char* kUiColorFs = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// R8 textures are swizzled to (1, 1, 1, r), so the distance is in alpha.
const char* kUiSdfFs = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  float d = texture(u_texture, v_uv).a;
  float w = max(fwidth(d) * 0.7, 0.004);
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// 20 bytes: the normal packed as three signed 10-bit fractions (GL_INT_2_10_10_10_REV), ample
// for lighting, where three floats would make every mesh buffer 40 % larger.
struct GpuVertex {
  float position[3];
  uint32_t normal;
  uint32_t rgba;
};

uint32_t PackNormal10(const Vec3& n) { return Mesh::PackNormal(n); }  // the one packing

struct GpuMesh {
  std::weak_ptr<Mesh> owner;  // expired: the mesh is gone and so can its buffers be
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

// What a texture holds in each block of 4x4 texels, found when it is uploaded: lets the 2D path
// draw a large quad over one plain colour without sampling (several times cheaper on a software
// rasteriser) and an opaque one without blending (which also lets the rasteriser drop whatever
// the quad hides in the screen tiles it covers).
struct TexelBlocks {
  static constexpr int kSize = 4;
  enum : uint8_t { kUniform = 1, kOpaque = 2 };
  int columns = 0, rows = 0;
  std::vector<uint8_t> flags;    // per block
  std::vector<uint32_t> colour;  // per block: its texels' one colour, where kUniform

  void Scan(const uint8_t* rgba, int width, int height);
  // The flags all blocks under the texel rectangle share, and their one colour if kUniform.
  uint8_t Query(int x0, int y0, int x1, int y1, uint32_t& one) const;
};

void TexelBlocks::Scan(const uint8_t* rgba, int width, int height) {
  columns = (width + kSize - 1) / kSize;
  rows = (height + kSize - 1) / kSize;
  flags.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  colour.assign(flags.size(), 0);
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      uint32_t first;
      std::memcpy(&first, rgba + (static_cast<size_t>(by * kSize) * static_cast<size_t>(width) +
                                  static_cast<size_t>(bx * kSize)) * 4, 4);
      bool uniform = true, opaque = true;
      for (int y = by * kSize; y < std::min(by * kSize + kSize, height); ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = bx * kSize; x < std::min(bx * kSize + kSize, width); ++x) {
          uint32_t texel;
          std::memcpy(&texel, row + static_cast<size_t>(x) * 4, 4);
          uniform = uniform && texel == first;
          opaque = opaque && row[static_cast<size_t>(x) * 4 + 3] == 255;
        }
      }
      const size_t i = static_cast<size_t>(by) * static_cast<size_t>(columns) + static_cast<size_t>(bx);
      flags[i] = static_cast<uint8_t>((uniform ? kUniform : 0) | (opaque ? kOpaque : 0));
      colour[i] = first;
    }
  }
}

uint8_t TexelBlocks::Query(int x0, int y0, int x1, int y1, uint32_t& one) const {
  if (flags.empty()) return 0;
  const int bx0 = std::max(x0 / kSize, 0), bx1 = std::min(x1 / kSize, columns - 1);
  const int by0 = std::max(y0 / kSize, 0), by1 = std::min(y1 / kSize, rows - 1);
  uint8_t shared = kUniform | kOpaque;
  one = colour[static_cast<size_t>(by0) * static_cast<size_t>(columns) + static_cast<size_t>(bx0)];
  for (int by = by0; by <= by1 && shared; ++by) {
    for (int bx = bx0; bx <= bx1; ++bx) {
      const size_t i = static_cast<size_t>(by) * static_cast<size_t>(columns) + static_cast<size_t>(bx);
      shared &= flags[i];
      if (colour[i] != one) shared &= static_cast<uint8_t>(~kUniform);
    }
  }
  return shared;
}

struct GpuTexture {
  const Texture* owner = nullptr;  // only compared, never read: tells our handles from stale ones
  int width = 0, height = 0;
  Texture::Format format = Texture::Format::Rgba8;
  TexelBlocks blocks;  // RGBA8 only
};

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char log[2048] = {0};
  glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
  error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  glDeleteShader(s);
  return 0;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok) return p;
  char log[2048] = {0};
  glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
  error = std::string("link: ") + log;
  glDeleteProgram(p);
  return 0;
}

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// How the 2D path draws one quad of a textured command.
enum QuadWay : uint8_t {
  kSampledBlended,  // the texture sampled, blended: the general case
  kSampledOpaque,   // every texel under it opaque and so is its colour: no blending
  kPlainBlended,    // one texel colour under it all: drawn as that colour, blended
  kPlainOpaque,     // the same, opaque
  kInvisible,       // nothing of it shows
};

uint32_t MultiplyRgba8(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t x = (a >> shift) & 0xFFu, y = (b >> shift) & 0xFFu;
    out |= ((x * y + 127u) / 255u) << shift;
  }
  return out;
}

// Large quads only: a small one gains little, and each change of way is another draw call.
QuadWay ChooseWay(const TexelBlocks& blocks, int width, int height, Vertex2D* v) {
  Vec2 lo = v[0].position, hi = lo, uvLo = v[0].uv, uvHi = uvLo;
  for (int k = 1; k < 4; ++k) {
    lo = glm::min(lo, v[k].position);
    hi = glm::max(hi, v[k].position);
    uvLo = glm::min(uvLo, v[k].uv);
    uvHi = glm::max(uvHi, v[k].uv);
  }
  if ((hi.x - lo.x) * (hi.y - lo.y) < 1024.0f) return kSampledBlended;
  // Every texel a bilinear sample anywhere on the quad can touch (rows run as v does).
  auto texel = [](float t, int size, float shift) {
    return std::clamp(static_cast<int>(std::floor(t * static_cast<float>(size) + shift)), 0,
                      size - 1);
  };
  uint32_t one = 0;
  const uint8_t shared = blocks.Query(texel(uvLo.x, width, -0.5f), texel(uvLo.y, height, -0.5f),
                                      texel(uvHi.x, width, 0.5f), texel(uvHi.y, height, 0.5f), one);
  bool opaqueColour = true;
  for (int k = 0; k < 4; ++k) opaqueColour = opaqueColour && (v[k].rgba >> 24) == 0xFFu;
  if (shared & TexelBlocks::kUniform) {
    bool clear = true, opaque = true;
    for (int k = 0; k < 4; ++k) {
      v[k].rgba = MultiplyRgba8(v[k].rgba, one);
      clear = clear && (v[k].rgba >> 24) == 0;
      opaque = opaque && (v[k].rgba >> 24) == 0xFFu;
    }
    return clear ? kInvisible : (opaque ? kPlainOpaque : kPlainBlended);
  }
  return (shared & TexelBlocks::kOpaque) && opaqueColour ? kSampledOpaque : kSampledBlended;
}

// True when every vertex the command draws is fully opaque.
bool Opaque(const DrawList2D& list, const DrawCommand2D& c) {
  for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k) {
    const uint32_t v = list.indices[k];
    if (v >= list.vertices.size() || (list.vertices[v].rgba >> 24) != 0xFFu) return false;
  }
  return true;
}

// Whether the six indices at q are AddQuad's two triangles over vertices b..b+3 (of `vertices`).
bool IsQuad(const uint32_t* q, size_t vertices) {
  const uint32_t b = q[0];
  return b + 3 < vertices && q[1] == b + 1 && q[2] == b + 2 && q[3] == b && q[4] == b + 2 &&
         q[5] == b + 3;
}

// Whether the quad of these four corners is a rectangle over the whole w x h screen.
bool CoversScreen(const Vertex2D* v, float w, float h) {
  Vec2 lo = v[0].position, hi = lo;
  for (int k = 1; k < 4; ++k) {
    lo = glm::min(lo, v[k].position);
    hi = glm::max(hi, v[k].position);
  }
  if (lo.x > 0.0f || lo.y > 0.0f || hi.x < w || hi.y < h) return false;
  for (int k = 0; k < 4; ++k) {  // every corner on the box's corners: no slanted or bent quad
    const Vec2 p = v[k].position;
    if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
  }
  return true;
}

}  // namespace

struct GlBackend::Impl {
  struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, model, normalMatrix, tint, lightDir, lightColor, ambientSky, ambientGround,
        unlit, fogColor, fog, fogFadesAlpha;
  } mesh;
  struct SkyProgram {
    GLuint id = 0;
    GLint right, up, forward, top, horizon, sunDir, sunColor;
  } sky;
  struct ParticleProgram {
    GLuint id = 0;
    GLint viewProj, fogColor, fog;
  } particle;
  struct UiProgram {
    GLuint id = 0;
    GLint scale, texture;
  } uiTextured, uiSdf, uiColor;

  GLuint skyVao = 0, skyVbo = 0, skyIbo = 0;
  std::vector<Vec2> skyCorners;     // the grid's corners, clip space
  std::vector<uint8_t> skyLit;      // per corner: not the plain horizon colour
  std::vector<uint16_t> skyCells;   // the cells of this camera's sky, two triangles each
  struct SkyView {                  // this camera's: what DrawSky needs to leave cells out
    Vec3 right, up, forward, sunDir;
    bool sun = false;   // a halo is drawn toward the light
    bool flat = false;  // one colour throughout: the clear colour is the whole sky
  } skyView;
  GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
  size_t particleVboBytes = 0, particleQuadCapacity = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  size_t uiVboBytes = 0, uiIboBytes = 0;
  GLuint whiteTexture = 0;

  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboWidth = 0, fboHeight = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<GLuint, GpuTexture> textures;
  std::unordered_map<GLuint, std::weak_ptr<const void>> textureLives;  // of each texture's owner
  std::vector<GpuVertex> uploadScratch;
  std::vector<Vertex2D> uiScratch;  // the 2D list's vertices, plain-colour quads recoloured
  std::vector<uint8_t> uiQuadWay;   // per quad of the list: how it is drawn (a QuadWay)
  uint32_t uiCoveredIndices = 0;    // of the last list: those under its last full-screen cover
  std::vector<uint8_t> rowScratch;

  // Pictures (texts drawn once) share one R8 texture, drawn into through a framebuffer of its own
  // with buffers of their own (the frame's 2D list stays in the UI buffers): shown from one
  // texture, neighbouring texts are one draw. Places are rows of rectangles with gaps left by
  // pictures gone or resized; when none fits the texture grows, and at its largest it is emptied
  // and the pictures still shown are drawn again.
  struct PictureSlot {
    std::weak_ptr<const void> life;  // the picture's: expired, the place is free
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t shelf = 0;
  };
  struct PictureShelf {
    int y = 0, height = 0, used = 0;  // columns taken from the left
    std::vector<std::pair<int, int>> gaps;  // free column runs (x, width) left of `used`
  };
  GLuint pictureAtlas = 0, pictureFbo = 0, pictureVao = 0, pictureVbo = 0, pictureIbo = 0;
  int pictureAtlasHeight = 0;
  int pictureTop = 0;  // first row above the last shelf
  std::vector<PictureShelf> pictureShelves;
  std::unordered_map<uint32_t, PictureSlot> pictureSlots;  // by Picture2D::gpuHandle
  uint32_t nextPictureSlot = 1;
  size_t pictureVboBytes = 0, pictureIboBytes = 0;
  uint64_t picturesDrawn = 0;
  bool pictureAtlasFullTold = false;

  FrameTarget target;
  bool offscreen = false;    // this frame's 3D is drawn at another size than the window's
  bool inOffscreen = false;  // drawing into the offscreen target now (until Resolve)
  int64_t frames = 0;
  int64_t sweptFrame = -1;  // the frame meshes that went were last let go in
  int errorReports = 0;
  GLsync lastFrameDone = nullptr;  // the previous frame's end, waited for at the end of this one

  // State already set, so repeated draws skip redundant GL calls.
  GLuint currentProgram = 0;
  int blend = -1, depthWrite = -1, cull = -1, frontCw = -1, offset = -1, depthTest = -1;
  GLuint currentTexture = 0;

  bool Init(std::string& error);
  void BuildSkyGrid();
  // A vertex array of 2D vertices over a new vertex and index buffer; left bound.
  static void MakeVertex2DArray(GLuint& vao, GLuint& vbo, GLuint& ibo);
  void ChooseSkyCells();  // the cells above the horizon or in the sun's halo, into skyCells
  void Destroy();

  void UseProgram(GLuint p) {
    if (p != currentProgram) glUseProgram(p);
    currentProgram = p;
  }
  void SetBlend(bool on) {
    if (blend == int(on)) return;
    blend = on;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  }
  void SetDepthWrite(bool on) {
    if (depthWrite == int(on)) return;
    depthWrite = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void SetDepthTest(bool on) {
    if (depthTest == int(on)) return;
    depthTest = on;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  void SetCull(bool on) {
    if (cull == int(on)) return;
    cull = on;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  }
  void SetFrontCw(bool cw) {
    if (frontCw == int(cw)) return;
    frontCw = cw;
    glFrontFace(cw ? GL_CW : GL_CCW);
  }
  void SetOffset(bool on) {
    if (offset == int(on)) return;
    offset = on;
    on ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
  }
  void BindTexture(GLuint t) {
    if (t == currentTexture) return;
    glBindTexture(GL_TEXTURE_2D, t);
    currentTexture = t;
  }
  void ResetStateCache() {
    currentProgram = 0;
    blend = depthWrite = cull = frontCw = offset = depthTest = -1;
    currentTexture = 0;
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  GpuMesh* Prepare(const std::shared_ptr<Mesh>& mesh);
  GLuint Prepare(const Texture* texture);
  void EnsureFramebuffer(int width, int height);
  void Resolve();  // the offscreen picture scaled onto the window; later draws go to the window
  int CurrentWidth() const { return inOffscreen ? target.renderWidth : target.windowWidth; }
  int CurrentHeight() const { return inOffscreen ? target.renderHeight : target.windowHeight; }
  void SweepMeshes();
  // Draws the picture into its place if this backend does not hold its latest version. False
  // when it has no place: the atlas was emptied for it (every picture is drawn again) or, at
  // its largest, it cannot take it. It leaves the window's framebuffer bound.
  bool DrawPicture(Picture2D& picture, uint64_t backend);
  const PictureSlot* PictureSlotOf(const Picture2D& picture, uint64_t backend) const;
  bool PlacePicture(int w, int h, PictureSlot& slot);
  void FreePictureSlot(const PictureSlot& slot);
  bool GrowPictureAtlas();
  void DestroyPictures();
};

bool GlBackend::Impl::Init(std::string& error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error = "no current GL context";
    return false;
  }
  int major = 0;
  if (std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
    error = std::string("needs OpenGL ES 3.0 or later, the context is \"") + version + "\"";
    return false;
  }

  if (!(mesh.id = Link(kMeshVs, kMeshFs, error))) return false;
  mesh.viewProj = glGetUniformLocation(mesh.id, "u_viewProj");
  mesh.model = glGetUniformLocation(mesh.id, "u_model");
  mesh.normalMatrix = glGetUniformLocation(mesh.id, "u_normalMatrix");
  mesh.tint = glGetUniformLocation(mesh.id, "u_tint");
  mesh.lightDir = glGetUniformLocation(mesh.id, "u_lightDir");
  mesh.lightColor = glGetUniformLocation(mesh.id, "u_lightColor");
  mesh.ambientSky = glGetUniformLocation(mesh.id, "u_ambientSky");
  mesh.ambientGround = glGetUniformLocation(mesh.id, "u_ambientGround");
  mesh.unlit = glGetUniformLocation(mesh.id, "u_unlit");
  mesh.fogColor = glGetUniformLocation(mesh.id, "u_fogColor");
  mesh.fog = glGetUniformLocation(mesh.id, "u_fog");
  mesh.fogFadesAlpha = glGetUniformLocation(mesh.id, "u_fogFadesAlpha");

  if (!(sky.id = Link(kSkyVs, kSkyFs, error))) return false;
  sky.right = glGetUniformLocation(sky.id, "u_right");
  sky.up = glGetUniformLocation(sky.id, "u_up");
  sky.forward = glGetUniformLocation(sky.id, "u_forward");
  sky.top = glGetUniformLocation(sky.id, "u_top");
  sky.horizon = glGetUniformLocation(sky.id, "u_horizon");
  sky.sunDir = glGetUniformLocation(sky.id, "u_sunDir");
  sky.sunColor = glGetUniformLocation(sky.id, "u_sunColor");

  if (!(particle.id = Link(kParticleVs, kParticleFs, error))) return false;
  particle.viewProj = glGetUniformLocation(particle.id, "u_viewProj");
  particle.fogColor = glGetUniformLocation(particle.id, "u_fogColor");
  particle.fog = glGetUniformLocation(particle.id, "u_fog");

  for (auto* ui : {&uiTextured, &uiSdf, &uiColor}) {
    const char* fs = ui == &uiTextured ? kUiTexturedFs : (ui == &uiSdf ? kUiSdfFs : kUiColorFs);
    if (!(ui->id = Link(kUiVs, fs, error))) return false;
    ui->scale = glGetUniformLocation(ui->id, "u_scale");
    ui->texture = glGetUniformLocation(ui->id, "u_texture");
    glUseProgram(ui->id);
    glUniform1i(ui->texture, 0);
  }
  glUseProgram(0);

  BuildSkyGrid();

  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &particleVbo);
  glGenBuffers(1, &particleIbo);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, rgba)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);

  MakeVertex2DArray(uiVao, uiVbo, uiIbo);
  glBindVertexArray(0);

  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  glPolygonOffset(-1.0f, -2.0f);
  glDepthFunc(GL_LEQUAL);  // the sky is drawn at the far plane, after everything else
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);

  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "GL error 0x%04x while setting up", e);
    error = buf;
    return false;
  }
  return true;
}

void GlBackend::Impl::MakeVertex2DArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, rgba)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

void GlBackend::Impl::BuildSkyGrid() {
  constexpr int kColumns = 32, kRows = 18;  // cells of 40 pixels at 1280x720
  std::vector<float> corners;
  std::vector<uint16_t> indices;
  for (int j = 0; j <= kRows; ++j) {
    for (int i = 0; i <= kColumns; ++i) {
      corners.push_back(-1.0f + 2.0f * static_cast<float>(i) / kColumns);
      corners.push_back(-1.0f + 2.0f * static_cast<float>(j) / kRows);
      skyCorners.emplace_back(corners[corners.size() - 2], corners.back());
    }
  }
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      const auto a = static_cast<uint16_t>(j * (kColumns + 1) + i);
      const auto d = static_cast<uint16_t>(a + kColumns + 1);
      indices.insert(indices.end(), {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(d + 1),
                                     a, static_cast<uint16_t>(d + 1), d});
    }
  }
  glGenVertexArrays(1, &skyVao);
  glGenBuffers(1, &skyVbo);
  glGenBuffers(1, &skyIbo);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_DYNAMIC_DRAW);  // refilled with the cells each camera needs
  glBindVertexArray(0);
  skyCells.reserve(indices.size());
}

// Below the horizon the sky is the horizon colour, which the camera's clear has laid already:
// only cells reaching above it (or into a visible sun halo) are drawn. A view looking down on a
// map then shades no sky pixel at all, where it used to depth-test the whole screen.
void GlBackend::Impl::ChooseSkyCells() {
  skyCells.clear();
  const SkyView& v = skyView;
  if (v.flat) return;
  constexpr int kColumns = 32, kRows = 18;  // as BuildSkyGrid made it
  // Per corner: whether the gradient or the halo leaves the horizon colour there. The gradient
  // starts at an elevation sine of -0.03 and the halo's s^8 term is below a thousandth at 0.45;
  // both are tested with a margin, as a cell's inside can reach a little past its corners.
  std::vector<uint8_t>& lit = skyLit;
  lit.assign(skyCorners.size(), 0);
  for (size_t k = 0; k < skyCorners.size(); ++k) {
    const Vec3 d = v.forward + v.right * skyCorners[k].x + v.up * skyCorners[k].y;
    const float len = glm::length(d);
    lit[k] = d.y >= -0.04f * len || (v.sun && glm::dot(d, v.sunDir) >= 0.4f * len);
  }
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      const auto a = static_cast<uint16_t>(j * (kColumns + 1) + i);
      const auto d = static_cast<uint16_t>(a + kColumns + 1);
      if (!(lit[a] | lit[a + 1] | lit[d] | lit[d + 1])) continue;
      skyCells.insert(skyCells.end(), {a, static_cast<uint16_t>(a + 1),
                                       static_cast<uint16_t>(d + 1), a,
                                       static_cast<uint16_t>(d + 1), d});
    }
  }
}

void GlBackend::Impl::Destroy() {
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes.clear();
  for (auto& [handle, t] : textures) glDeleteTextures(1, &handle);
  textures.clear();
  for (GLuint p : {mesh.id, sky.id, particle.id, uiTextured.id, uiSdf.id, uiColor.id}) {
    if (p) glDeleteProgram(p);
  }
  const GLuint vaos[] = {skyVao, particleVao, uiVao};
  glDeleteVertexArrays(3, vaos);
  const GLuint buffers[] = {skyVbo, skyIbo, particleVbo, particleIbo, uiVbo, uiIbo};
  glDeleteBuffers(6, buffers);
  if (whiteTexture) glDeleteTextures(1, &whiteTexture);
  DestroyPictures();
  if (lastFrameDone) glDeleteSync(lastFrameDone);
  if (fbo) glDeleteFramebuffers(1, &fbo);
  const GLuint rbs[] = {fboColor, fboDepth};
  glDeleteRenderbuffers(2, rbs);
}

GpuMesh* GlBackend::Impl::Prepare(const std::shared_ptr<Mesh>& m) {
  auto it = meshes.find(m.get());
  if (it == meshes.end() && sweptFrame != frames) {  // new meshes (a new scene): the gone go first,
    sweptFrame = frames;                              // so both scenes' buffers are never held
    SweepMeshes();
    it = meshes.find(m.get());
  }
  if (it != meshes.end() && it->second.owner.expired()) {  // the address was reused by a new mesh
    it->second.version = 0;
    it->second.owner = m;
  }
  if (it == meshes.end()) {
    GpuMesh g;
    g.owner = m;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, rgba)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBindVertexArray(0);
    it = meshes.emplace(m.get(), g).first;
  }
  GpuMesh& g = it->second;
  if (g.version == m->version()) return &g;

  g.version = m->version();
  g.indexCount = 0;
  if (m->released()) {  // freed after another backend's upload: nothing left to send
    std::fprintf(stderr, "GlBackend: a mesh freed after its upload cannot be uploaded again\n");
    return &g;
  }
  std::string why;
  if (!m->Validate(&why)) {
    std::fprintf(stderr, "GlBackend: a mesh of %zu vertices is not drawn: %s\n", m->vertexCount(),
                 why.c_str());
    return &g;
  }
  uploadScratch.resize(m->vertexCount());
  for (size_t i = 0; i < m->vertexCount(); ++i) {
    GpuVertex& v = uploadScratch[i];
    std::memcpy(v.position, &m->positions[i], sizeof(v.position));
    v.normal = m->packedNormals.empty() ? PackNormal10(m->normals[i]) : m->packedNormals[i];
    v.rgba = m->colors[i];
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch.size() * sizeof(GpuVertex)),
               uploadScratch.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);  // VAO 0 bound: this binding is not the VAO's
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)), m->indices.data(),
               GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(m->indices.size());
  if (m->drawOnly) m->ReleaseArrays();  // the buffers hold it now
  if (uploadScratch.capacity() > (1u << 16)) {  // a big static batch leaves no big scratch behind
    uploadScratch.clear();
    uploadScratch.shrink_to_fit();
  }
  return &g;
}

GLuint GlBackend::Impl::Prepare(const Texture* tex) {
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return whiteTexture;
  auto* t = const_cast<Texture*>(tex);  // the backend's bookkeeping fields live on the texture
  auto it = textures.find(t->gpuHandle);
  const bool ours = t->gpuHandle != 0 && it != textures.end() && it->second.owner == tex;
  if (ours && t->gpuVersion == t->version()) return t->gpuHandle;
  if (tex->released()) {  // freed after another backend's upload: nothing left to send
    static bool told = false;  // once, not every frame it is drawn
    if (!told) std::fprintf(stderr, "GlBackend: a texture freed after its upload is drawn white\n");
    told = true;
    return whiteTexture;
  }

  const bool r8 = tex->format() == Texture::Format::R8;
  GLuint handle = ours ? t->gpuHandle : 0;
  if (!ours) {
    for (auto life = textureLives.begin(); life != textureLives.end();) {  // owners gone since
      if (!life->second.expired()) {
        ++life;
        continue;
      }
      const GLuint dead = life->first;
      glDeleteTextures(1, &dead);
      textures.erase(dead);
      if (currentTexture == dead) currentTexture = 0;  // GL unbinds a deleted texture
      life = textureLives.erase(life);
    }
    glGenTextures(1, &handle);
    it = textures.emplace(handle, GpuTexture{tex, 0, 0, tex->format(), {}}).first;
  }
  BindTexture(handle);
  const GLint filter = tex->linearFilter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (r8) {  // one channel reads as white with that much alpha: masks tint, distances sit in alpha
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  GpuTexture& g = it->second;
  const GLenum format = r8 ? GL_RED : GL_RGBA;
  if (!r8 && tex->pixels()) g.blocks.Scan(tex->pixels(), tex->width(), tex->height());  // before any is freed
  if (g.width == tex->width() && g.height == tex->height() && g.format == tex->format()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width(), tex->height(), format, GL_UNSIGNED_BYTE,
                    tex->pixels());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0, format,
                 GL_UNSIGNED_BYTE, tex->pixels());
    g.width = tex->width();
    g.height = tex->height();
    g.format = tex->format();
  }
  t->gpuHandle = handle;
  t->gpuVersion = t->version();
  textureLives[handle] = tex->lifetime();  // again at each upload: a texture moved into place
  if (tex->drawOnly) t->ReleasePixels();  // the GPU texture holds it now
  return handle;
}

void GlBackend::Impl::EnsureFramebuffer(int width, int height) {
  if (fbo && fboWidth == width && fboHeight == height) return;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &fboColor);
    glGenRenderbuffers(1, &fboDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "GlBackend: a %dx%d render target is incomplete (0x%04x)\n", width, height,
                 status);
  }
  fboWidth = width;
  fboHeight = height;
}

namespace {

constexpr int kPictureAtlasWidth = 2048;  // the largest side every GL ES 3.0 device takes
constexpr int kPictureAtlasStart = 256;   // rows; doubles up to the width as texts need
constexpr int kPictureGap = 1;            // empty texels right of and above every picture

}  // namespace

const GlBackend::Impl::PictureSlot* GlBackend::Impl::PictureSlotOf(const Picture2D& p,
                                                                   uint64_t backend) const {
  if (p.gpuBackend != backend || p.gpuHandle == 0) return nullptr;
  const auto it = pictureSlots.find(p.gpuHandle);
  return it == pictureSlots.end() ? nullptr : &it->second;
}

bool GlBackend::Impl::PlacePicture(int w, int h, PictureSlot& slot) {
  // Even places: the picture's pixels fall into the same 2x2 groups as on the screen (where its
  // corner is even too), so the glyph edges' smoothing, made from a group's differences, matches.
  const int cw = (w + kPictureGap + 1) & ~1, ch = (h + kPictureGap + 1) & ~1;
  // A row at most a third taller than the picture, its gaps first, then its free end.
  PictureShelf* best = nullptr;
  size_t bestGap = 0;
  bool inGap = false;
  for (PictureShelf& s : pictureShelves) {
    if (s.height < ch || s.height * 3 > ch * 4) continue;
    if (best && s.height >= best->height) continue;
    for (size_t g = 0; g < s.gaps.size(); ++g) {
      if (s.gaps[g].second >= cw) {
        best = &s;
        bestGap = g;
        inGap = true;
        break;
      }
    }
    if (best == &s) continue;
    if (s.used + cw <= kPictureAtlasWidth) {
      best = &s;
      inGap = false;
    }
  }
  if (!best) {
    if (pictureTop + ch > pictureAtlasHeight || cw > kPictureAtlasWidth) return false;
    pictureShelves.push_back({pictureTop, ch, 0, {}});
    pictureTop += ch;
    best = &pictureShelves.back();
    inGap = false;
  }
  slot.y = best->y;
  slot.width = w;
  slot.height = h;
  slot.shelf = static_cast<uint32_t>(best - pictureShelves.data());
  if (inGap) {
    auto& gap = best->gaps[bestGap];
    slot.x = gap.first;
    gap.first += cw;
    gap.second -= cw;
    if (gap.second == 0) best->gaps.erase(best->gaps.begin() + static_cast<long>(bestGap));
  } else {
    slot.x = best->used;
    best->used += cw;
  }
  return true;
}

void GlBackend::Impl::FreePictureSlot(const PictureSlot& slot) {
  PictureShelf& s = pictureShelves[slot.shelf];
  const int cw = (slot.width + kPictureGap + 1) & ~1;  // as PlacePicture took it
  if (slot.x + cw == s.used) {
    s.used = slot.x;
  } else {
    s.gaps.emplace_back(slot.x, cw);
  }
  // Runs that touch become one, and one that reaches the free end gives it back.
  std::sort(s.gaps.begin(), s.gaps.end());
  size_t out = 0;
  for (size_t i = 0; i < s.gaps.size(); ++i) {
    if (out > 0 && s.gaps[out - 1].first + s.gaps[out - 1].second == s.gaps[i].first) {
      s.gaps[out - 1].second += s.gaps[i].second;
    } else {
      s.gaps[out++] = s.gaps[i];
    }
  }
  s.gaps.resize(out);
  while (!s.gaps.empty() && s.gaps.back().first + s.gaps.back().second == s.used) {
    s.used = s.gaps.back().first;
    s.gaps.pop_back();
  }
}

bool GlBackend::Impl::GrowPictureAtlas() {
  const int oldHeight = pictureAtlasHeight;
  const int height = oldHeight == 0 ? kPictureAtlasStart : oldHeight * 2;
  if (height > kPictureAtlasWidth) return false;
  GLuint bigger = 0;
  glGenTextures(1, &bigger);
  BindTexture(bigger);
  // Shown texel for pixel; its one channel reads as white with that much alpha, as R8 does.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPictureAtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE,
               nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo);
  if (pictureAtlas) {  // the pictures keep their places: the old rows copied in
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureAtlas, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kPictureAtlasWidth, oldHeight);
    if (currentTexture == pictureAtlas) currentTexture = 0;
    glDeleteTextures(1, &pictureAtlas);
  }
  pictureAtlas = bigger;
  pictureAtlasHeight = height;
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureAtlas, 0);
  const GLfloat transparent[4] = {0, 0, 0, 0};
  glScissor(0, oldHeight, kPictureAtlasWidth, height - oldHeight);
  glClearBufferfv(GL_COLOR, 0, transparent);
  return true;
}

bool GlBackend::Impl::DrawPicture(Picture2D& p, uint64_t backend) {
  const PictureSlot* held = PictureSlotOf(p, backend);
  if (held && p.gpuVersion == p.version()) return true;
  const int w = p.width(), h = p.height();
  if (w <= 0 || h <= 0) return false;
  if (!pictureFbo) {
    glGenFramebuffers(1, &pictureFbo);
    MakeVertex2DArray(pictureVao, pictureVbo, pictureIbo);
  }
  glEnable(GL_SCISSOR_TEST);  // the clear and the drawing stay inside the picture's place
  PictureSlot slot;
  const bool keep = held && held->width == w && held->height == h;
  if (keep) {
    slot = *held;
  } else {
    if (held) {
      FreePictureSlot(*held);
      pictureSlots.erase(p.gpuHandle);
    }
    bool placed = pictureAtlas && PlacePicture(w, h, slot);
    if (!placed) {  // places of pictures gone since are free again
      for (auto it = pictureSlots.begin(); it != pictureSlots.end();) {
        if (it->second.life.expired()) {
          FreePictureSlot(it->second);
          it = pictureSlots.erase(it);
        } else {
          ++it;
        }
      }
      placed = pictureAtlas && PlacePicture(w, h, slot);
    }
    while (!placed && GrowPictureAtlas()) placed = PlacePicture(w, h, slot);
    if (!placed) {
      // At its largest and full: emptied, and what is shown now is drawn again.
      const bool empty = pictureSlots.empty();
      pictureSlots.clear();
      pictureShelves.clear();
      pictureTop = 0;
      p.gpuHandle = 0;
      if (empty && !pictureAtlasFullTold) {
        std::fprintf(stderr, "GlBackend: a %dx%d text picture does not fit its atlas\n", w, h);
        pictureAtlasFullTold = true;
      }
      glDisable(GL_SCISSOR_TEST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    slot.life = p.lifetime();
    p.gpuHandle = nextPictureSlot++;
    pictureSlots.emplace(p.gpuHandle, slot);
  }
  BindTexture(0);  // never sampled while drawn into
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureAtlas, 0);
  glViewport(slot.x, slot.y, w, h);
  glScissor(slot.x, slot.y, w, h);
  const GLfloat transparent[4] = {0, 0, 0, 0};
  glClearBufferfv(GL_COLOR, 0, transparent);
  // Drawn in white with the 2D pass's blending, the red channel gathers coverage as alpha
  // would: a + (1 - a) * below, so overlapping glyphs come out as they did drawn one by one.
  const DrawList2D& list = p.content();
  if (!list.indices.empty() && !list.vertices.empty()) {
    glBindVertexArray(pictureVao);
    const size_t vbytes = list.vertices.size() * sizeof(Vertex2D);
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, pictureVbo);
    if (vbytes > pictureVboBytes) {
      pictureVboBytes = std::max(vbytes, pictureVboBytes * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pictureVboBytes), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    if (ibytes > pictureIboBytes) {
      pictureIboBytes = std::max(ibytes, pictureIboBytes * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pictureIboBytes), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                    list.indices.data());
    for (auto* ui : {&uiTextured, &uiSdf, &uiColor}) {
      UseProgram(ui->id);
      glUniform2f(ui->scale, 2.0f / static_cast<float>(w), 2.0f / static_cast<float>(h));
    }
    SetBlend(true);
    for (const DrawCommand2D& c : list.commands) {
      if (c.indexCount == 0 || c.fill == Fill2D::Picture ||
          static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) {
        continue;
      }
      const bool sdf = c.fill == Fill2D::Sdf;
      if (sdf && !c.texture) continue;
      UseProgram(sdf ? uiSdf.id : (c.texture ? uiTextured.id : uiColor.id));
      if (c.texture) BindTexture(Prepare(c.texture));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) *
                                                   sizeof(uint32_t)));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  p.gpuVersion = p.version();
  p.gpuBackend = backend;
  ++picturesDrawn;
  return true;
}

void GlBackend::Impl::DestroyPictures() {
  if (pictureAtlas) glDeleteTextures(1, &pictureAtlas);
  if (pictureFbo) glDeleteFramebuffers(1, &pictureFbo);
  if (pictureVao) glDeleteVertexArrays(1, &pictureVao);
  const GLuint buffers[] = {pictureVbo, pictureIbo};
  if (pictureVbo) glDeleteBuffers(2, buffers);
  pictureAtlas = pictureFbo = pictureVao = pictureVbo = pictureIbo = 0;
  pictureSlots.clear();
  pictureShelves.clear();
}

void GlBackend::Impl::Resolve() {
  if (!inOffscreen) return;
  inOffscreen = false;
  glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor too
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, target.renderWidth, target.renderHeight, 0, 0, target.windowWidth,
                    target.windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::Impl::SweepMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    it = meshes.erase(it);
  }
}

// ---- GlBackend ----

std::unique_ptr<GlBackend> GlBackend::Create() {
  auto impl = std::make_unique<Impl>();
  std::string error;
  if (!impl->Init(error)) {
    std::fprintf(stderr, "GlBackend: cannot start: %s\n", error.c_str());
    if (glGetString(GL_VERSION)) impl->Destroy();
    return nullptr;
  }
  return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl)));
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlBackend::~GlBackend() { impl_->Destroy(); }

void GlBackend::Finish() { glFinish(); }

uint32_t GlBackend::hidden2DIndices() const { return impl_->uiCoveredIndices; }
uint64_t GlBackend::picturesDrawn() const { return impl_->picturesDrawn; }
int GlBackend::pictureCount() const { return static_cast<int>(impl_->pictureSlots.size()); }

int GlBackend::uploadedMeshCount() const { return static_cast<int>(impl_->meshes.size()); }

void GlBackend::BeginFrame(const FrameTarget& target) {
  Impl& g = *impl_;
  g.target = target;
  g.target.windowWidth = std::max(target.windowWidth, 1);
  g.target.windowHeight = std::max(target.windowHeight, 1);
  g.target.renderWidth = target.renderWidth > 0 ? target.renderWidth : g.target.windowWidth;
  g.target.renderHeight = target.renderHeight > 0 ? target.renderHeight : g.target.windowHeight;
  g.offscreen = g.target.renderWidth != g.target.windowWidth ||
                g.target.renderHeight != g.target.windowHeight;
  if (++g.frames % 240 == 0) g.SweepMeshes();  // buffers of meshes that went, every few seconds

  g.ResetStateCache();
  if (g.offscreen) {
    g.EnsureFramebuffer(g.target.renderWidth, g.target.renderHeight);
  }
  g.inOffscreen = g.offscreen;
  glBindFramebuffer(GL_FRAMEBUFFER, g.offscreen ? g.fbo : 0);
  glViewport(0, 0, g.target.renderWidth, g.target.renderHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  g.SetDepthWrite(true);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BeginCamera(const CameraPass& pass) {
  Impl& g = *impl_;
  const int tw = g.CurrentWidth(), th = g.CurrentHeight();
  const int x0 = static_cast<int>(std::lround(pass.viewport.x * static_cast<float>(tw)));
  const int y0 = static_cast<int>(std::lround(pass.viewport.y * static_cast<float>(th)));
  const int x1 = static_cast<int>(std::lround(pass.viewport.xMax() * static_cast<float>(tw)));
  const int y1 = static_cast<int>(std::lround(pass.viewport.yMax() * static_cast<float>(th)));
  glViewport(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  glEnable(GL_SCISSOR_TEST);  // clears stay inside the viewport
  glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  g.SetDepthWrite(true);
  if (pass.clear == CameraClear::SolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::Sky) {
    const Color& h = pass.environment.skyHorizon;  // the sky below the horizon: DrawSky adds the rest
    glClearColor(h.r, h.g, h.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);  // keeps what earlier cameras drew
  }
  glDisable(GL_SCISSOR_TEST);

  const Environment& e = pass.environment;
  const Mat4 viewProj = pass.projection * pass.view;
  const float fogStart = e.fog ? e.fogStart : 0.0f;
  const float fogScale = e.fog && e.fogEnd > e.fogStart ? 1.0f / (e.fogEnd - e.fogStart) : 0.0f;

  g.UseProgram(g.mesh.id);
  glUniformMatrix4fv(g.mesh.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(g.mesh.lightDir, 1, glm::value_ptr(e.lightDirection));
  SetColor3(g.mesh.lightColor, e.lightColor);
  SetColor3(g.mesh.ambientSky, e.ambientSky);
  SetColor3(g.mesh.ambientGround, e.ambientGround);
  SetColor3(g.mesh.fogColor, e.fogColor);
  glUniform2f(g.mesh.fog, fogStart, fogScale);

  g.UseProgram(g.particle.id);
  glUniformMatrix4fv(g.particle.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  SetColor3(g.particle.fogColor, e.fogColor);
  glUniform2f(g.particle.fog, fogStart, fogScale);

  g.UseProgram(g.sky.id);
  const float tanY = pass.tanHalfFovY, tanX = pass.tanHalfFovY * pass.aspect;
  // The ray through the screen's centre: off the camera's axis when its lens is shifted.
  const Vec3 skyForward = pass.forward - pass.right * (tanX * pass.lensShift.x) -
                          pass.up * (tanY * pass.lensShift.y);
  glUniform3fv(g.sky.right, 1, glm::value_ptr(pass.right * tanX));
  glUniform3fv(g.sky.up, 1, glm::value_ptr(pass.up * tanY));
  glUniform3fv(g.sky.forward, 1, glm::value_ptr(skyForward));
  SetColor3(g.sky.top, e.skyTop);
  SetColor3(g.sky.horizon, e.skyHorizon);
  glUniform3fv(g.sky.sunDir, 1, glm::value_ptr(-e.lightDirection));
  const Color sun{e.lightColor.r * e.sunGlow, e.lightColor.g * e.sunGlow,
                  e.lightColor.b * e.sunGlow, 1};
  SetColor3(g.sky.sunColor, sun);
  g.skyView.right = pass.right * tanX;
  g.skyView.up = pass.up * tanY;
  g.skyView.forward = skyForward;
  g.skyView.sunDir = -e.lightDirection;
  g.skyView.sun = sun.r > 0.0f || sun.g > 0.0f || sun.b > 0.0f;
  g.skyView.flat = !g.skyView.sun && e.skyTop.r == e.skyHorizon.r &&
                   e.skyTop.g == e.skyHorizon.g && e.skyTop.b == e.skyHorizon.b;
}

uint32_t GlBackend::PackNormal(const Vec3& n) { return PackNormal10(n); }

void GlBackend::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (mesh && mesh->triangleCount() > 0) impl_->Prepare(mesh);
}

void GlBackend::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& model, const Color& tint,
                         MeshPass pass) {
  if (!mesh || mesh->triangleCount() == 0) return;
  Impl& g = *impl_;
  GpuMesh* gpu = g.Prepare(mesh);
  if (!gpu || gpu->indexCount == 0) return;

  const glm::mat3 linear(model);
  const bool mirrored = glm::determinant(linear) < 0.0f;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  g.UseProgram(g.mesh.id);
  g.SetDepthTest(true);
  g.SetCull(true);
  g.SetFrontCw(mirrored);  // a mirroring transform turns front faces round
  g.SetBlend(pass != MeshPass::Opaque);
  g.SetDepthWrite(pass == MeshPass::Opaque);
  g.SetOffset(pass == MeshPass::Shadow);
  glUniformMatrix4fv(g.mesh.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(g.mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(g.mesh.tint, tint.r, tint.g, tint.b, tint.a);
  const float shadow = pass == MeshPass::Shadow ? 1.0f : 0.0f;
  glUniform1f(g.mesh.unlit, shadow);
  glUniform1f(g.mesh.fogFadesAlpha, shadow);
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlBackend::DrawSky() {
  Impl& g = *impl_;
  g.ChooseSkyCells();
  if (g.skyCells.empty()) return;  // all of it is the clear colour
  g.UseProgram(g.sky.id);
  g.SetDepthTest(true);  // LEQUAL at depth 1: only where nothing was drawn
  g.SetDepthWrite(false);
  g.SetBlend(false);
  g.SetCull(false);
  g.SetOffset(false);
  glBindVertexArray(g.skyVao);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(g.skyCells.size() * sizeof(uint16_t)), g.skyCells.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.skyCells.size()), GL_UNSIGNED_SHORT,
                 nullptr);
}

void GlBackend::DrawParticles(const ParticleVertex* vertices, size_t quadCount) {
  if (!vertices || quadCount == 0) return;
  Impl& g = *impl_;
  glBindVertexArray(g.particleVao);
  if (quadCount > g.particleQuadCapacity) {  // the shared quad indices grow, never shrink
    size_t capacity = std::max<size_t>(256, g.particleQuadCapacity);
    while (capacity < quadCount) capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
      const auto b = static_cast<uint32_t>(q * 4);
      const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    g.particleQuadCapacity = capacity;
  }
  const size_t bytes = quadCount * 4 * sizeof(ParticleVertex);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  if (bytes > g.particleVboBytes) {
    g.particleVboBytes = std::max(bytes, g.particleVboBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.particleVboBytes), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);

  g.UseProgram(g.particle.id);
  g.SetDepthTest(true);
  g.SetDepthWrite(false);
  g.SetBlend(true);
  g.SetCull(false);
  g.SetOffset(false);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
}

void GlBackend::Draw2D(const DrawList2D& list, int screenWidth, int screenHeight) {
  if (list.commands.empty() || list.vertices.empty()) return;
  Impl& g = *impl_;
  g.Resolve();  // the UI is drawn at the window's own size, never scaled
  // Pictures new or changed since this backend last drew them; once more from the start if the
  // atlas was emptied to make room (those drawn before lost their places too).
  for (int pass = 0; pass < 2; ++pass) {
    bool emptied = false;
    for (const DrawCommand2D& c : list.commands) {
      if (c.fill != Fill2D::Picture || !c.picture) continue;
      if (!g.DrawPicture(const_cast<Picture2D&>(*c.picture), instanceId())) emptied = true;
    }
    if (!emptied) break;
  }
  const int tw = g.CurrentWidth(), th = g.CurrentHeight();
  glViewport(0, 0, tw, th);
  g.SetDepthTest(false);
  g.SetDepthWrite(false);
  g.SetBlend(true);
  g.SetCull(false);
  g.SetOffset(false);

  // Each large textured quad's way, its colour changed where it becomes a plain one.
  g.uiScratch.assign(list.vertices.begin(), list.vertices.end());
  g.uiQuadWay.assign(list.indices.size() / 6, kSampledBlended);
  for (const DrawCommand2D& c : list.commands) {  // a picture's quad shows its place in the atlas
    if (c.fill != Fill2D::Picture || !c.picture) continue;
    const Impl::PictureSlot* slot = g.PictureSlotOf(*c.picture, instanceId());
    if (!slot) continue;
    const float aw = static_cast<float>(kPictureAtlasWidth);
    const float ah = static_cast<float>(g.pictureAtlasHeight);
    for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount && k < list.indices.size(); ++k) {
      const uint32_t i = list.indices[k];
      if (i >= g.uiScratch.size()) continue;
      Vec2& uv = g.uiScratch[i].uv;
      uv = {(static_cast<float>(slot->x) + list.vertices[i].uv.x * static_cast<float>(slot->width)) / aw,
            (static_cast<float>(slot->y) + list.vertices[i].uv.y * static_cast<float>(slot->height)) / ah};
    }
  }
  for (const DrawCommand2D& c : list.commands) {
    if (c.fill != Fill2D::Textured || !c.texture || c.indexCount % 6 != 0 ||
        static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size() ||
        c.firstIndex % 6 != 0) {
      continue;
    }
    const GLuint handle = g.Prepare(c.texture);
    const auto t = g.textures.find(handle);
    if (t == g.textures.end() || t->second.blocks.flags.empty()) continue;
    for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; k += 6) {
      const uint32_t* q = &list.indices[k];
      const uint32_t b = q[0];
      if (!IsQuad(q, g.uiScratch.size())) continue;  // not AddQuad's: drawn as they are
      g.uiQuadWay[k / 6] = ChooseWay(t->second.blocks, t->second.width, t->second.height,
                                     &g.uiScratch[b]);
    }
  }

  // The last opaque quad over the whole screen hides everything drawn before it (a screen
  // stacked over others, a full-screen backdrop): drawing starts there.
  const float sw = static_cast<float>(std::max(screenWidth, 1));
  const float sh = static_cast<float>(std::max(screenHeight, 1));
  uint32_t coverFrom = 0;
  for (const DrawCommand2D& c : list.commands) {
    if (c.indexCount == 0 || c.fill == Fill2D::Sdf || c.fill == Fill2D::Picture ||
        c.indexCount % 6 != 0 || c.firstIndex % 6 != 0 || (c.clip.width > 0 && c.clip.height > 0) ||
        static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) {
      continue;
    }
    for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; k += 6) {
      const uint32_t* q = &list.indices[k];
      const uint32_t b = q[0];
      if (!IsQuad(q, g.uiScratch.size())) continue;
      const Vertex2D* v = &g.uiScratch[b];
      bool opaque;
      if (c.texture) {
        const uint8_t way = g.uiQuadWay[k / 6];
        opaque = way == kSampledOpaque || way == kPlainOpaque;
      } else {
        opaque = true;
        for (int n = 0; n < 4; ++n) opaque = opaque && (v[n].rgba >> 24) == 0xFFu;
      }
      if (opaque && CoversScreen(v, sw, sh)) coverFrom = k;
    }
  }
  g.uiCoveredIndices = coverFrom;

  glBindVertexArray(g.uiVao);
  const size_t vbytes = list.vertices.size() * sizeof(Vertex2D);
  const size_t ibytes = list.indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  if (vbytes > g.uiVboBytes) {
    g.uiVboBytes = std::max(vbytes, g.uiVboBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uiVboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), g.uiScratch.data());
  if (ibytes > g.uiIboBytes) {
    g.uiIboBytes = std::max(ibytes, g.uiIboBytes * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uiIboBytes), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

  for (auto* ui : {&g.uiTextured, &g.uiSdf, &g.uiColor}) {
    g.UseProgram(ui->id);
    glUniform2f(ui->scale, 2.0f / sw, 2.0f / sh);
  }
  glActiveTexture(GL_TEXTURE0);
  const float kx = static_cast<float>(tw) / sw, ky = static_cast<float>(th) / sh;
  bool scissor = false;
  for (size_t ci = 0; ci < list.commands.size(); ++ci) {
    const DrawCommand2D& cmd = list.commands[ci];
    if (cmd.indexCount == 0) continue;
    if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
    if (cmd.firstIndex + cmd.indexCount <= coverFrom) continue;  // hidden under the cover
    DrawCommand2D c = cmd;
    if (c.firstIndex < coverFrom) {  // the command the cover is in: from the cover on
      c.indexCount -= coverFrom - c.firstIndex;
      c.firstIndex = coverFrom;
    }
    const bool sdf = c.fill == Fill2D::Sdf;
    const bool picture = c.fill == Fill2D::Picture;
    if (sdf && !c.texture) continue;  // no distances, nothing to show
    if (picture) {
      if (!c.picture || !g.PictureSlotOf(*c.picture, instanceId())) continue;
      // The pictures that follow it, all in the one atlas, go in the same draw.
      while (ci + 1 < list.commands.size()) {
        const DrawCommand2D& n = list.commands[ci + 1];
        if (n.fill != Fill2D::Picture || !n.picture || n.firstIndex != c.firstIndex + c.indexCount ||
            n.clip.x != c.clip.x || n.clip.y != c.clip.y || n.clip.width != c.clip.width ||
            n.clip.height != c.clip.height ||
            static_cast<size_t>(n.firstIndex) + n.indexCount > list.indices.size() ||
            !g.PictureSlotOf(*n.picture, instanceId())) {
          break;
        }
        c.indexCount += n.indexCount;
        ++ci;
      }
      g.UseProgram(g.uiTextured.id);
      g.BindTexture(g.pictureAtlas);
      g.SetBlend(true);
    } else if (sdf || c.texture) {
      g.UseProgram(sdf ? g.uiSdf.id : g.uiTextured.id);
      g.BindTexture(g.Prepare(c.texture));
      g.SetBlend(true);
    } else {
      g.UseProgram(g.uiColor.id);
      g.SetBlend(!Opaque(list, c));  // an opaque plain colour need not read what is under it
    }
    const bool clip = c.clip.width > 0 && c.clip.height > 0;
    if (clip) {  // the clip is in screen pixels; the target may be smaller or larger
      const int x0 = static_cast<int>(std::floor(c.clip.x * kx));
      const int y0 = static_cast<int>(std::floor(c.clip.y * ky));
      const int x1 = static_cast<int>(std::ceil(c.clip.xMax() * kx));
      const int y1 = static_cast<int>(std::ceil(c.clip.yMax() * ky));
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }
    if (clip != scissor) {
      clip ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
      scissor = clip;
    }
    auto draw = [](uint32_t first, uint32_t count) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    };
    if (sdf || picture || !c.texture || c.indexCount % 6 != 0 || c.firstIndex % 6 != 0) {
      draw(c.firstIndex, c.indexCount);
      continue;
    }
    // Runs of quads drawn the same way, in the list's order.
    const GLuint texture = g.currentTexture;
    const uint32_t end = c.firstIndex + c.indexCount;
    for (uint32_t run = c.firstIndex; run < end;) {
      const uint8_t way = g.uiQuadWay[run / 6];
      uint32_t next = run + 6;
      while (next < end && g.uiQuadWay[next / 6] == way) next += 6;
      if (way != kInvisible) {
        const bool plain = way == kPlainBlended || way == kPlainOpaque;
        g.UseProgram(plain ? g.uiColor.id : g.uiTextured.id);
        if (!plain) g.BindTexture(texture);
        g.SetBlend(way == kSampledBlended || way == kPlainBlended);
        draw(run, next - run);
      }
      run = next;
    }
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}

void GlBackend::EndFrame() {
  Impl& g = *impl_;
  glBindVertexArray(0);
  g.Resolve();
  // At most two frames in flight, as a swap that waits for the display would keep it: with no
  // such swap (an offscreen surface, no vertical sync) a software rasteriser otherwise queues
  // dozens of frames of binned commands, over a hundred megabytes, before it draws them.
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (g.lastFrameDone) {
    while (glClientWaitSync(g.lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 100000000) ==
           GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(g.lastFrameDone);
  }
  g.lastFrameDone = done;
  if (GLenum e = glGetError(); e != GL_NO_ERROR && g.errorReports < 8) {
    ++g.errorReports;
    std::fprintf(stderr, "GlBackend: GL error 0x%04x in frame %lld\n", e,
                 static_cast<long long>(g.frames));
  }
}

bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& g = *impl_;
  width = g.target.windowWidth;
  height = g.target.windowHeight;
  if (g.frames == 0 || width <= 0 || height <= 0) {
    rgba.clear();
    width = height = 0;
    return false;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    rgba.clear();
    width = height = 0;
    return false;
  }
  g.rowScratch.resize(row);
  for (int y = 0; y < height / 2; ++y) {  // GL's first row is the bottom one
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(g.rowScratch.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, g.rowScratch.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
  return true;
}

}  // namespace pp
