// The table reader on texts held in memory: what each kind of table reads as (names,
// values bit for bit, gaps, warnings), the message of each table that cannot be read, and
// numbers written with 17 significant digits coming back exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/Table.h"

using namespace rz;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// True when both are NaN, whatever their bits, and otherwise only when the bits match. So 0.0 and
// -0.0 count as different (their sign bits differ), though == would call them equal; the
// SignsAndBlanks case depends on this to check that "-0" reads as -0.0.
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Prints each value with 17 significant digits and a trailing space, so two doubles that differ
// only in the last bit print differently in a failure message. The 32-byte buffer holds the
// longest such form, such as a negative subnormal with its exponent.
std::string Show(const std::vector<double>& v) {
  std::string s;
  for (double d : v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g ", d);
    s += text;
  }
  return s;
}

// A size mismatch sets same to false before any element is read, so the loop never indexes past
// the shorter list. The loop stops at the first pair Same rejects, and the failure message shows
// both lists whole.
void ExpectValues(const std::vector<double>& Expected, const std::vector<double>& Actual) {
  bool same = Expected.size() == Actual.size();
  for (std::size_t i = 0; same && i < Expected.size(); ++i) same = Same(Expected[i], Actual[i]);
  EXPECT_TRUE(same) << "expected " << Show(Expected) << "\n  actual " << Show(Actual);
}

// FileColumn is the 1-based position of the column in the file, counting the X column. In XByName,
// for instance, "a" is 1 and "c" is 3 while "b" is taken as X.
struct TSeriesWant {
  std::string Name;
  int FileColumn;
  std::vector<double> Values;
};

// One row of the table of good texts, filled by aggregate initialization in Cases, so the order of
// these fields is the order of the values there. Warnings are expected word for word and in order.
struct TCase {
  std::string Name;
  std::string Text;
  TTableOptions Options;
  std::string XName;
  bool XDateTime;
  bool XAscending;
  std::vector<double> X;
  std::vector<TSeriesWant> Series;
  std::vector<std::string> Warnings;
};

// Each of these helpers returns default options with one field set, so a case can name its single
// option inline.
TTableOptions XColumn(const std::string& Column) {
  TTableOptions o;
  o.XColumn = Column;
  return o;
}

TTableOptions Index() {
  TTableOptions o;
  o.Index = true;
  return o;
}

TTableOptions Delimiter(char D) {
  TTableOptions o;
  o.Delimiter = D;
  return o;
}

