// The records folder held by someone else: another copy stopped in a
// terminal or inside a slow save, or any process that locks the folder.
// Nothing is written while it is held, the game is never held up by it, and
// every finish and registration is stored once it is let go.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/scene/scene.h"
#include "support/records_fixture.h"
#include "support/screens_harness.h"

namespace {

using namespace testsupport;
using std::chrono::steady_clock;
using ::testing::Contains;
using ::testing::IsEmpty;

constexpr const char* kBase = "https://lb.example.org";
// Far more than the game ever waits for the folder, far less than a wait
// that ran out a second at a time.
constexpr auto kNotHeldUp = std::chrono::milliseconds(500);

// Another process that locks the records folder until it is let go.
class FolderHolder {
 public:
  explicit FolderHolder(const std::string& folder) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go[1]);
      const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "l", 1) != 1) _exit(1);
      char c;
      while (read(go[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    go_ = go[1];
    char c;
    held_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  ~FolderHolder() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    letGo();
  }
  bool held() const { return held_; }
  void letGo() {
    if (go_ >= 0) close(go_);
    go_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool held_ = false;
};

struct HeldFolder : records_test::RecordsTest {
  std::unique_ptr<ScreensHarness> launch(plat::headless::Options o = gameOptions()) {
    o.documentsFolder = folder;
    auto copy = std::make_unique<ScreensHarness>(o);
    copy->toMenu();
    return copy;
  }
  // From "start game" to the result panel, the clock having run extraMs
  // more than the swipes take; gives how long the game took in real time.
  static steady_clock::duration finish(ScreensHarness& copy, std::int64_t extraMs) {
    copy.press(kStartGame);
    copy.h.advance(extraMs);
    const auto began = steady_clock::now();
    copy.solveAll();
    const auto took = steady_clock::now() - began;
    copy.h.advance(1000);
    return took;
  }
  // Lets the copy's timers try for the folder until its kept saves are in.
  static void settle(ScreensHarness& copy) {
    for (int i = 0; i < 2000 && copy.p().keptSaves.waiting() > 0; ++i) {
      copy.h.advance(plat::KeptSaves::kRetryMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(copy.p().keptSaves.waiting(), 0u);
  }
  static std::string countLine(std::int64_t n) {
    return "Solved puzzle(s):     " + std::to_string(n);
  }
  static std::string bestLine(std::int64_t ms) { return game::timeDisplay("Your best:     ", ms); }
};

// Two copies finish while a third process holds the folder: the panels come
// up at once, nothing is written until it is let go, then both finishes
// count, the best is the faster time, and each panel shows what was stored.
TEST_F(HeldFolder, TwoFinishesWhileItIsHeldBothCountOnceItIsLetGo) {
  put("solved.txt", "10");
  put("time_solved.txt", "90000");
  auto a = launch();
  auto b = launch();
  FolderHolder holder(folder);
  ASSERT_TRUE(holder.held());

  EXPECT_LT(finish(*a, 5000), kNotHeldUp);
  EXPECT_LT(finish(*b, 0), kNotHeldUp);
  ASSERT_EQ(a->screens(), "result");
  ASSERT_EQ(b->screens(), "result");
  const std::int64_t slower = a->game().timeNowMili, faster = b->game().timeNowMili;
  ASSERT_LT(faster, slower);
  // A while later, and still nothing is written.
  a->h.advance(3000);
  b->h.advance(3000);
  EXPECT_EQ(contentOf("solved.txt"), "10");
  EXPECT_EQ(contentOf("time_solved.txt"), "90000");
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_EQ(a->game().solvedPuzzle->text(), countLine(11));
  EXPECT_EQ(b->game().solvedPuzzle->text(), countLine(11));

  holder.letGo();
  settle(*a);
  EXPECT_EQ(contentOf("solved.txt"), "11");
  EXPECT_EQ(contentOf("time_solved.txt"), std::to_string(slower));
  settle(*b);
  EXPECT_EQ(contentOf("solved.txt"), "12");
  EXPECT_EQ(contentOf("time_solved.txt"), std::to_string(faster));
  EXPECT_EQ(a->game().solvedPuzzle->text(), countLine(11));
  EXPECT_EQ(b->game().solvedPuzzle->text(), countLine(12));
  EXPECT_EQ(b->game().yourBest->text(), bestLine(faster));
  EXPECT_THAT(temporaries(), IsEmpty());
}

// Finishes kept while the folder is held are stored in the order they were
// made, each raising the count stored before it; a panel closed meanwhile
// is left closed.
TEST_F(HeldFolder, KeptFinishesAreStoredInTheirOrder) {
  put("solved.txt", "10");
  auto copy = launch();
  FolderHolder holder(folder);
  ASSERT_TRUE(holder.held());
  finish(*copy, 7000);
  const std::int64_t first = copy->game().timeNowMili;
  copy->press(kTryAgain);
  finish(*copy, 2000);
  const std::int64_t second = copy->game().timeNowMili;
  copy->press(kResultClose);
  copy->press(kRefresh);
  finish(*copy, 4000);
  const std::int64_t third = copy->game().timeNowMili;
  EXPECT_EQ(copy->p().keptSaves.waiting(), 3u);
  EXPECT_EQ(contentOf("solved.txt"), "10");

  holder.letGo();
  settle(*copy);
  EXPECT_EQ(contentOf("solved.txt"), "13");
  EXPECT_EQ(contentOf("time_solved.txt"), std::to_string(std::min({first, second, third})));
  EXPECT_EQ(copy->game().solvedPuzzle->text(), countLine(13));
}

// A copy stopped inside its save, with the folder taken and the temporary
// file written but not yet renamed, while another copy finishes: once it
// goes on, both finishes count.
TEST_F(HeldFolder, ACopyStoppedInsideItsSaveLosesNoFinish) {
  put("solved.txt", "10");
  const pid_t stopped = fork();
  ASSERT_NE(stopped, -1);
  if (stopped == 0) {
    auto copy = launch();
    bool once = false;
    copy->p().documents.beforeStep([&once](plat::FileStep s) {
      if (s == plat::FileStep::Rename && !once) {
        once = true;
        raise(SIGSTOP);
      }
    });
    finish(*copy, 5000);
    _exit(copy->p().keptSaves.waiting() == 0 && once ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
  ASSERT_TRUE(WIFSTOPPED(status));

  auto other = launch();
  EXPECT_LT(finish(*other, 0), kNotHeldUp);
  EXPECT_EQ(other->p().keptSaves.waiting(), 1u);
  EXPECT_EQ(contentOf("solved.txt"), "10");

  kill(stopped, SIGCONT);
  ASSERT_EQ(waitpid(stopped, &status, 0), stopped);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contentOf("solved.txt"), "11");
  settle(*other);
  EXPECT_EQ(contentOf("solved.txt"), "12");
  EXPECT_EQ(other->game().solvedPuzzle->text(), countLine(12));
  EXPECT_EQ(contentOf("time_solved.txt"), std::to_string(other->game().timeNowMili));
}

// The server confirms a registration while the folder is held for good:
// the game goes on at once, and the name is stored once it is let go.
TEST_F(HeldFolder, ARegistrationIsStoredOnceTheFolderIsLetGo) {
  put("solved.txt", "3");
  put("time_solved.txt", "83456");
  plat::headless::Options o = gameOptions();
  o.settings.leaderboardBaseUrl = kBase;
  auto copy = launch(o);
  copy->press(kMenuStats);
  ASSERT_TRUE(copy->game().textField);
  copy->h.textFieldType(copy->game().textField, "Ann");
  copy->h.textFieldSubmit(copy->game().textField);
  copy->press(kSubmit);
  ASSERT_TRUE(copy->h.webPopupOpen());

  FolderHolder holder(folder);
  ASSERT_TRUE(holder.held());
  const auto began = steady_clock::now();
  copy->h.webRequest(std::string(kBase) + "/pages/mobile_receive.php?justReg");
  EXPECT_LT(steady_clock::now() - began, kNotHeldUp);
  EXPECT_TRUE(copy->game().welcomePlayer2->visible());
  copy->h.advance(3000);
  EXPECT_FALSE(has("player.txt"));
  EXPECT_FALSE(has("tabim.txt"));

  holder.letGo();
  settle(*copy);
  EXPECT_EQ(contentOf("player.txt"), "Ann");
  EXPECT_EQ(contentOf("tabim.txt"), "old");
}

// Quitting while the folder is still held: one last wait, then a line for
// each record not stored, and still no write.
TEST_F(HeldFolder, QuittingWhileItIsHeldNamesEveryRecordNotStored) {
  put("solved.txt", "10");
  put("time_solved.txt", "90000");
  auto copy = launch();
  FolderHolder holder(folder);
  ASSERT_TRUE(holder.held());
  finish(*copy, 0);
  copy->h.clearConsole();

  const auto began = steady_clock::now();
  copy->p().keptSaves.finish(std::chrono::milliseconds(100));
  EXPECT_GE(steady_clock::now() - began, std::chrono::milliseconds(100));
  const std::vector<std::string> lines = copy->h.consoleLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "Error: solved.txt not stored: another program held the records folder until the "
            "game quit.");
  EXPECT_THAT(lines[1], ::testing::StartsWith("Error: time_solved.txt not stored"));
  EXPECT_EQ(copy->p().keptSaves.waiting(), 0u);
  EXPECT_EQ(contentOf("solved.txt"), "10");
  EXPECT_EQ(contentOf("time_solved.txt"), "90000");
  EXPECT_THAT(temporaries(), IsEmpty());

  // Let go in time, the last wait stores them instead.
  copy->press(kTryAgain);
  finish(*copy, 0);
  holder.letGo();
  copy->h.clearConsole();
  copy->p().keptSaves.finish();
  EXPECT_EQ(contentOf("solved.txt"), "11");
  EXPECT_THAT(copy->h.consoleLines(), IsEmpty());
}

// A folder that cannot be locked at all (a file system that refuses locks)
// is saved as a lone copy would save it, at once.
TEST_F(HeldFolder, AFolderThatCannotBeLockedIsSavedAtOnce) {
  put("solved.txt", "10");
  auto copy = launch();
  copy->p().documents.failAt(plat::FileStep::Lock);
  finish(*copy, 0);
  EXPECT_EQ(copy->p().keptSaves.waiting(), 0u);
  EXPECT_EQ(contentOf("solved.txt"), "11");
  EXPECT_EQ(copy->game().solvedPuzzle->text(), countLine(11));
}

// Below the game: a save while another process holds the folder writes
// nothing at all and says so; a read still reads.
TEST_F(HeldFolder, ASaveUnderSomeoneElsesHoldWritesNothing) {
  put("solved.txt", "10");
  FolderHolder holder(folder);
  ASSERT_TRUE(holder.held());
  {
    const plat::Documents::Hold hold(docs);
    EXPECT_EQ(hold.state(), plat::Documents::HoldState::Busy);
  }
  stores.solved.set(11);
  EXPECT_FALSE(stores.solved.save());
  EXPECT_THAT(console.lines, Contains(saveLine("solved.txt")));
  EXPECT_EQ(contentOf("solved.txt"), "10");
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_EQ(docs.read("solved.txt"), "10");

  holder.letGo();
  const plat::Documents::Hold hold(docs);
  EXPECT_EQ(hold.state(), plat::Documents::HoldState::Held);
  EXPECT_TRUE(stores.solved.save());
  EXPECT_EQ(contentOf("solved.txt"), "11");
}

}  // namespace
