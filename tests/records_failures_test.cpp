#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/records_fixture.h"

namespace {

using plat::FileStep;
using records_test::RecordsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StoreFailures = RecordsTest;

// Every step of a save that can fail before the record is replaced leaves the
// old record whole, no temporary file, the value in memory, and one line.
TEST_F(StoreFailures, AFailedSaveKeepsTheOldRecord) {
  for (FileStep step :
       {FileStep::OpenWrite, FileStep::Write, FileStep::Flush, FileStep::Close, FileStep::Rename}) {
    SCOPED_TRACE(int(step));
    put("solved.txt", "4");
    console.lines.clear();
    docs.failAt(step);
    stores.solved.set(5);
    EXPECT_FALSE(stores.solved.save());
    docs.clearFailures();
    EXPECT_EQ(contentOf("solved.txt"), "4");
    EXPECT_THAT(temporaries(), IsEmpty());
    EXPECT_EQ(stores.solved.get(), 5);
    EXPECT_THAT(console.lines, ElementsAre(saveLine("solved.txt")));
    EXPECT_EQ(console.lines[0], "Error: could not read \tsolved.txt\t.");
  }
}

TEST_F(StoreFailures, AFailedSaveOfANewRecordLeavesNoFile) {
  for (FileStep step : {FileStep::Write, FileStep::Flush, FileStep::Close, FileStep::Rename}) {
    SCOPED_TRACE(int(step));
    docs.failAt(step);
    EXPECT_FALSE(stores.player.save());
    docs.clearFailures();
    EXPECT_FALSE(has("player.txt"));
    EXPECT_THAT(temporaries(), IsEmpty());
  }
}

// Once the new record is in place, a folder that cannot be synced still
// counts as a failure: the rename may not survive a power cut.
TEST_F(StoreFailures, AFolderSyncFailureIsAFailure) {
  put("solved.txt", "4");
  docs.failAt(FileStep::SyncDir);
  stores.solved.set(5);
  EXPECT_FALSE(stores.solved.save());
  docs.clearFailures();
  const std::string now = contentOf("solved.txt");
  EXPECT_TRUE(now == "4" || now == "5") << now;
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_THAT(console.lines, ElementsAre(saveLine("solved.txt")));
}

TEST_F(StoreFailures, AReadOnlyRecordIsNotReplaced) {
  put("tabim.txt", "old");
  std::filesystem::permissions(path("tabim.txt"), std::filesystem::perms::owner_read);
  stores.tabim.set("new");
  EXPECT_FALSE(stores.tabim.save());
  EXPECT_EQ(contentOf("tabim.txt"), "old");
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_THAT(console.lines, ElementsAre(saveLine("tabim.txt")));
}

// A record that exists but refuses to open for writing is left alone, even
// though a fresh file could be renamed over it.
TEST_F(StoreFailures, ARecordThatCannotBeOpenedForWritingIsNotReplaced) {
  put("tabim.txt", "old");
  docs.failAt(FileStep::OpenWrite);
  stores.tabim.set("new");
  EXPECT_FALSE(stores.tabim.save());
  docs.clearFailures();
  EXPECT_EQ(contentOf("tabim.txt"), "old");
  EXPECT_THAT(console.lines, ElementsAre(saveLine("tabim.txt")));
}

// A read that fails, whether at the open or after it, gives nothing: a text
// store must not hand back its start value as if it had been stored.
TEST_F(StoreFailures, AFailedReadGivesNothing) {
  put("solved.txt", "4");
  put("player.txt", "none");
  for (FileStep step : {FileStep::OpenRead, FileStep::Read}) {
    SCOPED_TRACE(int(step));
    console.lines.clear();
    docs.failAt(step);
    EXPECT_EQ(stores.solved.load(), std::nullopt);
    EXPECT_EQ(stores.player.load(), std::nullopt);
    docs.clearFailures();
    EXPECT_THAT(console.lines, ElementsAre(readLine("solved.txt"), readLine("player.txt")));
  }
  EXPECT_EQ(stores.solved.load(), 4);
}

// Callers that must not take a failed read for a missing record can tell
// the two apart.
TEST_F(StoreFailures, AFailedReadOfAFileThatIsThereIsToldApart) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool unreadable;
  };
  const Case cases[] = {
      {"missing", [] {}, false},
      {"cannot be opened",
       [this] {
         put("solved.txt", "57");
         docs.failAt(FileStep::OpenRead);
       },
       true},
      {"cannot be read",
       [this] {
         put("solved.txt", "57");
         docs.failAt(FileStep::Read);
       },
       true},
      {"a folder in its place", [this] { std::filesystem::create_directory(path("solved.txt")); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path("solved.txt"));
    docs.clearFailures();
    c.arrange();
    bool unreadable = !c.unreadable;
    EXPECT_EQ(stores.solved.load(&unreadable), std::nullopt);
    EXPECT_EQ(unreadable, c.unreadable);
  }
  docs.clearFailures();
  std::filesystem::remove_all(path("solved.txt"));
  put("solved.txt", "57");
  bool unreadable = true;
  EXPECT_EQ(stores.solved.load(&unreadable), 57);
  EXPECT_FALSE(unreadable);
}

}  // namespace
