// An X display for tests that drive real windows: the one in DISPLAY (make
// test runs ctest under xvfb-run), or else an Xvfb of the test's own, started
// on first use and stopped when the test program ends. Tests skip when there
// is neither.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace testsupport {

class XDisplay {
 public:
  // True when DISPLAY names a display (ours if we had to start one).
  static bool ensure() {
    static XDisplay d;
    return d.ok_;
  }

 private:
  XDisplay() {
    const char* given = std::getenv("DISPLAY");
    if (given && *given) {
      ok_ = true;
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = -1;
      return;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ok_ = true;
  }
  ~XDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool ok_ = false;
  pid_t pid_ = -1;
};

}  // namespace testsupport

#define REQUIRE_X_DISPLAY()                                                        \
  do {                                                                             \
    if (!testsupport::XDisplay::ensure()) GTEST_SKIP() << "no X server available"; \
  } while (0)