// 2024-03-01 as days since 30 December 1899.
constexpr double March1 = 45352;

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"CommaWithHeader", "time,temp,hum\n1,2.5,3\n2,,4\n", {}, "time", false, true, {1, 2},
       {{"temp", 2, {2.5, NaN}}, {"hum", 3, {3, 4}}}, {}},
      {"Tab", "a\tb c\n1\t2\n3\t\n", {}, "a", false, true, {1, 3}, {{"b c", 2, {2, NaN}}}, {}},
      {"SemicolonWithDecimalCommas", "x;y\n1;1,5\n2;2.25\n", {}, "x", false, true, {1, 2}, {{"y", 2, {1.5, 2.25}}}, {}},
      {"Whitespace", "  x   y  z\n1  2\t\t3\n 4 5 6 \n", {}, "x", false, true, {1, 4},
       {{"y", 2, {2, 5}}, {"z", 3, {3, 6}}}, {}},
      {"WhitespaceGiven", "x y\n1 2\n", Delimiter(' '), "x", false, true, {1}, {{"y", 2, {2}}}, {}},
      {"Quoting", "name,\"a,b\",\"say \"\"hi\"\"\"\n1,\"2\",3\n\"4\",\"5.5\", 6\n", {}, "name", false, true, {1, 4},
       {{"a,b", 2, {2, 5.5}}, {"say \"hi\"", 3, {3, 6}}}, {}},
      {"QuotedNewlineInHeader", "x,\"multi\nline\"\n1,2\n2,3\n", {}, "x", false, true, {1, 2},
       {{"multi\nline", 2, {2, 3}}}, {}},
      {"QuotedNewlinesCountInLineNumbers", "x,y\n1,\"t\nu\"\n2,5\n3,bad\n", {}, "x", false, true, {1, 2, 3},
       {{"y", 2, {NaN, 5, NaN}}},
       {"t.csv:2:2: column \"y\": 2 cells are not numbers (first \"t u\"); drawn as gaps"}},
      {"ByteOrderMarkAndCrLf", "\xEF\xBB\xBFx,y\r\n1,2\r\n3,4\r\n", {}, "x", false, true, {1, 3}, {{"y", 2, {2, 4}}}, {}},
      {"CommentsAndBlankLines", "# made by hand\n\nx,y\n# later\n1,2\n\n  \n3,4\n", {}, "x", false, true, {1, 3},
       {{"y", 2, {2, 4}}}, {}},
      {"NoHeader", "1,2,3\n4,5,6\n", {}, "Column 1", false, true, {1, 4},
       {{"Column 2", 2, {2, 5}}, {"Column 3", 3, {3, 6}}}, {}},
      {"NoHeaderDates", "2024-03-01,5\n2024-03-02,6\n", {}, "Column 1", true, true, {March1, March1 + 1},
       {{"Column 2", 2, {5, 6}}}, {}},
      {"DatesAndTimes", "t,v\n2024-03-01,1\n2024-03-01T12:00:00,2\n2024-03-01 18:00,3\n2024-03-02 06:00:00.500,4\n",
       {}, "t", true, true, {March1, March1 + 0.5, March1 + 0.75, March1 + 1 + (6 * 3600 + 0.5) / 86400},
       {{"v", 2, {1, 2, 3, 4}}}, {}},
      // Across the change to summer time: written in +01:00 then +02:00, shown in +01:00.
      {"OffsetsAcrossSummerTime",
       "t,v\n2024-03-31T01:00:00+01:00,1\n2024-03-31T03:00:00+02:00,2\n2024-03-31T04:00:00+0200,3\n", {}, "t", true,
       true, {March1 + 30 + 1.0 / 24, March1 + 30 + 2.0 / 24, March1 + 30 + 3.0 / 24}, {{"v", 2, {1, 2, 3}}}, {}},
      {"OffsetsShownInTheFirst", "t,v\n2024-03-01T00:00:00Z,1\n2024-03-01T02:00:00+02:00,2\n2024-03-01T12:00,3\n",
       {}, "t", true, true, {March1, March1, March1 + 0.5}, {{"v", 2, {1, 2, 3}}}, {}},
      {"WhitespaceDateAndTime", "time value\n2024-03-01 12:00:00 5\n2024-03-01 18:00:00 6\n", {}, "time", true, true,
       {March1 + 0.5, March1 + 0.75}, {{"value", 2, {5, 6}}}, {}},
      {"InvalidDateLeftOut", "t,v\n2024-02-29,1\n2024-02-30,2\n2024-03-01,3\n", {}, "t", true, true,
       {March1 - 1, March1}, {{"v", 2, {1, 3}}},
       {"t.csv:3:1: column \"t\": 1 cell is not a date (\"2024-02-30\"); its row is left out"}},
      {"Gaps", "x,a\n1,n/a\n2,\n3,4\n4,nan\n", {}, "x", false, true, {1, 2, 3, 4}, {{"a", 2, {NaN, NaN, 4, NaN}}},
       {"t.csv:2:2: column \"a\": 2 cells are not numbers (first \"n/a\"); drawn as gaps"}},
      {"Infinity", "x,a\n1,inf\n2,3\n", {}, "x", false, true, {1, 2}, {{"a", 2, {NaN, 3}}},
       {"t.csv:2:2: column \"a\": 1 cell is not a number (\"inf\"); drawn as a gap"}},
      {"RaggedRows", "x,a,b\n1,2\n2,3,4\n3\n", {}, "x", false, true, {1, 2, 3},
       {{"a", 2, {2, 3, NaN}}, {"b", 3, {NaN, 4, NaN}}}, {}},
      {"TrailingDelimiters", "x,a\n1,2,\n2,3,,\n", {}, "x", false, true, {1, 2}, {{"a", 2, {2, 3}}}, {}},
      {"UnorderedX", "x,a\n3,1\n1,2\n2,3\n", {}, "x", false, false, {3, 1, 2}, {{"a", 2, {1, 2, 3}}}, {}},
      {"XByName", "a,b,c\n1,2,3\n4,5,6\n", XColumn("b"), "b", false, true, {2, 5},
       {{"a", 1, {1, 4}}, {"c", 3, {3, 6}}}, {}},
      {"XByNumber", "a,b,c\n1,2,3\n4,5,6\n", XColumn("3"), "c", false, true, {3, 6},
       {{"a", 1, {1, 4}}, {"b", 2, {2, 5}}}, {}},
      {"XByNumberWithoutHeader", "1,2\n3,4\n", XColumn("2"), "Column 2", false, true, {2, 4},
       {{"Column 1", 1, {1, 3}}}, {}},
      {"Index", "a,b\n5,6\n7,8\n", Index(), "Row", false, true, {0, 1}, {{"a", 1, {5, 7}}, {"b", 2, {6, 8}}}, {}},
      {"IndexOfOneColumn", "5\n6\n7\n", Index(), "Row", false, true, {0, 1, 2}, {{"Column 1", 1, {5, 6, 7}}}, {}},
      {"XNotANumberLeavesTheRowOut", "x,a\n1,2\nabc,3\n3,4\n,5\n", {}, "x", false, true, {1, 3},
       {{"a", 2, {2, 4}}},
       {"t.csv:3:1: column \"x\": 1 cell is not a number (\"abc\"); its row is left out",
        "t.csv:5:1: column \"x\": 1 cell is empty; its row is left out"}},
      {"ColumnWithoutNumbers", "x,name,v\n1,foo,2\n2,bar,3\n", {}, "x", false, true, {1, 2}, {{"v", 3, {2, 3}}},
       {"t.csv: column \"name\" holds no numbers; not drawn"}},
      {"SignsAndBlanks", "x,a\n+1, 2 \n 3 ,+4.5e1\n-.5,-0\n", {}, "x", false, false, {1, 3, -0.5},
       {{"a", 2, {2, 45, -0.0}}}, {}},
      {"RowOfEmptyCellsPassedOver", "x,a\n1,2\n,\n2,3\n", {}, "x", false, true, {1, 2}, {{"a", 2, {2, 3}}}, {}},
      {"QuotedNumbersInX", "x,a\n\"1\",2\n\" 2 \",3\n", {}, "x", false, true, {1, 2}, {{"a", 2, {2, 3}}}, {}},
      {"NoTrailingNewline", "x,a\n1,2\n3,4", {}, "x", false, true, {1, 3}, {{"a", 2, {2, 4}}}, {}},
      {"LongTextInWarningsIsCut", "x,a\n1,2\n2,abcdefghijklmnopqrstuvwxyz0123456789abcdefghij\n", {}, "x", false, true,
       {1, 2}, {{"a", 2, {2, NaN}}},
       {"t.csv:3:2: column \"a\": 1 cell is not a number (\"abcdefghijklmnopqrstuvwxyz0123456789abcd...\"); drawn "
        "as a gap"}},
  };
  return cases;
}

