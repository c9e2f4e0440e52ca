/*
 * Exercises the document store against a real folder on disk, which a headless backend makes for
 * each fixture test. A test puts a record in place with plain file streams, makes a chosen file
 * step fail, calls the store, and then looks at the return value, the bytes on disk and any
 * leftover ".tmp" files. The rule behind most checks is that a failed replace leaves the old
 * record whole and no temporary behind. Armed failures stay on until they are lifted, so a test
 * clears them before it arms a different one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/harness.h"

using namespace plat;
using testing_support::makeHeadless;

namespace {

// The backend must be declared before the reference, since members are initialised in order and
// docs points into it.
struct DocumentsTest : ::testing::Test {
  std::unique_ptr<headless::Headless> h = makeHeadless();
  Documents& docs = h->platform().documents;

  // Writes past the store, so armed failures do not touch it and an existing file is simply
  // overwritten.
  void put(const std::string& name, const std::string& content) {
    std::ofstream(docs.pathFor(name), std::ios::binary) << content;
  }
  std::string content(const std::string& name) {
    std::ifstream in(docs.pathFor(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary files that saves left in the folder.
  std::vector<std::string> temporaries() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(docs.folder()))
      if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
  }
};

// The path is copied out first because docs dangles once h is reset. The record put in beforehand
// makes the backend remove a folder that is not empty.
TEST_F(DocumentsTest, FolderIsFreshAndGoesAwayWithTheBackend) {
  std::string folder = docs.folder();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  put("solved.txt", "3");
  h.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(DocumentsTest, ReplaceWritesTheRecordAndLeavesNoTemp) {
  EXPECT_TRUE(docs.writable("solved.txt"));  // missing files may be made
  ASSERT_TRUE(docs.replace("solved.txt", "12"));
  EXPECT_EQ(content("solved.txt"), "12");
  EXPECT_TRUE(temporaries().empty());

  ASSERT_TRUE(docs.replace("solved.txt", "7"));
  EXPECT_EQ(docs.read("solved.txt"), "7");
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(DocumentsTest, EachFailingStepKeepsTheOldRecordAndRemovesTheTemp) {
  const FileStep steps[] = {FileStep::OpenWrite, FileStep::Write, FileStep::Flush, FileStep::Close,
                            FileStep::Rename};
  // Each round writes the old time again and arms a single step, so a failure cannot be blamed on
  // the round before.
  for (FileStep step : steps) {
    put("time_solved.txt", "41000");
    docs.clearFailures();
    docs.failAt(step);
    EXPECT_FALSE(docs.replace("time_solved.txt", "39000")) << int(step);
    EXPECT_EQ(content("time_solved.txt"), "41000") << int(step);
    EXPECT_TRUE(temporaries().empty()) << int(step);
  }
  docs.clearFailures();
  EXPECT_TRUE(docs.replace("time_solved.txt", "39000"));
}

// A false result here does not promise that the old record is still there, unlike in the earlier
// steps, so the content is left unchecked.
TEST_F(DocumentsTest, FolderSyncFailureAfterTheRenameIsAFailure) {
  put("solved.txt", "1");
  docs.failAt(FileStep::SyncDir);
  EXPECT_FALSE(docs.replace("solved.txt", "2"));
  EXPECT_TRUE(temporaries().empty());
  // Passing false lifts the failure of this one step.
  docs.failAt(FileStep::SyncDir, false);
  EXPECT_TRUE(docs.replace("solved.txt", "3"));
}

TEST_F(DocumentsTest, ReadTellsAFailedOpenFromAFailedRead) {
  put("player.txt", "ann");
  bool openFailed = false;
  EXPECT_EQ(docs.read("player.txt", &openFailed), "ann");
  EXPECT_FALSE(openFailed);

  EXPECT_EQ(docs.read("absent.txt", &openFailed), std::nullopt);
  EXPECT_TRUE(openFailed);

  docs.failAt(FileStep::OpenRead);
  EXPECT_EQ(docs.read("player.txt", &openFailed), std::nullopt);
  EXPECT_TRUE(openFailed);
  docs.clearFailures();

  // The flag is still true from the failed open above, so this also shows that read sets it back
  // to false when the open worked.
  docs.failAt(FileStep::Read);
  EXPECT_EQ(docs.read("player.txt", &openFailed), std::nullopt);
  EXPECT_FALSE(openFailed);
}

// A rename needs write permission on the folder, not on the file it replaces, so the record's own
// mode has to be checked for this to fail.
TEST_F(DocumentsTest, ReadOnlyRecordIsNotWritableAndNotReplaced) {
  put("tabim.txt", "old");
  ::chmod(docs.pathFor("tabim.txt").c_str(), 0444);
  EXPECT_FALSE(docs.writable("tabim.txt"));
  EXPECT_FALSE(docs.replace("tabim.txt", "new"));
  EXPECT_EQ(content("tabim.txt"), "old");
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(DocumentsTest, OnlyBareNamesAreAccepted) {
  put("inside.txt", "x");
  // Names such as "." and ".." would lead to folders that do exist, so exists has to refuse them
  // by their form and not by looking at the disk.
  for (const std::string bad : {"", ".", "..", "../inside.txt", "sub/inside.txt", "/etc/passwd"}) {
    EXPECT_EQ(docs.read(bad), std::nullopt) << bad;
    EXPECT_FALSE(docs.exists(bad)) << bad;
    EXPECT_FALSE(docs.writable(bad)) << bad;
    EXPECT_FALSE(docs.replace(bad, "y")) << bad;
  }
  EXPECT_EQ(content("inside.txt"), "x");
}

// When the system gives no documents folder the records must go nowhere, not
// to the root of the file system.
TEST(DocumentsWithoutFolder, KeepsNoFileAnywhere) {
  const std::string name = "swipesum-no-folder-probe.txt";
  Documents none("");
  EXPECT_FALSE(none.replace(name, "1"));
  EXPECT_FALSE(none.writable(name));
  EXPECT_FALSE(none.exists(name));
  EXPECT_EQ(none.read(name), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists("/" + name));
  // Cleans up if a failing run did write the file; removing a missing file is no error.
  std::filesystem::remove("/" + name);
}

}  // namespace
