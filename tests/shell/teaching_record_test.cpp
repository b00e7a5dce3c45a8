/*
 * Checks the text format of the whiteboard's record: rows are escaped, built into XML and parsed
 * back. Escaping turns line feeds and angle brackets into percent codes, the builder adds the XML
 * escapes and replaces or drops characters that XML cannot hold, and the parser undoes the codes.
 * A parse reports success, a reason for refusal, and whether it had to repair bytes or cut names.
 * The tests go from exact bytes through round trips to damaged, oversized and stored fuzzer
 * inputs.
 */
#include "shell/teaching_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/record_texts.h"

namespace lectern::shell {

// GoogleTest finds this through argument-dependent lookup, which does not search the unnamed
// namespace below, so it has to stay outside it. Failures then show a row's name and text.
void PrintTo(const RecordRow& r, std::ostream* os) {
  *os << "{" << r.name << ", " << r.text << "}";
}

namespace {

// Takes the rows by value, so the caller's list keeps the plain text to compare with. The builder
// does not make the percent codes itself, so rows go through here first.
std::vector<RecordRow> escaped(std::vector<RecordRow> rows) {
  for (RecordRow& r : rows) {
    r.name = escapeRecordText(r.name);
    r.text = escapeRecordText(r.text);
  }
  return rows;
}

TEST(TeachingRecord, FileTextByteForByte) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>\n";
  EXPECT_EQ(buildRecordXml({}), head + "\t</recordText>");
  // The raw line feed before the closing tag belongs to the layout, not to the note: the reader
  // trims it, while the note's own line feed is safe as %aa%.
  EXPECT_EQ(buildRecordXml(escaped({{"筆記1", "a\nb"}})),
            head + "\t\t<sub1 name=\"筆記1\">a%aa%b\n</sub1>\n\t</recordText>");
  // A quote becomes &quot; in the name, which is an attribute, but stays as it is in the text. An
  // empty row still gets an element of its own.
  EXPECT_EQ(buildRecordXml(escaped({{"x\"&", "<&>\""}, {"", ""}})),
            head +
                "\t\t<sub1 name=\"x&quot;&amp;\">%bb%&amp;%cc%\"\n</sub1>\n"
                "\t\t<sub1 name=\"\">\n</sub1>\n\t</recordText>");
}

TEST(TeachingRecord, ListTextJoinsEveryNameAndText) {
  EXPECT_EQ(recordListText({}), "");
  // Nothing is escaped or quoted here: the line feed stays, and a comma inside a text would look
  // the same as the ones that join.
  EXPECT_EQ(recordListText({{"a", "1"}, {"b", "2\n3"}}), "a,1,b,2\n3");
}

TEST(TeachingRecord, RoundTrips) {
  // Holds what goes in and what comes out separately, because some texts are meant to change on
  // the way.
  struct Case {
    RecordRow written;
    RecordRow read;
  };
  // Codes are read in either case, so a code typed by hand turns into its character too. The rows
  // where codes meet need a single pass from left to right: "<aa>" is written %bb%aa%cc%, and
  // replacing every %aa% first would find a false one in the middle. In "100%%aa%" the first
  // percent sign starts no code and stays, and the %aa% after it becomes a line feed.
  const std::vector<Case> cases = {
      {{"tab", "line1\nline2"}, {"tab", "line1\nline2"}},
      {{"a<b>", "x < y > z"}, {"a<b>", "x < y > z"}},
      {{"A & \"B\"", "\"quoted\" & more"}, {"A & \"B\"", "\"quoted\" & more"}},
      {{"n", "  padded \t"}, {"n", "padded"}},
      // Line feeds are escaped before the white space is trimmed, so they survive at the ends.
      {{"n", "\nx\n"}, {"n", "\nx\n"}},
      {{"codes", "%AA%%Bb%%cC%"}, {"codes", "\n<>"}},
      // Where two codes meet, only the codes that were written are read.
      {{"<aa>", "<aa>, >BB>, <aA\n"}, {"<aa>", "<aa>, >BB>, <aA\n"}},
      {{"percent", "100%%aa% %a%aa%"}, {"percent", "100%\n %a\n"}},
      // A carriage return is written as it is and read back as a line feed.
      {{"cr", "a\rb"}, {"cr", "a\nb"}},
      // Carriage returns at the ends are white space to the reader and drop out.
      {{"cr", "\r x \r"}, {"cr", "x"}},
      {{"空白", ""}, {"空白", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written.text);
    std::vector<RecordRow> rows;
    ASSERT_TRUE(parseRecordXml(buildRecordXml(escaped({c.written})), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.read);
  }
}

TEST(TeachingRecord, EntriesInDocumentOrderAndBrokenFilesRejected) {
  std::vector<RecordRow> rows;
  ASSERT_TRUE(parseRecordXml(buildRecordXml(escaped({{"1", "a"}, {"2", "b"}, {"3", "c"}})), rows));
  EXPECT_EQ(rows, (std::vector<RecordRow>{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
  // The list still holds three rows here, so finding it empty afterwards shows that a parse
  // replaces its contents and does not add to them.
  ASSERT_TRUE(parseRecordXml(buildRecordXml({}), rows));
  EXPECT_TRUE(rows.empty());
  // Covers no text at all, an element left open, text that is not markup, and well-formed XML with
  // the wrong root.
  for (const char* bad : {"", "<recordText>", "not xml", "<other/>"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseRecordXml(bad, rows));
  }
}

using test::nestedRecord;
using test::recordOfEntries;

TEST(TeachingRecord, DamagedAndExtremeTexts) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // The defaults describe the one row that the nesting helper's record yields. When ok is false
  // the remaining expectations are not looked at.
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
    bool repaired = false;
    std::size_t count = 1;
    RecordRow first = {"n", "deep"};
    bool namesCut = false;
  };
  auto named = [](const std::string& name) {
    return "<recordText><sub1 name=\"" + name + "\">n</sub1></recordText>";
  };
  // The limit counts bytes, not characters. The character 名 takes three bytes in UTF-8, so after
  // limit - 1 bytes it would end two past the limit; it is dropped whole and the name keeps limit
  // - 1 bytes.
  const std::string longest(kMostNameBytes, 'a'), shorter(kMostNameBytes - 1, 'a');
  // Damage is mended in two ways, both reported as repaired: a byte that is not valid UTF-8
  // becomes U+FFFD, and a character XML excludes is dropped. So A6 57 reads as U+FFFD and "W",
  // because 57 is plain ASCII. Cutting a name sets namesCut but not repaired.
  const Case cases[] = {
      {"a name to the limit", named(longest), true, false, 1, {longest, "n"}},
      {"a name past the limit, cut before the character it would split",
       named(shorter + "名"),
       true,
       false,
       1,
       {shorter, "n"},
       true},
      {"a name of 10 MB",
       named(std::string(10'000'000, 'a')),
       true,
       false,
       1,
       {longest, "n"},
       true},
      {"nested elements' text",
       "<recordText><sub1 name=\"n\">a<b>b<c>c</c></b>d</sub1></recordText>",
       true,
       false,
       1,
       {"n", "abcd"}},
      {"nested to the limit", nestedRecord(kMostRecordNesting), true},
      {"nested past the limit", nestedRecord(kMostRecordNesting + 1), false},
      {"nested 100000 deep", nestedRecord(100000), false},
      {"entries to the limit",
       recordOfEntries(kMostRecordEntries),
       true,
       false,
       kMostRecordEntries,
       {"t", "n"}},
      {"too many entries", recordOfEntries(kMostRecordEntries + 1), false},
      // Big5 bytes, as a legacy editor writes them.
      {"not UTF-8",
       "<recordText><sub1 name=\"\xA6\x57\">\xB5\xA7\xB0\x4F</sub1></recordText>",
       true,
       true,
       1,
       {r + "W", r + r + r + "O"}},
      {"characters XML excludes",
       "<recordText><sub1 name=\"a\x01\">x&#1;y\x0B</sub1></recordText>",
       true,
       true,
       1,
       {"a", "xy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RecordRow> rows;
    RecordParse parse = parseRecordXml(c.xml, rows);
    EXPECT_EQ(parse.ok, c.ok) << parse.problem;
    // A refusal has to give its reason and leave no rows behind, not even those read before the
    // fault.
    if (!c.ok) {
      EXPECT_FALSE(parse.problem.empty());
      EXPECT_TRUE(rows.empty());
      continue;
    }
    EXPECT_EQ(parse.repaired, c.repaired);
    EXPECT_EQ(parse.namesCut, c.namesCut);
    ASSERT_EQ(rows.size(), c.count);
    EXPECT_EQ(rows[0], c.first);
  }
}

TEST(TeachingRecord, TheWrittenFileAlwaysReadsBack) {
  // The literals are split because a hex escape takes every hex digit that follows: "\xFFb" would
  // be read as one escape, not as a byte and the letter b.
  const std::vector<RecordRow> rows = {{"\xA6\x57",
                                        "a\x01\xFF"
                                        "b\x0C"},
                                       {"ok", "筆記"}};
  std::vector<RecordRow> read;
  RecordParse parse = parseRecordXml(buildRecordXml(escaped(rows)), read);
  ASSERT_TRUE(parse) << parse.problem;
  // The mending happened while the file was written, so the reader finds nothing left to repair.
  EXPECT_FALSE(parse.repaired);
  EXPECT_EQ(read, (std::vector<RecordRow>{{"\xEF\xBF\xBDW",
                                           "a\xEF\xBF\xBD"
                                           "b"},
                                          {"ok", "筆記"}}));
}

// The record fuzzer's seeds and every input it once failed on: each is read or refused with a
// reason, and what the writer makes of the rows read reads back unmended.
TEST(TeachingRecord, TheFuzzerSeedsAndFindsReadAndWriteBack) {
  // Climbs two folders from the test data. The macro must not end in a slash, or the first
  // parent_path would only remove that.
  const std::filesystem::path seeds =
      std::filesystem::path(LECTERN_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "seeds" /
      "record";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<RecordRow> rows;
    RecordParse parse = parseRecordXml(bytes, rows);
    if (!parse) {
      EXPECT_FALSE(parse.problem.empty());
      continue;
    }
    std::vector<RecordRow> again;
    RecordParse back = parseRecordXml(buildRecordXml(escaped(rows)), again);
    ASSERT_TRUE(back) << back.problem;
    EXPECT_FALSE(back.repaired);
    EXPECT_EQ(again.size(), rows.size());
  }
  // Without this count, an empty seed folder would let the test pass with nothing checked.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace lectern::shell
