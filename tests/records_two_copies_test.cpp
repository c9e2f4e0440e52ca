// Two copies of the game on one records folder: a launcher clicked twice is
// enough. Each finish raises the count stored at that moment and keeps the
// faster time, in any order of deals and finishes, and two finishes at the
// same moment still count twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/scene.h"
#include "support/records_fixture.h"
#include "support/screens_harness.h"

namespace {

using namespace testsupport;

constexpr const char* kBestLine = "Your best:     ";

struct TwoCopies : records_test::RecordsTest {
  // A copy of the game on the shared folder, at its first start menu.
  std::unique_ptr<ScreensHarness> launch() {
    plat::headless::Options o = gameOptions();
    o.documentsFolder = folder;
    auto copy = std::make_unique<ScreensHarness>(o);
    copy->toMenu();
    return copy;
  }
  // From "start game" on the dealt board to the result panel, the clock
  // having run extraMs more than the swipes take.
  static void finish(ScreensHarness& copy, std::int64_t extraMs) {
    copy.h.advance(extraMs);
    copy.solveAll();
    copy.h.advance(1000);
  }
};

// Both copies deal while "solved.txt" holds 10; the slower finish takes 5 s
// more. Whichever finishes first, the count ends at 12, each panel shows the
// count its own finish stored, and the best is the faster time.
TEST_F(TwoCopies, EachFinishRaisesTheCountStoredAtThatMoment) {
  struct Case {
    const char* what;
    bool firstFinisherIsFaster;
  };
  const Case cases[] = {
      {"the copy that dealt second finishes first, and faster", true},
      {"the copy that dealt first finishes first, and slower", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(folder))
      std::filesystem::remove(e.path());
    put("solved.txt", "10");
    auto a = launch();
    a->press(kStartGame);
    auto b = launch();
    b->press(kStartGame);
    ScreensHarness& first = c.firstFinisherIsFaster ? *b : *a;
    ScreensHarness& second = c.firstFinisherIsFaster ? *a : *b;

    finish(first, c.firstFinisherIsFaster ? 0 : 5000);
    ASSERT_EQ(first.screens(), "result");
    EXPECT_EQ(contentOf("solved.txt"), "11");
    finish(second, c.firstFinisherIsFaster ? 5000 : 0);
    ASSERT_EQ(second.screens(), "result");
    EXPECT_EQ(contentOf("solved.txt"), "12");

    EXPECT_EQ(first.game().solvedPuzzle->text(), "Solved puzzle(s):     11");
    EXPECT_EQ(second.game().solvedPuzzle->text(), "Solved puzzle(s):     12");
    const std::int64_t faster = std::min(first.game().timeNowMili, second.game().timeNowMili);
    ASSERT_LT(faster, (c.firstFinisherIsFaster ? second : first).game().timeNowMili);
    EXPECT_EQ(contentOf("time_solved.txt"), std::to_string(faster));
    EXPECT_EQ(second.game().yourBest->text(), game::timeDisplay(kBestLine, faster));
  }
}

// Two processes finish puzzle after puzzle on one folder, as fast as they
// can: no finish is lost, and the best is the fastest of all.
TEST_F(TwoCopies, TwoProcessesFinishingAtOnceCountEveryFinish) {
  constexpr int kCopies = 2, kFinishes = 40;
  put("solved.txt", "1000");
  int go[2], times[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(times), 0);
  std::vector<pid_t> copies;
  for (int k = 0; k < kCopies; ++k) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(go[1]);
      close(times[0]);
      auto copy = launch();
      char start;
      if (read(go[0], &start, 1) != 1) _exit(2);
      for (int i = 0; i < kFinishes; ++i) {
        copy->press(kStartGame);
        // Every finish takes a time of its own, so the best tells them apart.
        finish(*copy, 10 * (k * kFinishes + i) + 7);
        if (copy->screens() != "result") _exit(3);
        const std::int64_t t = copy->game().timeNowMili;
        if (write(times[1], &t, sizeof t) != sizeof t) _exit(4);
        copy->press(kTryAgain);
      }
      // A finish that found the other copy saving is kept: it goes in once
      // the folder is free.
      for (int i = 0; i < 10000 && copy->p().keptSaves.waiting() > 0; ++i) {
        copy->h.advance(plat::KeptSaves::kRetryMs);
        usleep(1000);
      }
      _exit(copy->p().keptSaves.waiting() == 0 ? 0 : 5);
    }
    copies.push_back(child);
  }
  close(go[0]);
  close(times[1]);
  ASSERT_EQ(write(go[1], "gg", kCopies), kCopies);
  close(go[1]);

  std::vector<std::int64_t> finished;
  for (;;) {
    pollfd pf{times[0], POLLIN, 0};
    if (poll(&pf, 1, 60000) != 1) break;
    std::int64_t t = 0;
    if (read(times[0], &t, sizeof t) != sizeof t) break;
    finished.push_back(t);
  }
  close(times[0]);
  for (pid_t child : copies) {
    kill(child, SIGKILL);  // only one that hangs is still there
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ASSERT_EQ(finished.size(), std::size_t(kCopies * kFinishes));
  EXPECT_EQ(contentOf("solved.txt"), std::to_string(1000 + kCopies * kFinishes));
  EXPECT_EQ(contentOf("time_solved.txt"),
            std::to_string(*std::min_element(finished.begin(), finished.end())));
}

}  // namespace