// The fixture adds nothing; each test takes all of its input and expectations from the TCase
// parameter.
class TableCase : public ::testing::TestWithParam<TCase> {};

// Every text is read under the name "t.csv", which is why each expected warning starts with it.
TEST_P(TableCase, ReadsAsExpected) {
  const TCase& c = GetParam();
  TTable t;
  // Any exception becomes a failure that shows its message, and FAIL returns from the test body,
  // so nothing below runs on an unread table.
  try {
    t = ReadTableText(c.Text, "t.csv", c.Options);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(t.SourceName, "t.csv");
  EXPECT_EQ(t.XName, c.XName);
  EXPECT_EQ(t.XDateTime, c.XDateTime);
  EXPECT_EQ(t.XAscending, c.XAscending);
  ExpectValues(c.X, t.X);
  ASSERT_EQ(t.Series.size(), c.Series.size());
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    SCOPED_TRACE(c.Series[i].Name);
    EXPECT_EQ(t.Series[i].Name, c.Series[i].Name);
    EXPECT_EQ(t.Series[i].FileColumn, c.Series[i].FileColumn);
    ExpectValues(c.Series[i].Values, t.Series[i].Values);
    // The expected gap count is the number of NaNs among the expected values, so no case needs a
    // separate field. The Gaps case's {NaN, NaN, 4, NaN}, for instance, must report 3.
    std::size_t gaps = 0;
    for (double v : c.Series[i].Values) gaps += std::isnan(v);
    EXPECT_EQ(t.Series[i].Gaps, gaps);
  }
  EXPECT_EQ(t.Warnings, c.Warnings);
}

