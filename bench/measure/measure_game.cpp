// Measures the shipped binary as a player runs it: a real process with a real
// window on a private X server. Start-up to the first frame (the splash seen
// on the screen), CPU over 10 s on the still start menu and over 10 s with the
// clock running, the process's peak memory, and its resident memory as a long
// name is typed into the stats page's field.
//   measure_game [path to swipesum]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../figures.h"
#include "build_settings.h"
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;
// No window manager: the 450 x 800 window stands centred, its content
// 320 x 569 units at 800 / 569 pixels a unit.
constexpr int kWinW = 450, kWinH = 800;
constexpr int kLeft = (kScreenW - kWinW) / 2, kTop = (kScreenH - kWinH) / 2;
constexpr double kScale = 800.0 / 569;
constexpr int kStartRuns = 5;
constexpr int kCpuSeconds = 10;
constexpr int kNameLength = 1000;
constexpr int kIdleSeconds = 10;
// What typing may leave behind once the player stops: near nothing.
constexpr double kIdleRiseMb = 4;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class XServer {
 public:
  XServer() : server_(kScreenW, kScreenH) {
    if (server_.ok()) x_ = XOpenDisplay(server_.display().c_str());
  }
  ~XServer() {
    if (x_) XCloseDisplay(x_);
  }
  bool ok() const { return x_ != nullptr; }
  const std::string& name() const { return server_.display(); }

  // Pixels of a screen rectangle for which pred holds.
  int count(int x, int y, int w, int h, const std::function<bool(unsigned long)>& pred) const {
    XImage* img =
        XGetImage(x_, DefaultRootWindow(x_), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!img) return 0;
    int n = 0;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) n += pred(XGetPixel(img, xx, yy) & 0xFFFFFF);
    XDestroyImage(img);
    return n;
  }

  // Types the text one key at a time (ASCII letters and blanks only).
  bool type(const std::string& text) const {
    return server_.xdotool("type --delay 4 '" + text + "'");
  }

  void click(double contentX, double contentY) const {
    int px = kLeft + int(contentX * kScale), py = kTop + int(contentY * kScale);
    if (!server_.xdotool("mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1"))
      std::fprintf(stderr, "xdotool failed\n");
  }

 private:
  testing_support::Xvfb server_;
  Display* x_ = nullptr;
};

bool gold(unsigned long v) { return (v >> 16) > 200 && ((v >> 8) & 255) > 130 && (v & 255) < 100; }
// The logo's gold sun, just above the content centre: on screen only during the splash.
int logoPixels(const XServer& x) { return x.count(kLeft + 175, kTop + 330, 100, 60, gold); }
// The board frame's left side, (0.6, 0.35, 0.15): shown only while a puzzle is played.
int boardPixels(const XServer& x) {
  return x.count(kLeft + int(18 * kScale) - 3, kTop + int(269 * kScale), 7, 1, [](unsigned long v) {
    return (v >> 16) > 120 && (v >> 16) < 190 && (v & 255) < 80;
  });
}

