// The fixed table of the board's straight segments and their sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scene/segments.h"

namespace {

using game::segmentSums;
using game::segmentTable;

// Every segment name, by segment index, run by run.
const std::vector<std::string> kNamesInIndexOrder = {
    "hv12",   "hv13",   "hv14",   "hv15",   "hv16",   "hv23",   "hv24",   "hv25",
    "hv26",   "hv34",   "hv35",   "hv36",   "hv45",   "hv46",   "hv56",  // 1-15
    "hv78",   "hv79",   "hv710",  "hv711",  "hv712",  "hv89",   "hv810",  "hv811",
    "hv812",  "hv910",  "hv911",  "hv912",  "hv1011", "hv1012", "hv1112",  // 16-30
    "hv1314", "hv1315", "hv1316", "hv1317", "hv1318", "hv1415", "hv1416", "hv1417",
    "hv1418", "hv1516", "hv1517", "hv1518", "hv1617", "hv1618", "hv1718",  // 31-45
    "hv1920", "hv1921", "hv1922", "hv1923", "hv1924", "hv2021", "hv2022", "hv2023",
    "hv2024", "hv2122", "hv2123", "hv2124", "hv2223", "hv2224", "hv2324",  // 46-60
    "hv2526", "hv2527", "hv2528", "hv2529", "hv2530", "hv2627", "hv2628", "hv2629",
    "hv2630", "hv2728", "hv2729", "hv2730", "hv2829", "hv2830", "hv2930",  // 61-75
    "hv3132", "hv3133", "hv3134", "hv3135", "hv3136", "hv3233", "hv3234", "hv3235",
    "hv3236", "hv3334", "hv3335", "hv3336", "hv3435", "hv3436", "hv3536",  // 76-90
    "vh17",   "vh113",  "vh119",  "vh125",  "vh131",  "vh713",  "vh719",  "vh725",
    "vh731",  "vh1319", "vh1325", "vh1331", "vh1925", "vh1931", "vh2531",  // 91-105
    "vh28",   "vh214",  "vh220",  "vh226",  "vh232",  "vh814",  "vh820",  "vh826",
    "vh832",  "vh1420", "vh1426", "vh1432", "vh2026", "vh2032", "vh2632",  // 106-120
    "vh39",   "vh315",  "vh321",  "vh327",  "vh333",  "vh915",  "vh921",  "vh927",
    "vh933",  "vh1521", "vh1527", "vh1533", "vh2127", "vh2133", "vh2733",  // 121-135
    "vh410",  "vh416",  "vh422",  "vh428",  "vh434",  "vh1016", "vh1022", "vh1028",
    "vh1034", "vh1622", "vh1628", "vh1634", "vh2228", "vh2234", "vh2834",  // 136-150
    "vh511",  "vh517",  "vh523",  "vh529",  "vh535",  "vh1117", "vh1123", "vh1129",
    "vh1135", "vh1723", "vh1729", "vh1735", "vh2329", "vh2335", "vh2935",  // 151-165
    "vh612",  "vh618",  "vh624",  "vh630",  "vh636",  "vh1218", "vh1224", "vh1230",
    "vh1236", "vh1824", "vh1830", "vh1836", "vh2430", "vh2436", "vh3036",  // 166-180
    "d512",                                                                // 181
    "d411",   "d418",   "d1118",                                           // 182-184
    "d310",   "d317",   "d324",   "d1017",  "d1024",  "d1724",             // 185-190
    "d29",    "d216",   "d223",   "d230",   "d916",   "d923",   "d930",   "d1623",
    "d1630",  "d2330",  // 191-200
    "d18",    "d115",   "d122",   "d129",   "d136",   "d815",   "d822",   "d829",
    "d836",   "d1522",  "d1529",  "d1536",  "d2229",  "d2236",  "d2936",  // 201-215
    "d714",   "d721",   "d728",   "d735",   "d1421",  "d1428",  "d1435",  "d2128",
    "d2135",  "d2835",                                          // 216-225
    "d1320",  "d1327",  "d1334",  "d2027",  "d2034",  "d2734",  // 226-231
    "d1926",  "d1933",  "d2633",                                // 232-234
    "d2532",                                                    // 235
    "s27",                                                      // 236
    "s38",    "s313",   "s813",                                 // 237-239
    "s49",    "s414",   "s419",   "s914",   "s919",   "s1419",  // 240-245
    "s510",   "s515",   "s520",   "s525",   "s1015",  "s1020",  "s1025",  "s1520",
    "s1525",  "s2025",  // 246-255
    "s611",   "s616",   "s621",   "s626",   "s631",   "s1116",  "s1121",  "s1126",
    "s1131",  "s1621",  "s1626",  "s1631",  "s2126",  "s2131",  "s2631",  // 256-270
    "s1217",  "s1222",  "s1227",  "s1232",  "s1722",  "s1727",  "s1732",  "s2227",
    "s2232",  "s2732",                                          // 271-280
    "s1823",  "s1828",  "s1833",  "s2328",  "s2333",  "s2833",  // 281-286
    "s2429",  "s2434",  "s2934",                                // 287-289
    "s3035",                                                    // 290
};

// Fixes the numbering itself, since targets and the used and marked flags are kept by segment
// index. The table counts from 1 and the list above from 0, hence the i - 1; entry 0 must be empty
// so that it can never pass for a segment.
TEST(SceneSegments, AllNamesDistinctInIndexOrder) {
  ASSERT_EQ(kNamesInIndexOrder.size(), 290u);
  const auto& table = segmentTable();
  std::set<std::string> seen;
  for (int i = 1; i <= 290; ++i) {
    EXPECT_EQ(table[i].name, kNamesInIndexOrder[i - 1]) << "index " << i;
    seen.insert(table[i].name);
  }
  EXPECT_EQ(seen.size(), 290u);
  EXPECT_TRUE(table[0].name.empty());
  EXPECT_TRUE(table[0].cells.empty());
}

TEST(SceneSegments, IndexSpotChecks) {
  // The edges of the runs: a row of 6 cells has 15 start and end pairs, so the six rows fill 1-90
  // and the six columns 91-180. The two diagonal directions have 55 segments apiece, 181-235 and
  // 236-290.
  const std::map<int, std::string> spots = {
      {1, "hv12"},     {15, "hv56"},    {16, "hv78"},  {90, "hv3536"}, {91, "vh17"},
      {105, "vh2531"}, {180, "vh3036"}, {181, "d512"}, {201, "d18"},   {205, "d136"},
      {235, "d2532"},  {236, "s27"},    {256, "s611"}, {260, "s631"},  {290, "s3035"},
  };
  for (const auto& [index, name] : spots) EXPECT_EQ(segmentTable()[index].name, name);
}

TEST(SceneSegments, CellsFollowFromTheName) {
  // A name joins the first and last cell without a separator, so these include ones that could be
  // split in more than one way: d115 runs from 1 to 15, not from 11 to 5. Between the ends the
  // cell number grows by 1 along a row, 6 down a column, 7 down-right and 5 down-left.
  const std::map<std::string, std::vector<int>> cases = {
      {"hv1112", {11, 12}},
      {"d115", {1, 8, 15}},
      {"s611", {6, 11}},
      {"vh131", {1, 7, 13, 19, 25, 31}},
      {"d136", {1, 8, 15, 22, 29, 36}},
      {"s631", {6, 11, 16, 21, 26, 31}},
      {"s27", {2, 7}},
  };
  std::size_t found = 0;
  for (const auto& s : segmentTable()) {
    auto it = cases.find(s.name);
    if (it != cases.end()) {
      EXPECT_EQ(s.cells, it->second) << s.name;
      ++found;
    }
  }
  // A case whose name is not in the table would otherwise be skipped without a failure.
  EXPECT_EQ(found, cases.size());
}

// Cells count from 1, row by row, while rows and columns here count from 0: cell 12 is row 1,
// column 5, and cell 13 is row 2, column 0.
int rowOf(int cell) { return (cell - 1) / 6; }
int colOf(int cell) { return (cell - 1) % 6; }

// Every segment is 2 to 6 neighbouring cells on one straight line, and no
// line wraps from one row into the next.
TEST(SceneSegments, EverySegmentIsAStraightRunOfNeighbours) {
  std::map<std::pair<char, int>, int> byFamilyAndLength;
  for (int i = 1; i <= 290; ++i) {
    const auto& s = segmentTable()[i];
    // An ASSERT, because the next lines read the first two cells.
    ASSERT_GE(s.cells.size(), 2u) << s.name;
    ASSERT_LE(s.cells.size(), 6u) << s.name;
    // The first pair sets the step and the loop holds the rest to it. A run that wrapped from 6 to
    // 7 would step one row down and five columns back, which matches none of the directions below.
    const int dr = rowOf(s.cells[1]) - rowOf(s.cells[0]);
    const int dc = colOf(s.cells[1]) - colOf(s.cells[0]);
    for (std::size_t j = 1; j < s.cells.size(); ++j) {
      EXPECT_EQ(rowOf(s.cells[j]) - rowOf(s.cells[j - 1]), dr) << s.name;
      EXPECT_EQ(colOf(s.cells[j]) - colOf(s.cells[j - 1]), dc) << s.name;
    }
    const char family = s.name[0];
    // The first letter is enough to tell the families apart. The order of cells matters too: an s
    // segment must go down and to the left, so a list in reverse order would fail.
    const std::map<char, std::pair<int, int>> direction = {
        {'h', {0, 1}}, {'v', {1, 0}}, {'d', {1, 1}}, {'s', {1, -1}}};
    EXPECT_EQ(direction.at(family), std::make_pair(dr, dc)) << s.name;
    const std::string expectName = s.name.substr(0, s.name.find_first_of("0123456789"));
    // Rebuilds the name from the cells, for example hv + 11 + 12 = hv1112, so name and cells
    // cannot drift apart.
    EXPECT_EQ(s.name,
              expectName + std::to_string(s.cells.front()) + std::to_string(s.cells.back()));
    ++byFamilyAndLength[{family, int(s.cells.size())}];
  }
  // Segments per family and length: rows, columns, down-right, down-left.
  const int counts[5][4] = {
      {30, 30, 25, 25}, {24, 24, 16, 16}, {18, 18, 9, 9}, {12, 12, 4, 4}, {6, 6, 1, 1}};
  const char families[4] = {'h', 'v', 'd', 's'};
  // A run of length len has 7 - len starting places in a row or column, so six lines give 6 * (7 -
  // len), and the diagonals give (7 - len) squared. For length 3 that is 24 and 16. The 20 counts
  // add up to 290.
  for (int len = 2; len <= 6; ++len) {
    for (int f = 0; f < 4; ++f) {
      // A family and length that never occurred reads as 0 from the map, so it fails here as a
      // wrong count.
      EXPECT_EQ((byFamilyAndLength[{families[f], len}]), counts[len - 2][f])
          << families[f] << " length " << len;
    }
  }
}

TEST(SceneSegments, CornersAndRowEndsTakeNoPartWhereTheyCannot) {
  for (const auto& s : segmentTable()) {
    // Entry 0 has no cells, so it passes these checks without special care.
    const auto has = [&](int c) { return std::count(s.cells.begin(), s.cells.end(), c) > 0; };
    // 6 and 7, like 12 and 13, follow each other in number but lie at opposite ends of
    // neighbouring rows.
    EXPECT_FALSE(has(6) && has(7)) << s.name;
    EXPECT_FALSE(has(12) && has(13)) << s.name;
    if (!s.name.empty() && s.name[0] == 'd') {
      // The corners 6 and 31 are alone on their down-right lines, and a segment needs at least two
      // cells.
      EXPECT_FALSE(has(6) || has(31)) << s.name;
    }
    if (!s.name.empty() && s.name[0] == 's') {
      // The same holds for corners 1 and 36 on the down-left lines.
      EXPECT_FALSE(has(1) || has(36)) << s.name;
    }
  }
}

// Builds the digits in the layout segmentSums takes, cells 1 to 36 with slot 0 unused and left at
// 0. The tests pass lambdas without captures, which turn into the plain function pointer.
std::array<int, 37> board(int (*digit)(int cell)) {
  std::array<int, 37> r{};
  for (int n = 1; n <= 36; ++n) r[n] = digit(n);
  return r;
}

TEST(SceneSegments, SumsOfAnAllOnesBoardAreTheLengths) {
  const auto sums = segmentSums(board([](int) { return 1; }));
  std::map<int, int> histogram;
  for (int i = 1; i <= 290; ++i) {
    // With a 1 in every cell, a sum counts the cells added, so a cell missed or added twice shows
    // at once.
    EXPECT_EQ(sums[i], int(segmentTable()[i].cells.size()));
    ++histogram[sums[i]];
  }
  // These are the per-length counts over the four families: for length 2, 30 + 30 + 25 + 25 = 110.
  EXPECT_EQ(histogram, (std::map<int, int>{{2, 110}, {3, 80}, {4, 54}, {5, 32}, {6, 14}}));
}

TEST(SceneSegments, SumsOfAnAllNinesBoard) {
  const auto sums = segmentSums(board([](int) { return 9; }));
  std::set<std::string> fiftyFour;
  int eighteens = 0;
  for (int i = 1; i <= 290; ++i) {
    // 54 is 6 * 9, so it picks out the full-length lines: six rows, six columns and the two long
    // diagonals. In the same way 18 means two cells.
    if (sums[i] == 54) fiftyFour.insert(segmentTable()[i].name);
    if (sums[i] == 18) ++eighteens;
  }
  EXPECT_EQ(eighteens, 110);
  EXPECT_EQ(fiftyFour,
            (std::set<std::string>{"hv16", "hv712", "hv1318", "hv1924", "hv2530", "hv3136", "vh131",
                                   "vh232", "vh333", "vh434", "vh535", "vh636", "d136", "s631"}));
}

TEST(SceneSegments, SumsOfACountingBoard) {
  // The digits run 1 to 9 and start over, so cell 10 holds 1 and cell 36 holds 9. Differing digits
  // reveal a sum that takes the wrong cells, which a uniform board would hide.
  const auto sums = segmentSums(board([](int n) { return (n - 1) % 9 + 1; }));
  // d136 adds cells 1, 8, 15, 22, 29 and 36, which hold 1 + 8 + 6 + 4 + 2 + 9 = 30. s631 adds 6 +
  // 2 + 7 + 3 + 8 + 4, also 30.
  const std::map<std::string, int> expected = {
      {"hv12", 3}, {"vh17", 8}, {"d136", 30}, {"s631", 30}, {"hv3536", 8 + 9}};
  std::size_t found = 0;
  for (int i = 1; i <= 290; ++i) {
    auto it = expected.find(segmentTable()[i].name);
    if (it != expected.end()) {
      EXPECT_EQ(sums[i], it->second) << it->first;
      ++found;
    }
  }
  EXPECT_EQ(found, expected.size());
  // Index 0 names no segment, so its sum stays 0.
  EXPECT_EQ(sums[0], 0);
}

}  // namespace
