/*
 * Owns the video subsystem, the window and its OpenGL ES context, opened in that order and closed
 * in reverse because each depends on the one before. Close tests and clears each handle, so it can
 * undo a half-finished Open, run twice or serve as the destructor. The other methods can be called
 * with no window: sizes read 0 x 0, and the swap and the toggle do nothing.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

namespace pp {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
  // Opening again starts from nothing, so an earlier window and context are not leaked.
  Close();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the app handles Ctrl-C itself
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // The attributes must be set before the window is created, since SDL uses them to choose its
  // pixel format.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    // The error text is copied before Close, whose own SDL calls could replace it.
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = std::string("cannot make the OpenGL ES context current: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // may be refused (Xvfb); the loop paces itself either way
  return true;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  // The desktop fullscreen flag contains this bit, so the test is true for both kinds of
  // fullscreen.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace pp
