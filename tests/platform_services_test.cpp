/*
 * Checks the small platform services that need no backend: Base64 coding, the seeded random
 * numbers, console line joining and the test for web addresses. Most tests run a table of inputs
 * through one function and label a failure with the input.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/services.h"

using namespace plat;

namespace {

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(base64Encode(plain), coded);
    EXPECT_EQ(base64Decode(coded), plain);
  }
}

// The string includes a zero byte, so both directions must go by length and not stop at a
// terminator.
TEST(Base64, EveryByteRoundTripsAndUsesTheStandardAlphabet) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  std::string coded = base64Encode(all);
  EXPECT_NE(coded.find('+'), std::string::npos);
  EXPECT_NE(coded.find('/'), std::string::npos);
  EXPECT_EQ(base64Decode(coded), all);
}

// The cases cover lengths that are not a multiple of four, padding that is too long or in the
// middle, and characters outside the alphabet, including white space and the URL variant's - and
// _.
TEST(Base64, InvalidInputGivesNothing) {
  for (const std::string bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm=v",
                                "Zm9v!A==", "Zm9v YmFy", "Zm9v\n", "Zm9vYmFy-_"}) {
    EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
  }
}

TEST(RandomNumbers, OneSeedGivesOneSequence) {
  Random a, b;
  a.seed(1700000000);
  b.seed(1700000000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.upTo(9), b.upTo(9));
}

TEST(RandomNumbers, RejectionSamplingOnTheRawOutput) {
  // The first raw output of the standard generator's default seed is
  // 3499211612, which lies below every limit: 3499211612 mod n, plus one.
  struct Case {
    int n, first;
  } cases[] = {{6, 3}, {9, 3499211612u % 9 + 1}, {290, 3499211612u % 290 + 1}, {1, 1}};
  // A new generator for each case makes this its first output. For 6 the remainder is 2, so the
  // answer is 3; for 290 it is 272, so the answer is 273.
  for (const Case& c : cases) {
    Random r;
    r.seed(5489);
    EXPECT_EQ(r.upTo(c.n), c.first) << c.n;
  }
}

// With every value held between 1 and 9, nine distinct ones mean that each came up at least once.
TEST(RandomNumbers, StaysInRangeAndReachesBothEnds) {
  Random r;
  r.seed(42);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = r.upTo(9);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(r.upTo(0), 1);  // no range: the only answer
}

TEST(ConsoleLines, PartsJoinedByOneTab) {
  struct Lines : Console {
    std::vector<std::string> got;
    void line(const std::string& l) override { got.push_back(l); }
  } c;
  c.print({"Could not read scores from ", "solved.txt", "."});
  c.print({"one"});
  // The tab stands between parts even when both are empty.
  c.print({"", ""});
  EXPECT_EQ(c.got,
            (std::vector<std::string>{"Could not read scores from \tsolved.txt\t.", "one", "\t"}));
}

TEST(WebAddresses, OnlyAbsoluteHttpAndHttps) {
  struct Case {
    std::string url;
    bool ok;
  } cases[] = {
      {"https://example.org/pages/mobile.php?data1=YQ==", true},
      {"http://127.0.0.1:8080/x", true},
      {"HTTPS://Example.org", true},
      {"", false},
      {"/pages/mobile.php?data1=YQ==", false},  // no base address configured
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
}

}  // namespace
