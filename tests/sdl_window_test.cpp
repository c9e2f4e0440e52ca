// The real window under a private X server: the shipped binary shows the
// splash and then the scene, and clicks reach the game at the right content
// coordinates, also when the window is letterboxed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "config.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/settings.h"
#include "support/desktop_rig.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Screenshot;
using testing_support::Xvfb;

fs::path freshDir(const char* stem) {
  std::string t = (fs::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
  return mkdtemp(t.data());
}

// The shipped binary, started from a folder of its own with no assets in it.
class RunningBinary {
 public:
  RunningBinary(const Xvfb& x, const fs::path& home) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(home.c_str()) != 0) _exit(126);
      setenv("DISPLAY", x.display().c_str(), 1);
      setenv("XDG_DATA_HOME", home.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::string out = (home / "console.txt").string();
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      execl(SWIPESUM_BINARY_DIR "/swipesum", "swipesum", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningBinary() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // SIGTERM, and whether the game ended within ms of it (killed outright if not).
  bool endsOnSigtermWithin(int ms) {
    if (pid_ <= 0) return false;
    kill(pid_, SIGTERM);
    bool ended = false;
    for (int waited = 0; !ended && waited <= ms; waited += 20) {
      ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first screenshot that shows what is waited for, or the last one taken
// when it never comes: a loaded machine may take its time to draw.
template <class Pred>
Screenshot waitForShot(const Xvfb& x, Pred shows, int timeoutMs = 6000) {
  Screenshot s = x.screenshot();
  for (int waited = 0; !shows(s) && waited < timeoutMs; waited += 50) {
    sleepMs(50);
    s = x.screenshot();
  }
  return s;
}

auto gold = [](std::uint32_t v) {
  return (v >> 16) > 200 && ((v >> 8) & 255) > 130 && (v & 255) < 100;
};
auto blue = [](std::uint32_t v) { return (v >> 16) < 60 && (v & 255) > 180; };
template <class Pred>
int count(const Screenshot& s, Pred pred, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int xx = x0; xx < x0 + w; ++xx) n += pred(s.at(xx, y));
  return n;
}

TEST(SdlWindow, BinaryShowsTheSplashThenTheScene) {
  Xvfb x;
  ASSERT_TRUE(x.ok()) << "Xvfb did not start";
  fs::path home = freshDir("sdl_binary");
  RunningBinary game(x, home);
  ASSERT_TRUE(x.xdotool("search --sync --name \"Swipe Sum\""));
  // No window manager: the 450 x 800 window stands centred on 1280 x 1024.
  const int left = (1280 - 450) / 2, top = (1024 - 800) / 2;
  // Content 320 x 569 at 1.406 pixels a unit; the logo's gold sun just
  // above the content centre, the blue "loading..." near the bottom left.
  auto logo = [&](const Screenshot& s) { return count(s, gold, left + 175, top + 330, 100, 60); };
  Screenshot splash = waitForShot(
      x, [&](const Screenshot& s) { return logo(s) > 2000; }, 1400);
  Screenshot scene = waitForShot(x, [&](const Screenshot& s) { return logo(s) == 0; });
  EXPECT_TRUE(game.alive());
  fs::create_directories(fs::path(SWIPESUM_BINARY_DIR) / "screens");
  splash.savePng(std::string(SWIPESUM_BINARY_DIR) + "/screens/window_splash.png");
  scene.savePng(std::string(SWIPESUM_BINARY_DIR) + "/screens/window_scene.png");

  EXPECT_GT(count(splash, gold, left + 175, top + 330, 100, 60), 2000) << "the logo";
  EXPECT_GT(count(splash, blue, left + 20, top + 670, 130, 40), 100) << "the loading text";
  EXPECT_EQ(splash.at(left + 5, top + 5), 0u) << "the black rectangle";

  EXPECT_EQ(count(scene, gold, left + 175, top + 330, 100, 60), 0) << "the splash is gone";
  EXPECT_EQ(count(scene, blue, left + 20, top + 670, 130, 40), 0);
  EXPECT_GT(scene.litPixels(left, top, 450, 800), 450 * 800 * 9 / 10) << "the scene is drawn";
  EXPECT_EQ(scene.litPixels(0, 0, 400, 100), 0) << "nothing outside the window";
  fs::remove_all(home);
}

TEST(SdlWindow, BinaryTakesClicksInALetterboxedWindow) {
  Xvfb x;
  ASSERT_TRUE(x.ok());
  fs::path home = freshDir("sdl_letterbox");
  RunningBinary game(x, home);
  ASSERT_TRUE(x.xdotool("search --sync --name \"Swipe Sum\""));
  // Past the splash (black in the corner): the launch pop-up over the start menu.
  waitForShot(x, [](const Screenshot& s) { return s.at((1280 - 450) / 2 + 5, 117) != 0; });
  // Twice as wide as the content asks: bars left and right of it.
  ASSERT_TRUE(x.xdotool("search --name \"Swipe Sum\" windowmove 100 100 windowsize 900 800"));
  waitForShot(x, [](const Screenshot& s) { return s.at(105, 105) != 0 && s.at(995, 105) != 0; });
  // Content 320 x 569 at 1.406 pixels a unit, 225 pixels from the left edge.
  const float scale = 800.0f / 569, left = 100 + (900 - 320 * scale) / 2, top = 100;
  auto at = [&](float cx, float cy) {
    return std::to_string(int(left + cx * scale)) + " " + std::to_string(int(top + cy * scale));
  };
  auto boardLine = [&](const Screenshot& s) {
    // The board frame's left side, (0.6, 0.35, 0.15), 2 units wide.
    int brown = 0;
    for (int dx = -3; dx <= 3; ++dx) {
      std::uint32_t v = s.at(int(left + 18 * scale) + dx, int(top + 269 * scale));
      brown += (v >> 16) > 120 && (v >> 16) < 190 && (v & 255) < 80;
    }
    return brown;
  };
  EXPECT_EQ(boardLine(x.screenshot()), 0) << "the menus cover the board";
  x.xdotool("mousemove " + at(160, 569 - 210) + " click 1");  // "close" on the launch pop-up
  sleepMs(300);
  x.xdotool("mousemove " + at(160, 569 - 382) + " click 1");  // "start game"
  Screenshot playing = waitForShot(x, [&](const Screenshot& s) { return boardLine(s) > 0; });
  playing.savePng(std::string(SWIPESUM_BINARY_DIR) + "/screens/window_letterboxed.png");
  EXPECT_GT(boardLine(playing), 0) << "both clicks reached their buttons: the board shows";
  EXPECT_TRUE(game.alive());
  fs::remove_all(home);
}

// A pipe where the solved count should be would hold the open for good: the
// game must read it as no record, pass the splash and still answer SIGTERM.
TEST(SdlWindow, BinaryStartsPastAPipeInPlaceOfARecord) {
  Xvfb x;
  ASSERT_TRUE(x.ok());
  fs::path home = freshDir("sdl_fifo");
  const plat::Settings build = plat::Settings::fromBuild();
  const fs::path records = home / build.orgName / build.appName;
  fs::create_directories(records);
  ASSERT_EQ(mkfifo((records / "solved.txt").c_str(), 0644), 0);
  RunningBinary game(x, home);
  ASSERT_TRUE(x.xdotool("search --sync --name \"Swipe Sum\""));
  // Past the splash (black in the corner): the launch pop-up over the start menu.
  const int left = (1280 - 450) / 2, top = (1024 - 800) / 2;
  Screenshot menu =
      waitForShot(x, [&](const Screenshot& s) { return s.at(left + 5, top + 5) != 0; });
  EXPECT_NE(menu.at(left + 5, top + 5), 0u) << "still on the splash";
  EXPECT_TRUE(game.alive());
  EXPECT_TRUE(game.endsOnSigtermWithin(3000));
  std::ifstream console(home / "console.txt");
  std::string line, lines;
  while (std::getline(console, line)) lines += line + "\n";
  EXPECT_NE(lines.find("Could not read scores from \tsolved.txt\t."), std::string::npos) << lines;
  fs::remove_all(home);
}

// One touch event as the game heard it.
struct Heard {
  plat::Phase phase;
  float x, y;
};

// The desktop window and loop in this process, with a stage that records the
// touches and a script of steps run from timers.
class WindowRig {
  testing_support::UseDisplay display_;  // first made, last undone

 public:
  explicit WindowRig(const Xvfb& x) : display_(x) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::Settings settings;
    settings.appName = "Window Rig";
    window = plat::sdl::DesktopWindow::open(settings);
    if (!window) return;
    plat::Services s = testsupport::desktopTestServices(*window);
    int w = window->startPixelWidth(), h = window->startPixelHeight();
    platform = std::make_unique<plat::Platform>(contentConfig(w, h), w, h, settings, std::move(s));
    window->attach(*platform);
    platform->input.addScreenTouchListener([this](const plat::TouchEvent& e) {
      heard.push_back({e.phase, e.x, e.y});
      return false;
    });
  }

  // Runs fn at t ms after the loop starts.
  void at(std::int64_t t, std::function<void()> fn) { platform->timers.after(t, std::move(fn)); }
  // Screen coordinates of a window pixel.
  std::pair<int, int> screen(float px, float py) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window->window(), &wx, &wy);
    return {wx + int(px), wy + int(py)};
  }
  // The window pixel of a content point, by the current letterbox.
  std::pair<float, float> pixelOf(float cx, float cy) {
    return {window->view().px(cx) + 0.5f, window->view().py(cy) + 0.5f};
  }

  std::unique_ptr<plat::sdl::DesktopWindow> window;
  std::unique_ptr<plat::Platform> platform;
  std::vector<Heard> heard;
};

TEST(SdlWindow, ClicksArriveInContentCoordinatesAlsoLetterboxed) {
  Xvfb x;
  ASSERT_TRUE(x.ok());
  WindowRig rig(x);
  ASSERT_TRUE(rig.window);
  ASSERT_EQ(rig.platform->display.contentWidth(), 320);
  ASSERT_EQ(rig.platform->display.contentHeight(), 569);
  auto click = [&](float px, float py) {
    auto [sx, sy] = rig.screen(px, py);
    x.xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1");
  };
  std::vector<Heard> upright, letterboxed;
  plat::sdl::View wide;
  rig.at(300, [&] {
    auto [px, py] = rig.pixelOf(100, 300);
    click(px, py);
  });
  rig.at(700, [&] {
    upright = rig.heard;
    rig.heard.clear();
    // Twice as wide: the content keeps its size and gets bars left and right.
    SDL_SetWindowSize(rig.window->window(), 900, 800);
  });
  rig.at(1200, [&] {
    wide = rig.window->view();
    auto [px, py] = rig.pixelOf(100, 300);
    click(px, py);
  });
  rig.at(1500, [&] { click(100, 400); });  // in the left bar: begins outside the content
  rig.at(1900, [&] {
    letterboxed = rig.heard;
    rig.window->quit();
  });
  rig.window->run();

  ASSERT_EQ(upright.size(), 2u);
  EXPECT_EQ(upright[0].phase, plat::Phase::Began);
  EXPECT_EQ(upright[1].phase, plat::Phase::Ended);
  for (const Heard& h : upright) {
    EXPECT_NEAR(h.x, 100, 1);
    EXPECT_NEAR(h.y, 300, 1);
  }
  EXPECT_EQ(wide.pixelW, 900);
  EXPECT_NEAR(wide.offX, (900 - 320 * wide.scale) / 2, 0.01);
  ASSERT_EQ(letterboxed.size(), 2u) << "the click in the bar is dropped";
  for (const Heard& h : letterboxed) {
    EXPECT_NEAR(h.x, 100, 1);
    EXPECT_NEAR(h.y, 300, 1);
  }
}

TEST(SdlWindow, DragsMoveAndLosingFocusCancelsThePress) {
  Xvfb x;
  ASSERT_TRUE(x.ok());
  WindowRig rig(x);
  ASSERT_TRUE(rig.window);
  auto move = [&](float cx, float cy) {
    auto [px, py] = rig.pixelOf(cx, cy);
    auto [sx, sy] = rig.screen(px, py);
    x.xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
  };
  std::vector<Heard> drag;
  rig.at(300, [&] {
    move(50, 100);
    x.xdotool("mousedown 1");
  });
  rig.at(400, [&] { move(150, 100); });
  rig.at(500, [&] { x.xdotool("mouseup 1"); });
  rig.at(700, [&] {
    drag = rig.heard;
    rig.heard.clear();
    move(60, 200);
    x.xdotool("mousedown 1");
  });
  rig.at(900, [&] {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = SDL_GetWindowID(rig.window->window());
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
  });
  rig.at(1100, [&] { x.xdotool("mouseup 1"); });
  rig.at(1400, [&] { rig.window->quit(); });
  rig.window->run();

  ASSERT_GE(drag.size(), 3u);
  EXPECT_EQ(drag.front().phase, plat::Phase::Began);
  EXPECT_NEAR(drag.front().x, 50, 1);
  EXPECT_EQ(drag[1].phase, plat::Phase::Moved);
  EXPECT_EQ(drag.back().phase, plat::Phase::Ended);
  EXPECT_NEAR(drag.back().x, 150, 1);

  ASSERT_EQ(rig.heard.size(), 2u) << "the release after the cancel is not heard";
  EXPECT_EQ(rig.heard[0].phase, plat::Phase::Began);
  EXPECT_EQ(rig.heard[1].phase, plat::Phase::Cancelled);
  EXPECT_NEAR(rig.heard[1].x, 60, 1);
  EXPECT_NEAR(rig.heard[1].y, 200, 1);
}

}  // namespace

namespace {

TEST(SdlWindow, AStillStageDrawsNoFramesAndAChangeDrawsOne) {
  Xvfb x;
  ASSERT_TRUE(x.ok());
  WindowRig rig(x);
  ASSERT_TRUE(rig.window);
  auto label = rig.platform->display.newText("still", 160, 200, "Arial", 20);
  std::uint64_t settled = 0, still = 0, changed = 0;
  rig.at(300, [&] { settled = rig.window->framesDrawn(); });
  rig.at(900, [&] {
    still = rig.window->framesDrawn();
    label->setText("moved");
  });
  rig.at(1200, [&] {
    changed = rig.window->framesDrawn();
    rig.window->quit();
  });
  rig.window->run();
  EXPECT_GE(settled, 1u) << "the first picture";
  EXPECT_EQ(still, settled) << "nothing changed, nothing drawn";
  EXPECT_EQ(changed, still + 1);
}

}  // namespace