template <class Pred>
bool waitFor(Pred done, int timeoutMs) {
  auto t0 = Clock::now();
  while (!done()) {
    if (msSince(t0) > timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return true;
}

class Game {
 public:
  // records: files written into the game's records folder before it starts.
  Game(const std::string& binary, const XServer& x,
       const std::map<std::string, std::string>& records = {}) {
    char tmpl[] = "/tmp/measure_game_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    home_ = tmpl;
    if (!records.empty()) {
      const std::string folder = home_ + "/" SWIPESUM_ORG_NAME "/" SWIPESUM_APP_NAME;
      std::filesystem::create_directories(folder);
      for (const auto& [file, value] : records) std::ofstream(folder + "/" + file) << value;
    }
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(home_.c_str()) != 0) _exit(126);
      setenv("DISPLAY", x.name().c_str(), 1);
      setenv("XDG_DATA_HOME", home_.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // The console is kept: it tells what reached the text field.
      int console = open(consolePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(console >= 0 ? console : devnull, 1);
      dup2(devnull, 2);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Game() {
    if (pid_ > 0) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
    if (!home_.empty()) std::system(("rm -rf '" + home_ + "'").c_str());
  }
  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  std::string consolePath() const { return home_ + "/console.txt"; }
  Clock::time_point started() const { return started_; }

  // CPU time of every thread of the process so far, in nanoseconds.
  long long cpuNs() const {
    long long total = 0;
    std::string dir = "/proc/" + std::to_string(pid_) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(dir + "/" + e->d_name + "/schedstat");
      long long ns = 0;
      if (f >> ns) total += ns;
    }
    closedir(d);
    return total;
  }
  // Share of one core over the next `seconds`.
  double cpuPercentOver(int seconds) const {
    long long c0 = cpuNs();
    auto t0 = Clock::now();
    sleepMs(seconds * 1000);
    long long c1 = cpuNs();
    return 100.0 * double(c1 - c0) / (msSince(t0) * 1e6);
  }
  // A line of /proc/<pid>/status in MB ("VmHWM": peak resident memory,
  // "VmRSS": resident now).
  double statusMb(const std::string& key) const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(f, line)) {
      if (line.rfind(key + ":", 0) != 0) continue;
      std::istringstream in(line.substr(key.size() + 1));
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
    return 0;
  }

 private:
  std::string home_;
  pid_t pid_ = -1;
  Clock::time_point started_;
};

// From the splash to the still start menu: the logo comes and goes, then
// "close" on the launch pop-up.
bool toStartMenu(const XServer& x) {
  if (!waitFor([&] { return logoPixels(x) > 500; }, 10000) ||
      !waitFor([&] { return logoPixels(x) == 0; }, 10000)) {
    std::fprintf(stderr, "the splash never ended\n");
    return false;
  }
  sleepMs(500);
  x.click(160, 569 - 210);  // "close" on the launch pop-up
  sleepMs(1000);
  return true;
}

// One game, as a player meets it: the splash, the launch pop-up over the
// start menu, "close", a still start menu; then "start game".
bool measurePlay(const std::string& binary, const XServer& x,
                 std::vector<benchfig::Figure>& figures) {
  Game g(binary, x);
  if (!toStartMenu(x)) return false;
  const double menu = g.cpuPercentOver(kCpuSeconds);
  x.click(160, 569 - 382);  // "start game"
  if (!waitFor([&] { return boardPixels(x) > 0; }, 5000)) {
    std::fprintf(stderr, "the board never showed: the clicks missed\n");
    return false;
  }
  sleepMs(1000);
  const double playing = g.cpuPercentOver(kCpuSeconds);
  const double peak = g.statusMb("VmHWM");
  if (!g.alive()) {
    std::fprintf(stderr, "the game died while measured\n");
    return false;
  }
  const std::string over = "over " + std::to_string(kCpuSeconds) + " s, all threads";
  figures.push_back({"CPU, still start menu", menu, "%", 1, over});
  figures.push_back({"CPU, clock running", playing, "%", 3, over});
  figures.push_back({"peak memory (VmHWM)", peak, "MB", 24, "start, menu, 10 s of play"});
  return true;
}

// The field's border in the focus colour (0.25, 0.45, 0.85), where the stats
// page's registration form has its name field: 180 x 40 units round (160, 229).
int focusedFieldPixels(const XServer& x) {
  return x.count(kLeft + int(70 * kScale) - 3, kTop + int(209 * kScale) - 3, int(180 * kScale) + 6,
                 int(40 * kScale) + 6, [](unsigned long v) {
                   return std::abs(int(v >> 16) - 64) < 8 &&
                          std::abs(int((v >> 8) & 255) - 115) < 8 &&
                          std::abs(int(v & 255) - 217) < 8;
                 });
}

// The characters the field holds, from what the game writes on each edit:
// its last line that is a bare number is where the latest character went.
int charactersTyped(const Game& g) {
  std::ifstream f(g.consolePath());
  std::string line;
  int last = 0;
  while (std::getline(f, line))
    if (!line.empty() && line.size() < 9 &&
        std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
      last = std::stoi(line);
  return last;
}

// Resident memory while a long name is typed: the stats page of a player who
// solved a puzzle and has not registered, its field focused, then 1,000
// characters one key at a time, as holding a key down gives them. Each key
// is a new text the renderer draws whole.
bool measureNameField(const std::string& binary, const XServer& x,
                      std::vector<benchfig::Figure>& figures) {
  Game g(binary, x, {{"solved.txt", "1"}, {"time_solved.txt", "83000"}});
  if (!toStartMenu(x)) return false;
  x.click(160, 569 - 272);  // "stats"
  sleepMs(1000);
  x.click(160, 569 - 340);  // the name field
  if (!waitFor([&] { return focusedFieldPixels(x) > 100; }, 5000)) {
    std::fprintf(stderr, "the name field never took the focus: the clicks missed\n");
    return false;
  }
  sleepMs(1000);
  const double before = g.statusMb("VmRSS");
  std::string name;
  const std::string letters = "Kestrel Swift Harrier Osprey ";
  while (int(name.size()) < kNameLength) name += letters[name.size() % letters.size()];
  if (!x.type(name)) std::fprintf(stderr, "xdotool failed\n");
  if (!waitFor([&] { return charactersTyped(g) >= kNameLength; }, 30000)) {
    std::fprintf(stderr, "the field took %d of %d characters\n", charactersTyped(g), kNameLength);
    return false;
  }
  sleepMs(1000);
  const double typed = g.statusMb("VmRSS");
  sleepMs(kIdleSeconds * 1000);
  const double idle = g.statusMb("VmRSS");
  if (!g.alive()) {
    std::fprintf(stderr, "the game died while measured\n");
    return false;
  }
  const std::string chars = std::to_string(kNameLength) + " characters";
  figures.push_back(
      {"name field: resident before typing", before, "MB", -1, "VmRSS, field focused"});
  figures.push_back({"name field: rise after " + chars, typed - before, "MB", 40,
                     "VmRSS, 1 s after the last key"});
  figures.push_back({"name field: rise left after idling", idle - before, "MB", kIdleRiseMb,
                     "VmRSS, " + std::to_string(kIdleSeconds) + " s later"});
  return true;
}

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  double one = 0;
  f >> one;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", one);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string given = argc > 1 ? argv[1] : SWIPESUM_BINARY;
  // The game starts from a folder of its own: a relative path would not reach it.
  char* full = realpath(given.c_str(), nullptr);
  if (!full || access(full, X_OK) != 0) {
    std::fprintf(stderr, "no %s: build first\n", given.c_str());
    return 2;
  }
  const std::string binary = full;
  free(full);
  XServer x;
  if (!x.ok()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 2;
  }
  std::printf("measuring %s on a private X server (load average %s)\n", binary.c_str(),
              loadAverage().c_str());
  std::fflush(stdout);
  std::vector<benchfig::Figure> figures;

  // Start-up: from fork to the splash's logo on the screen, a few times over.
  std::vector<double> starts;
  for (int run = 0; run < kStartRuns; ++run) {
    if (!waitFor([&] { return logoPixels(x) == 0; }, 5000)) break;
    Game g(binary, x);
    if (!waitFor([&] { return logoPixels(x) > 500; }, 10000)) {
      std::fprintf(stderr, "the splash never showed\n");
      return 2;
    }
    starts.push_back(msSince(g.started()));
  }
  std::sort(starts.begin(), starts.end());
  char spread[96];
  std::snprintf(spread, sizeof spread, "median of %zu starts, %.0f-%.0f ms", starts.size(),
                starts.front(), starts.back());
  figures.push_back({"start-up to the first frame", starts[starts.size() / 2], "ms", 100, spread});

  if (!measurePlay(binary, x, figures) || !measureNameField(binary, x, figures)) return 2;

  int missed = benchfig::printFigures("The real game in a window (share of one core)", figures);
  return missed == 0 ? 0 : 1;
}
