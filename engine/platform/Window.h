// The game's desktop window: SDL2 video with an OpenGL ES 3.0 context (double-buffered, 24-bit
// depth, no vsync: the loop paces itself), resizable, windowed or desktop fullscreen.
#pragma once

#include <string>

struct SDL_Window;

namespace pp {

struct WindowOptions {
  int width = 1280;  // landscape by default
  int height = 720;
  bool fullscreen = false;  // the desktop's own resolution
  std::string title = "Pad Pilot";
};

class Window {
 public:
  Window() = default;
  ~Window();  // closes
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window with its context current; false with one line in `error` otherwise.
  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  void ToggleFullscreen();  // desktop fullscreen and back
  bool fullscreen() const;
  void DrawableSize(int& width, int& height) const;  // pixels the context draws
  void WindowSize(int& width, int& height) const;    // window coordinates, as the mouse reports
  void Swap();                                       // shows the finished frame

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
};

}  // namespace pp