// Each test is named after its case, so case names have to be valid test names: letters and digits
// only, no spaces.
INSTANTIATE_TEST_SUITE_P(Texts, TableCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCase>& info) { return info.param.Name; });

// A text the reader must refuse, with the exact message of the ETableError it throws.
struct TBad {
  std::string Name;
  std::string Text;
  TTableOptions Options;
  std::string Message;
};

// Joins n copies of s; n of zero gives an empty string.
std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

const std::vector<TBad>& BadTexts() {
  static const std::vector<TBad> bad = {
      {"Empty", "", {}, "t.csv: the file is empty"},
      {"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}, "t.csv: the file is empty"},
      {"OnlyComments", "# nothing\n\n  \n", {}, "t.csv: no rows, only blank lines and comments"},
      {"HeaderWithoutRows", "a,b\n# none\n", {}, "t.csv: a header but no data rows"},
      {"NoNumericColumn", "x,name\n1,a\n2,b\n", {}, "t.csv: no column beside X (column \"x\") holds numbers"},
      {"OneColumn", "5\n6\n", {},
       "t.csv: one column only, column \"Column 1\", which is X; nothing to draw against it (--index draws it "
       "against the row number)"},
      {"NoNumbersAtAllWithIndex", "a,b\nx,y\n", Index(), "t.csv: no column holds numbers"},
      {"NulByte", std::string("a,b\n1\0,2\n", 9), {}, "t.csv: binary data, not a table (a NUL byte on line 2)"},
      {"NotUtf8", "a,b\n1,\xFF\n", {}, "t.csv: not UTF-8 text (a byte 0xFF on line 2); save the table as UTF-8"},
      {"Utf16", std::string("\xFF\xFE" "a\0,\0b\0", 8), {}, "t.csv: UTF-16 text, not a table; save the table as UTF-8"},
      {"UnterminatedQuote", "x,y\n1,2\n3,\"abc\n4,5\n", {}, "t.csv:3:2: a quote opens here and never closes"},
      {"UnterminatedQuoteInTheHeader", "x,\"y\n1,2\n", {}, "t.csv:1:2: a quote opens here and never closes"},
      {"MoreCellsThanTheHeader", "x,y\n1,2\n3,4,5\n", {}, "t.csv:3:3: more cells than the 2 columns of the header"},
      {"MoreCellsThanTheFirstRow", "1,2\n3,4, 5\n", {}, "t.csv:2:3: more cells than the 2 columns of the first row"},
      {"TooManyColumns", "x" + Repeat(",c", 4096) + "\n1,2\n", {}, "t.csv:1:4097: more than 4096 columns"},
      {"LineLongerThan16MiB", "x,y\n1,2\n3," + std::string((std::size_t(16) << 20) + 10, 'a') + "\n", {},
       "t.csv:3:1: a line longer than 16 MiB"},
      {"UnknownXName", "a,b\n1,2\n", XColumn("zz"), "t.csv: no column \"zz\" to take as X; the columns are 1 \"a\", 2 \"b\""},
      {"UnknownXNumber", "1,2\n3,4\n", XColumn("3"),
       "t.csv: no column \"3\" to take as X; the columns are 1 \"Column 1\", 2 \"Column 2\""},
      {"XAndIndex", "a,b\n1,2\n", [] {
         // Sets both Index and an X column, a pair the reader refuses with the message below.
         TTableOptions o = Index();
         o.XColumn = "a";
         return o;
       }(),
       "t.csv: X is either a column or the row number, not both"},
      {"XHoldsNoNumbers", "x,a\nfoo,1\nbar,2\n", {}, "t.csv:2:1: column \"x\", which is X, holds no numbers (first \"foo\")"},
      {"XEmpty", "x,a\n,1\n,2\n", {}, "t.csv:2:1: column \"x\", which is X, is empty"},
  };
  return bad;
}

class BadTable : public ::testing::TestWithParam<TBad> {};

// message stays empty when nothing is thrown, so a text that reads without error fails the
// comparison. Only ETableError is caught; any other exception escapes and fails the test.
TEST_P(BadTable, IsRefusedWithItsMessage) {
  const TBad& b = GetParam();
  std::string message;
  try {
    ReadTableText(b.Text, "t.csv", b.Options);
  } catch (const ETableError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, b.Message);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadTable, ::testing::ValuesIn(BadTexts()),
                         [](const ::testing::TestParamInfo<TBad>& info) { return info.param.Name; });

TEST(TableReader, RefusesATableTooLargeForTheMemoryBeforeReadingIt) {
  // A thousand rows of the same short shape, so the row count reckoned from the first lines comes
  // close to the real count.
  std::string text = "x,a,b\n";
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + ",1.5,2.5\n";
  TTableOptions o;
  o.MemoryLimit = 10000;
  try {
    ReadTableText(text, "t.csv", o);
    FAIL() << "read";
  } catch (const ETableError& e) {
    // The rows are reckoned from the length of the first ones.
    EXPECT_EQ(std::string(e.what()),
              "t.csv: too large for the memory: charting it takes about 61 kB, and 10 kB is available (about 1090 "
              "rows of 2 numeric columns)");
  }
  // With a limit large enough, the same text reads in full, so the refusal above came from the
  // limit alone.
  o.MemoryLimit = 1000000;
  EXPECT_EQ(ReadTableText(text, "t.csv", o).X.size(), 1000u);
}

// The fixed seed makes the same values every run. The fixed list holds both zeros, the largest and
// smallest normal and subnormal magnitudes, 9007199254740993 (2^53 + 1, which no double holds
// exactly), and the powers of ten 1e22 and 1e23.
TEST(TableReader, SeventeenSignificantDigitsComeBackBitForBit) {
  std::mt19937_64 random(17);
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.1,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                4.9406564584124654e-324,
                                2.2250738585072009e-308,
                                9007199254740993.0,
                                123456789012345678.0,
                                1e22,
                                1e23};
  // Each pass adds a random bit pattern if it is finite, which spreads over the whole exponent
  // range, and a 53-bit integer scaled by a power of two from 2^-60 to 2^19 with a random sign.
  // The list may end one value past 20000, which the test allows.
  while (values.size() < 20000) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v)) values.push_back(v);
    values.push_back(std::ldexp(double(random() >> 11), int(random() % 80) - 60) * (random() % 2 ? 1 : -1));
  }
  std::string text = "i,v\n";
  // Each row is an index and a value written with %.17g, enough digits for any double to read back
  // to the same bits.
  for (std::size_t i = 0; i < values.size(); ++i) {
    char cell[64];
    std::snprintf(cell, sizeof cell, "%zu,%.17g\n", i, values[i]);
    text += cell;
  }
  const TTable t = ReadTableText(text, "t.csv", {});
  ASSERT_EQ(t.Series.size(), 1u);
  ASSERT_EQ(t.Series[0].Values.size(), values.size());
  // ASSERT stops at the first value that differs, so one fault gives one message instead of
  // thousands.
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(t.Series[0].Values[i]), std::bit_cast<std::uint64_t>(values[i]))
        << "row " << i << ": " << values[i];
}

