#include <gtest/gtest.h>

#include "support/records_fixture.h"

namespace {

using records_test::RecordsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Stores = RecordsTest;

TEST_F(Stores, FreshInstallLoadsNothingAndSaysSo) {
  EXPECT_EQ(stores.solved.load(), std::nullopt);
  EXPECT_EQ(stores.time_solved.load(), std::nullopt);
  EXPECT_EQ(stores.player.load(), std::nullopt);
  EXPECT_EQ(stores.tabim.load(), std::nullopt);
  EXPECT_THAT(console.lines, ElementsAre(readLine("solved.txt"), readLine("time_solved.txt"),
                                         readLine("player.txt"), readLine("tabim.txt")));
  EXPECT_EQ(console.lines[0], "Could not read scores from \tsolved.txt\t.");
}

TEST_F(Stores, StartValuesAreSavedWhenNeverSet) {
  EXPECT_EQ(stores.solved.get(), 0);
  EXPECT_EQ(stores.time_solved.get(), 0);
  EXPECT_EQ(stores.player.get(), "none");
  EXPECT_EQ(stores.tabim.get(), "none");
  EXPECT_TRUE(stores.solved.save());
  EXPECT_TRUE(stores.player.save());
  EXPECT_EQ(contentOf("solved.txt"), "0");
  EXPECT_EQ(contentOf("player.txt"), "none");
  EXPECT_THAT(console.lines, IsEmpty());
}

TEST_F(Stores, SaveWritesThePlainValueAndNothingElse) {
  put("time_solved.txt", "123456789 and more");
  stores.solved.set(12);
  stores.time_solved.set(754);
  stores.tabim.set("old");
  stores.player.set("Ann \"the\" Bee");
  EXPECT_TRUE(stores.solved.save());
  EXPECT_TRUE(stores.time_solved.save());
  EXPECT_TRUE(stores.tabim.save());
  EXPECT_TRUE(stores.player.save());
  EXPECT_EQ(contentOf("solved.txt"), "12");
  EXPECT_EQ(contentOf("time_solved.txt"), "754");  // the longer old content is gone
  EXPECT_EQ(contentOf("tabim.txt"), "old");
  EXPECT_EQ(contentOf("player.txt"), "Ann \"the\" Bee");
  EXPECT_EQ(stores.solved.load(), 12);
  EXPECT_EQ(stores.player.load(), "Ann \"the\" Bee");
  EXPECT_THAT(temporaries(), IsEmpty());
  EXPECT_THAT(console.lines, IsEmpty());
}

// A negative count or time is written as it is, but reads back as no value,
// quietly, and not as a file that failed to read.
TEST_F(Stores, ANegativeNumberIsNoValue) {
  stores.time_solved.set(-30);
  EXPECT_TRUE(stores.time_solved.save());
  EXPECT_EQ(contentOf("time_solved.txt"), "-30");
  bool unreadable = true;
  EXPECT_EQ(stores.time_solved.load(&unreadable), std::nullopt);
  EXPECT_FALSE(unreadable);
  EXPECT_THAT(console.lines, IsEmpty());
}

TEST_F(Stores, MemoryAndFileAreSeparate) {
  put("solved.txt", "7");
  stores.solved.set(5);
  EXPECT_EQ(stores.solved.get(), 5);
  EXPECT_EQ(stores.solved.load(), 7);  // set without save: the file's value
  EXPECT_EQ(stores.solved.get(), 5);   // and load leaves memory alone
  EXPECT_EQ(contentOf("solved.txt"), "7");
}

// What a numeric record file reads as: blanks and one final line end around a
// decimal number are fine; a negative number is no value; anything else is not
// a number and gives 0, quietly.
TEST_F(Stores, NumericFileContents) {
  constexpr std::optional<std::int64_t> none;
  struct Case {
    const char* content;
    std::optional<std::int64_t> value;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"12", 12},
           {"3\n", 3},
           {"3\r\n", 3},
           {"  42  ", 42},
           {"\t7\t\n", 7},
           {"007", 7},
           {"-5", none},
           {" -1\n", none},
           {"-0", 0},
           {"2147483647", 2147483647},
           {"-2147483648", none},
           {"", 0},
           {" ", 0},
           {"\n", 0},
           {"abc", 0},
           {"12abc", 0},
           {"+5", 0},
           {"1.5", 0},
           {"3.0", 0},
           {"1e3", 0},
           {"0x10", 0},
           {"1 2", 0},
           {"-", 0},
           {"3\n\n", 0},
           {"\n3", 0},
           {"2147483648", 0},
           {"-2147483649", 0},
           {"99999999999999999999999", 0},
       }) {
    put("solved.txt", c.content);
    EXPECT_EQ(stores.solved.load(), c.value) << '"' << c.content << '"';
  }
  EXPECT_THAT(console.lines, IsEmpty());
}

