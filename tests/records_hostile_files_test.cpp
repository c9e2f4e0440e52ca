// Records that are not what the game wrote: links, pipes, folders, devices
// and huge files put in the folder by someone else, and links planted where
// a save makes its temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "support/records_fixture.h"

namespace {

namespace fs = std::filesystem;
using records_test::RecordsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr const char* kSecret = "root:x:0:0:root:/root:/bin/sh";

struct HostileFiles : RecordsTest {
  HostileFiles() : outside(records_test::makeTempFolder()) {
    std::ofstream(secret(), std::ios::binary) << kSecret;
  }
  ~HostileFiles() override {
    std::error_code ec;
    fs::remove_all(outside, ec);
  }
  std::string secret() const { return outside + "/passwd"; }
  std::string secretNow() const {
    std::ifstream in(secret(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool isLink(const std::string& name) const { return fs::is_symlink(path(name)); }

  // Runs a record operation on a thread of its own. One that is still
  // waiting after two seconds fails the test, and a writer that opens and
  // closes player.txt then lets a blocked open of a pipe go.
  template <class F>
  auto within2s(F op) {
    auto done = std::async(std::launch::async, op);
    if (done.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      ADD_FAILURE() << "the record operation blocked";
      const int w = ::open(path("player.txt").c_str(), O_WRONLY | O_NONBLOCK);
      const int r = ::open(path("player.txt").c_str(), O_RDONLY | O_NONBLOCK);
      if (w >= 0) ::close(w);
      if (r >= 0) ::close(r);
    }
    return done.get();
  }

  std::string outside;
};

// None of these is a record: it loads as nothing with the usual line, it
// cannot be saved over, and nothing is followed, read or waited for.
TEST_F(HostileFiles, OnlyAPlainFileIsARecord) {
  struct Case {
    const char* what;
    // Makes it at the record's path; false when this system cannot.
    std::function<bool(const char* at, const char* outsideFile)> make;
  };
  const Case cases[] = {
      {"a link to a file outside the folder",
       [](const char* at, const char* out) { return ::symlink(out, at) == 0; }},
      {"a link to a device",
       [](const char* at, const char*) { return ::symlink("/dev/null", at) == 0; }},
      {"a pipe", [](const char* at, const char*) { return ::mkfifo(at, 0644) == 0; }},
      {"a folder", [](const char* at, const char*) { return ::mkdir(at, 0755) == 0; }},
      {"a device",
       [](const char* at, const char*) { return ::mknod(at, S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(path("player.txt"), ec);
    console.lines.clear();
    if (!c.make(path("player.txt").c_str(), secret().c_str())) {
      std::cout << "cannot make " << c.what << " here; skipped\n";
      continue;
    }
    EXPECT_EQ(within2s([&] { return stores.player.load(); }), std::nullopt);
    EXPECT_EQ(within2s([&] { return docs.read("player.txt"); }), std::nullopt);
    EXPECT_TRUE(docs.exists("player.txt"));
    EXPECT_FALSE(within2s([&] { return docs.writable("player.txt"); }));
    stores.player.set("Ann");
    EXPECT_FALSE(within2s([&] { return stores.player.save(); }));
    EXPECT_THAT(console.lines, ElementsAre(readLine("player.txt"), saveLine("player.txt")));
    EXPECT_EQ(secretNow(), kSecret);
  }
}

TEST_F(HostileFiles, ALinkLeftDanglingStillExists) {
  ASSERT_EQ(::symlink((outside + "/gone").c_str(), path("solved.txt").c_str()), 0);
  EXPECT_TRUE(docs.exists("solved.txt"));
  EXPECT_FALSE(docs.writable("solved.txt"));
  EXPECT_EQ(stores.solved.load(), std::nullopt);
}

// The cap stands well above anything the game writes; a file over it is no
// record, however it got so big, and a value over it is never written.
TEST_F(HostileFiles, ARecordOverTheCapIsNotReadAndNotWritten) {
  const std::size_t cap = plat::kRecordMaxBytes;
  struct Case {
    const char* what;
    std::size_t size;
    bool loads;
  };
  const Case cases[] = {
      {"exactly the cap", cap, true},
      {"one byte over", cap + 1, false},
      {"a hundred megabytes", 100u << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console.lines.clear();
    put("player.txt", "");
    fs::resize_file(path("player.txt"), c.size);  // sparse: costs no disk
    const auto got = stores.player.load();
    EXPECT_EQ(got.has_value(), c.loads);
    if (got) {
      EXPECT_EQ(got->size(), c.size);
    }
    EXPECT_EQ(console.lines.size(), c.loads ? 0u : 1u);
  }

  put("player.txt", "Ann");
  console.lines.clear();
  stores.player.set(std::string(cap + 1, 'x'));
  EXPECT_FALSE(stores.player.save());
  EXPECT_EQ(contentOf("player.txt"), "Ann");
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_THAT(console.lines, ElementsAre(saveLine("player.txt")));

  stores.player.set(std::string(cap, 'x'));
  EXPECT_TRUE(stores.player.save());
  EXPECT_EQ(stores.player.load(), std::string(cap, 'x'));
}

// Links planted on the names a save picks for its temporary file are never
// written through, not even to a read-only file (which root could write),
// and the record that results is a plain file. A link on a name of this
// process's id is a leftover and goes, as a link; one on any other name stays.
TEST_F(HostileFiles, ALinkOnATemporaryNameIsNeverWrittenThrough) {
  fs::permissions(secret(), fs::perms::owner_read);
  const std::string own = "solved.txt." + std::to_string(getpid()) + ".";
  std::vector<std::string> planted;
  for (int n = 0; n < 10; ++n) planted.push_back(own + std::to_string(n) + ".tmp");
  const std::string other = "solved.txt.tmp";
  planted.push_back(other);
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE("save " + std::to_string(save));
    for (const std::string& p : planted) {
      std::error_code ec;
      fs::remove(path(p), ec);
      ASSERT_EQ(::symlink(secret().c_str(), path(p).c_str()), 0) << p;
    }
    // The save's draws land on the links first, as names known in advance would.
    docs.drawTemporaryNumbersFrom([n = std::uint64_t(0)]() mutable { return n++; });
    stores.solved.set(save);
    EXPECT_TRUE(stores.solved.save());
    EXPECT_EQ(contentOf("solved.txt"), std::to_string(save));
    EXPECT_FALSE(isLink("solved.txt"));
    EXPECT_EQ(secretNow(), kSecret);
    EXPECT_THAT(temporaries(), ElementsAre(other));
    EXPECT_TRUE(isLink(other));
    EXPECT_THAT(console.lines, IsEmpty());
  }
}

// Every launch in a sandbox may get the same process id, so the temporary
// files of a killed copy can carry this process's id: however many there
// are, the save goes through and takes them all away; what is no file of a
// save (a folder) is passed by and left.
TEST_F(HostileFiles, LeftoversOfThisProcessIdNeverStopASave) {
  const std::string own = "solved.txt." + std::to_string(getpid()) + ".";
  struct Case {
    const char* what;
    int planted;
    std::function<void(const std::string& at)> make;
    std::size_t left;
  };
  const Case cases[] = {
      {"files", 200, [&](const std::string& at) { std::ofstream(at) << "12"; }, 0},
      {"links", 200,
       [&](const std::string& at) { ASSERT_EQ(::symlink(secret().c_str(), at.c_str()), 0); }, 0},
      {"folders", 3, [&](const std::string& at) { ASSERT_TRUE(fs::create_directory(at)); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path(), ec);
    put("solved.txt", "3");
    for (int n = 0; n < c.planted; ++n) c.make(path(own + std::to_string(n) + ".tmp"));
    console.lines.clear();

    stores.solved.set(4);
    EXPECT_TRUE(stores.solved.save());
    EXPECT_EQ(contentOf("solved.txt"), "4");
    EXPECT_EQ(secretNow(), kSecret);
    EXPECT_THAT(console.lines, IsEmpty());
    EXPECT_EQ(temporaries().size(), c.left);
  }
}

// In a container the process id is known before the game starts, and so is
// any name made from it: folders planted on the names this copy would take
// (in turn, as earlier versions did, or as its draws come) never stop a save,
// and a name that is taken is passed by, not cleared.
TEST_F(HostileFiles, FoldersOnTheNextTemporaryNamesNeverStopASave) {
  const std::string own = "solved.txt." + std::to_string(getpid()) + ".";
  struct Case {
    const char* what;
    std::uint64_t first;  // the first name planted
    int planted;
    bool drawsKnown;  // the save draws the planted numbers first
  };
  const Case cases[] = {
      {"the names taken in turn", 0, 150, false},
      {"the names the draws give", 1000, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path(), ec);
    put("solved.txt", "3");
    for (int n = 0; n < c.planted; ++n)
      ASSERT_TRUE(fs::create_directory(path(own + std::to_string(c.first + n) + ".tmp")));
    docs.drawTemporaryNumbersFrom(nullptr);
    if (c.drawsKnown) docs.drawTemporaryNumbersFrom([n = c.first]() mutable { return n++; });
    console.lines.clear();

    stores.solved.set(4);
    EXPECT_TRUE(stores.solved.save());
    EXPECT_EQ(contentOf("solved.txt"), "4");
    EXPECT_EQ(temporaries().size(), std::size_t(c.planted));
    EXPECT_THAT(console.lines, IsEmpty());
  }
}

// A save takes away what killed saves of the same record left, and nothing
// else: not the file of a save that may still be running, not another
// record's, not a name it did not make, and a link only as a link.
TEST_F(HostileFiles, ASaveClearsTheTemporaryFilesOfEndedProcessesOnly) {
  const std::string dead = std::to_string(records_test::deadPid());
  const std::string live = std::to_string(getppid());
  put("solved.txt." + dead + ".3.tmp", "12");
  ASSERT_EQ(::symlink(secret().c_str(), path("solved.txt." + dead + ".4.tmp").c_str()), 0);
  put("solved.txt." + live + ".1.tmp", "1");
  put("time_solved.txt." + dead + ".1.tmp", "1");
  put("solved.txt.notes.tmp", "mine");

  stores.solved.set(5);
  EXPECT_TRUE(stores.solved.save());
  EXPECT_THAT(temporaries(),
              UnorderedElementsAre("solved.txt." + live + ".1.tmp",
                                   "time_solved.txt." + dead + ".1.tmp", "solved.txt.notes.tmp"));
  EXPECT_EQ(secretNow(), kSecret);
  EXPECT_EQ(contentOf("solved.txt"), "5");
}

}  // namespace
