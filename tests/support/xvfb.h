// A private X server for one test (its own display number, so window tests
// running side by side never share a pointer or a screen), screenshots of it
// and xdotool against it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
  // Pixels in the rectangle that are not black.
  int litPixels(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h && y < height; ++y)
      for (int x = x0; x < x0 + w && x < width; ++x) n += at(x, y) != 0;
    return n;
  }
  bool savePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] =
            at(x, y);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }
};

class Xvfb {
 public:
  explicit Xvfb(int width = 1280, int height = 1024) : width_(width), height_(height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

  Screenshot screenshot() const {
    Screenshot shot;
    Display* d = XOpenDisplay(display_.c_str());
    if (!d) return shot;
    Window root = DefaultRootWindow(d);
    XImage* img = XGetImage(d, root, 0, 0, unsigned(width_), unsigned(height_), AllPlanes, ZPixmap);
    if (img) {
      shot.width = width_, shot.height = height_;
      shot.rgb.resize(std::size_t(width_) * height_);
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          shot.rgb[std::size_t(y) * width_ + x] = std::uint32_t(XGetPixel(img, x, y)) & 0xFFFFFF;
      XDestroyImage(img);
    }
    XCloseDisplay(d);
    return shot;
  }

  // Runs xdotool against this server; true on success.
  bool xdotool(const std::string& args) const {
    std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

 private:
  int width_, height_;
  pid_t pid_ = -1;
  std::string display_;
};

// Points DISPLAY at a server for as long as it lives, then back to what it
// was: a later test in the same process must not find DISPLAY naming a
// server that is gone.
class UseDisplay {
 public:
  explicit UseDisplay(const Xvfb& x) {
    if (const char* d = std::getenv("DISPLAY")) before_ = d;
    setenv("DISPLAY", x.display().c_str(), 1);
  }
  ~UseDisplay() {
    if (before_)
      setenv("DISPLAY", before_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  UseDisplay(const UseDisplay&) = delete;
  UseDisplay& operator=(const UseDisplay&) = delete;

 private:
  std::optional<std::string> before_;
};

// GTK connects once, to the server in DISPLAY when the web view first opens,
// keeps that connection for the rest of the process and ends the process
// when the server goes away. A test that may be the first to open the web
// view on a private server takes this one, which lasts until the tests end.
inline const Xvfb& lastingXvfb() {
  static Xvfb x;
  return x;
}

}  // namespace testing_support