// The cell "1e-400" underflows and reads as 0 with no warning, while "1e999", in the next test,
// overflows and counts as not a number.
TEST(TableReader, NumbersInEveryWrittenForm) {
  // Each cell against the value a correctly rounded reading gives.
  const std::vector<std::pair<std::string, double>> cells = {
      {"0", 0},
      {"00012", 12},
      {"1.", 1},
      {".25", 0.25},
      {"-.25", -0.25},
      {"1e3", 1000},
      {"1E-3", 0.001},
      {"+2.5e+2", 250},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.000000000000000000000000000001234567890123456789", 1.234567890123456789e-30},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"9007199254740993", 9007199254740993.0},
      {"0.1000000000000000055511151231257827", 0.1},
      {"1e-400", 0},
  };
  std::string text = "i,v\n";
  // Row i holds cell i, so the series value at position i is checked against the value written for
  // that cell.
  for (std::size_t i = 0; i < cells.size(); ++i) text += std::to_string(i) + "," + cells[i].first + "\n";
  const TTable t = ReadTableText(text, "t.csv", {});
  ASSERT_EQ(t.Series.size(), 1u);
  for (std::size_t i = 0; i < cells.size(); ++i)
    EXPECT_TRUE(Same(t.Series[0].Values[i], cells[i].second)) << cells[i].first << " read as " << t.Series[0].Values[i];
  EXPECT_TRUE(t.Warnings.empty());
}

