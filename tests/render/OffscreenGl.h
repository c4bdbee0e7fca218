// A hidden window with a current OpenGL ES 3.0 context for render tests and benchmarks. With
// SDL_VIDEODRIVER=offscreen it is a real EGL context on Mesa's software rasteriser; no display
// is needed. Create returns null, with the reason, where no context can be made.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pp {

class OffscreenGl {
 public:
  static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display needed, the same everywhere
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = std::string("SDL video: ") + SDL_GetError();
      return nullptr;
    }
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl(width, height));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gl->window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl->window_) {
      why = std::string("window: ") + SDL_GetError();
      return nullptr;
    }
    gl->context_ = SDL_GL_CreateContext(gl->window_);
    if (!gl->context_) {
      why = std::string("GL ES 3.0 context: ") + SDL_GetError();
      return nullptr;
    }
    return gl;
  }

  ~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  OffscreenGl(int width, int height) : width_(width), height_(height) {}
  int width_;
  int height_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace pp
