// A real window and GL ES context on SDL's offscreen driver: three frames, then a screenshot.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

namespace pp {
namespace {

// Renders three frames in a real offscreen window, saves the last as a PNG, and reads the file
// back to check its size and which way up it is. The window comes first, then the GL backend, then
// the engine with its render and platform systems, and they are taken down in the opposite order.
// A machine that cannot open the window or run the backend skips the test. The second test needs
// no window and checks the refusals of Screenshot and an exact round trip through a file.
// Temporary names carry the process id, so parallel runs do not collide.
std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("padpilot-platform-" + std::to_string(::getpid()) + "-" + name);
}

// Each byte is widened before its shift, so a high first byte cannot overflow a signed int. Bytes
// 0, 0, 2, 128 give 2 * 256 + 128 = 640.
uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

TEST(WindowTest, ThreeFramesAndAScreenshotOfTheWindowsSize) {
  // SDL picks its video driver when video starts, so this must be set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a real EGL context with no display server
  Window window;
  std::string error;
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  if (!window.Open(options, error)) GTEST_SKIP() << "no window here: " << error;
  std::unique_ptr<GlBackend> gl = GlBackend::Create();
  if (!gl) GTEST_SKIP() << "the context cannot run the GL ES 3.0 backend";

  const std::filesystem::path png = TempPath("shot.png");
  std::filesystem::remove(png);
  {
    // The block ends the platform, render system and engine while the backend and window they
    // point to still exist.
    Engine engine(nullptr, 1);
    RenderSystem render(*gl);
    SdlPlatform platform(engine, &window);
    EXPECT_EQ(engine.display().width, 640);  // the platform keeps the display current
    EXPECT_EQ(engine.display().height, 360);
    EXPECT_EQ(engine.display().orientation, Orientation::LandscapeLeft);
    platform.SetCaptureSource(gl.get());
    engine.AddSystem(&render);
    engine.AddSystem(&platform);
    engine.scenes().Register(0, [](Scene& s) {
      Camera* cam = s.CreateObject("Camera")->AddComponent<Camera>();
      cam->clear = CameraClear::SolidColor;
      cam->backgroundColor = Color{1, 0, 0, 1};
      cam->viewport = Rect{0, 0, 1, 0.5f};  // the bottom half red, the rest stays black
    });
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    for (int frame = 0; frame < 3; ++frame) {
      platform.PumpEvents();
      // Asked for before Frame runs, so the third frame is the one captured.
      if (frame == 2) platform.CaptureNextFrame();
      engine.Frame(1.0f / 60);
    }
    ASSERT_TRUE(platform.screenshot().captured());
    ASSERT_TRUE(platform.screenshot().Save(png.string(), error)) << error;
  }
  // The backend goes before the window, because its GL objects need the window's context.
  gl.reset();
  window.Close();

  // A PNG file whose header says 640x360.
  std::ifstream in(png, std::ios::binary);
  // A PNG starts with 8 signature bytes, a 4-byte chunk length and the type IHDR at 12, then width
  // at 16 and height at 20.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  ASSERT_EQ(in.gcount(), 24);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(head, signature, 8), 0);
  EXPECT_EQ(std::memcmp(head + 12, "IHDR", 4), 0);
  EXPECT_EQ(BigEndian32(head + 16), 640u);
  EXPECT_EQ(BigEndian32(head + 20), 360u);

  // Right way up: the red half is at the bottom of the picture.
  int w = 0, h = 0, n = 0;
  // The 4 asks for RGBA whatever the file holds, which the step of 4 bytes per pixel in at relies
  // on. Row 0 is the top, so row 300 of 360 lies in the lower half.
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 4; };
  EXPECT_EQ(at(320, 300)[0], 255);  // a row near the bottom
  EXPECT_EQ(at(320, 300)[1], 0);
  EXPECT_EQ(at(320, 60)[0], 0);  // a row near the top
  stbi_image_free(px);
  std::filesystem::remove(png);
}

TEST(ScreenshotTest, RefusesWithoutAPictureOrAFolderAndLeavesNothingBehind) {
  Screenshot shot;
  std::string error;
  EXPECT_FALSE(shot.Save(TempPath("none.png").string(), error));
  EXPECT_FALSE(error.empty());

  // Four different RGBA pixels, so a flipped row or swapped channel would fail the comparison at
  // the end.
  const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
  const std::filesystem::path missing = TempPath("no-such-folder") / "shot.png";
  error.clear();
  EXPECT_FALSE(Screenshot::WritePng(missing.string(), pixels, 2, 2, error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;

  const std::filesystem::path ok = TempPath("tiny.png");
  ASSERT_TRUE(Screenshot::WritePng(ok.string(), pixels, 2, 2, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(ok.string() + ".part"));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(ok.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::memcmp(px, pixels, sizeof pixels), 0);
  stbi_image_free(px);
  std::filesystem::remove(ok);
}

}  // namespace
}  // namespace pp
