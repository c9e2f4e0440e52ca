// The shipped binary where no window can be seen: with no display to reach,
// SDL would fall back to its offscreen driver and the game would run on
// unseen. It must say so in one line on stderr and end with a failure; a
// driver named in SDL_VIDEODRIVER is still taken, and the game runs on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// After GoogleTest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path freshDir(const char* stem) {
  std::string t = (fs::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
  return mkdtemp(t.data());
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

// A display number no X server holds: no lock file and nobody answering there.
std::string freeDisplay() {
  for (int n = 677; n < 2000; ++n) {
    std::string name = ":" + std::to_string(n);
    if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
        fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
      continue;
    if (Display* d = XOpenDisplay(name.c_str())) {
      XCloseDisplay(d);
      continue;
    }
    return name;
  }
  return "";
}

// The shipped binary in a folder of its own (its records there too), with the
// environment changed as given (an empty value unsets), stdout and stderr in
// files of that folder.
class Game {
 public:
  Game(const fs::path& home, const std::map<std::string, std::optional<std::string>>& env)
      : home_(home) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(home.c_str()) != 0) _exit(126);
      setenv("XDG_DATA_HOME", home.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("SDL_VIDEODRIVER");
      for (const auto& [name, value] : env) {
        if (value)
          setenv(name.c_str(), value->c_str(), 1);
        else
          unsetenv(name.c_str());
      }
      if (!freopen((home / "stdout.txt").c_str(), "w", stdout)) _exit(126);
      if (!freopen((home / "stderr.txt").c_str(), "w", stderr)) _exit(126);
      execl(SWIPESUM_BINARY_DIR "/swipesum", "swipesum", static_cast<char*>(nullptr));
      _exit(127);
    }
    started_ = Clock::now();
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The wait status once the game ends within ms, or nothing: then it is killed.
  std::optional<int> endsWithin(int ms) { return endsBy(started_ + std::chrono::milliseconds(ms)); }
  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // SIGTERM, and whether the game ended within ms of it (killed outright if not).
  bool endsOnSigtermWithin(int ms) {
    if (pid_ <= 0) return false;
    kill(pid_, SIGTERM);
    return endsBy(Clock::now() + std::chrono::milliseconds(ms)).has_value();
  }
  double secondsToEnd() const { return std::chrono::duration<double>(ended_ - started_).count(); }
  std::string stderrText() const { return readFile(home_ / "stderr.txt"); }

 private:
  std::optional<int> endsBy(Clock::time_point deadline) {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    while (Clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = Clock::now();
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return std::nullopt;
  }

  fs::path home_;
  pid_t pid_ = -1;
  Clock::time_point started_, ended_;
};

const std::string kAdvice =
    "; start the game in a desktop session, or under xvfb-run on a machine without one";
const int kBoundMs = 20000;  // generous: the failure comes in well under a second

void expectFailsWithOneLine(const std::map<std::string, std::optional<std::string>>& env,
                            const std::string& expectedLine) {
  fs::path home = freshDir("sdl_no_display");
  Game game(home, env);
  std::optional<int> status = game.endsWithin(kBoundMs);
  std::string err = game.stderrText();
  ASSERT_TRUE(status) << "still running after " << kBoundMs / 1000
                      << " s, in a window nobody sees; stderr:\n"
                      << err;
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by a signal; stderr:\n" << err;
  EXPECT_NE(WEXITSTATUS(*status), 0);
  std::vector<std::string> said = linesStartingWith(err, "cannot open the window");
  ASSERT_EQ(said.size(), 1u) << "stderr:\n" << err;
  EXPECT_EQ(said[0], expectedLine);
  std::printf("ended with status %d after %.2f s; stderr:\n%s", WEXITSTATUS(*status),
              game.secondsToEnd(), err.c_str());
  fs::remove_all(home);
}

TEST(SdlNoDisplay, NoDisplaySetFailsWithOneLine) {
  expectFailsWithOneLine({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                         "cannot open the window: no display (DISPLAY and WAYLAND_DISPLAY are "
                         "not set)" +
                             kAdvice);
}

TEST(SdlNoDisplay, ADisplayNobodyServesFailsWithOneLine) {
  std::string display = freeDisplay();
  ASSERT_FALSE(display.empty());
  expectFailsWithOneLine(
      {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}},
      "cannot open the window: no display (nothing answers at DISPLAY=" + display + ")" + kAdvice);
}

// A headless driver the user names is taken, and the game runs on it.
class SdlNamedDriver : public testing::TestWithParam<std::string> {};

TEST_P(SdlNamedDriver, TheGameRunsOnIt) {
  fs::path home = freshDir("sdl_named_driver");
  Game game(home, {{"DISPLAY", std::nullopt},
                   {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", GetParam()},
                   {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(game.alive()) << "stderr:\n" << game.stderrText();
  EXPECT_TRUE(game.endsOnSigtermWithin(5000));
  std::string err = game.stderrText();
  EXPECT_TRUE(linesStartingWith(err, "cannot open the window").empty()) << err;
  fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Headless, SdlNamedDriver,
                         testing::Values(std::string("offscreen"), std::string("dummy")),
                         [](const auto& info) { return info.param; });

}  // namespace