TEST(TableReader, CellsThatAreNotNumbers) {
  const std::vector<std::string> cells = {"1e", "1.2.3", "1,5", "0x10", "--1", "+", "-", ".", "1 2", "12abc", "1e999",
                                          "-inf", "NaN"};
  std::string text = "i\tv\n";
  for (std::size_t i = 0; i < cells.size(); ++i) text += std::to_string(i) + "\t" + cells[i] + "\t\n";
  text += "99\t1\n";
  const TTable t = ReadTableText(text, "t.tsv", {});
  ASSERT_EQ(t.Series.size(), 1u);
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_TRUE(std::isnan(t.Series[0].Values[i])) << cells[i];
  ASSERT_EQ(t.Warnings.size(), 1u);
  EXPECT_EQ(t.Warnings[0], "t.tsv:2:2: column \"v\": 13 cells are not numbers (first \"1e\"); drawn as gaps");
}

// The expected number of series is the number of columns other than X. A space after a comma still
// splits on the comma, decimal commas point to the semicolon, and the space inside the quoted "a
// b" is part of the name, not a delimiter.
TEST(TableReader, DelimiterFoundFromTheFirstLines) {
  struct TWant {
    std::string Text;
    std::size_t Series;
  };
  const std::vector<TWant> texts = {
      {"a,b,c\n1,2,3\n", 2},          {"a\tb\tc\n1\t2\t3\n", 2},       {"a;b;c\n1;2;3\n", 2},
      {"a b c\n1 2 3\n", 2},          {"x,y\n1, 2\n3, 4\n", 1},        {"x;y\n1,5;2,5\n3,5;4,5\n", 1},
      {"time stamp,value\n1,2\n", 1}, {"\"a b\" c\n1 2\n", 1},
  };
  for (const TWant& w : texts) {
    const TTable t = ReadTableText(w.Text, "t", {});
    EXPECT_EQ(t.Series.size(), w.Series) << w.Text;
  }
  // With the semicolon found as the delimiter, the cell "2,5" is read with a decimal comma as 2.5.
  EXPECT_EQ(ReadTableText("x;y\n1,5;2,5\n", "t", {}).Series[0].Values[0], 2.5);
}

TEST(TableReader, DelimiterGiven) {
  TTableOptions o;
  o.Delimiter = ';';
  // With ';' given, the comma in "b,c" is part of the name, so the header has two columns and the
  // table one series.
  const TTable t = ReadTableText("a;b,c\n1;2\n", "t", o);
  ASSERT_EQ(t.Series.size(), 1u);
  EXPECT_EQ(t.Series[0].Name, "b,c");
}

}  // namespace