// The largest count the file can hold still takes one more in memory.
TEST_F(Stores, TheCountPlusOneDoesNotOverflow) {
  put("solved.txt", "2147483647");
  stores.solved.set(*stores.solved.load() + 1);
  EXPECT_EQ(stores.solved.get(), 2147483648LL);
}

TEST_F(Stores, TextFilesLoadUnchanged) {
  put("player.txt", "");
  EXPECT_EQ(stores.player.load(), std::string());  // an empty name, not nothing
  put("player.txt", " Zoë\n");
  EXPECT_EQ(stores.player.load(), " Zoë\n");
  put("tabim.txt", "old");
  EXPECT_EQ(stores.tabim.load(), "old");
  EXPECT_THAT(console.lines, IsEmpty());
}

// The temporary file of a save that was killed is ignored, and the next
// save clears it away.
TEST_F(Stores, ALeftoverTemporaryFileIsIgnoredAndReplaced) {
  const std::string leftover = "solved.txt." + std::to_string(records_test::deadPid()) + ".0.tmp";
  put("solved.txt", "4");
  put(leftover, "999999 torn");
  EXPECT_EQ(stores.solved.load(), 4);
  stores.solved.set(5);
  EXPECT_TRUE(stores.solved.save());
  EXPECT_EQ(contentOf("solved.txt"), "5");
  EXPECT_THAT(temporaries(), IsEmpty());
}

TEST_F(Stores, InitNamesTheFile) {
  EXPECT_EQ(stores.solved.filename(), "solved.txt");
  EXPECT_EQ(stores.time_solved.filename(), "time_solved.txt");
  EXPECT_EQ(stores.player.filename(), "player.txt");
  EXPECT_EQ(stores.tabim.filename(), "tabim.txt");

  stores.solved.init("other.txt");
  stores.solved.set(3);
  EXPECT_TRUE(stores.solved.save());
  EXPECT_EQ(contentOf("other.txt"), "3");
  EXPECT_FALSE(has("solved.txt"));
}

// Only a bare name in the documents folder: anything that could reach
// elsewhere falls back to the store's own file.
TEST_F(Stores, InitRefusesNamesOutsideTheFolder) {
  for (const char* name :
       {"../solved.txt", "sub/solved.txt", "/tmp/solved.txt", "a\\b", "", ".", ".."}) {
    stores.solved.init(name);
    EXPECT_EQ(stores.solved.filename(), "solved.txt") << name;
  }
  stores.solved.init(std::string("x\0y", 3));
  EXPECT_EQ(stores.solved.filename(), "solved.txt");
}

TEST_F(Stores, ReadingNothingBeforeInit) {
  records::NumberStore bare(docs, console, "solved.txt", 0);
  put("solved.txt", "9");
  EXPECT_EQ(bare.load(), std::nullopt);
  EXPECT_FALSE(bare.save());
  EXPECT_EQ(contentOf("solved.txt"), "9");
  bare.init();
  EXPECT_EQ(bare.load(), 9);
}

}  // namespace
