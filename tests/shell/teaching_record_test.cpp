#include "shell/teaching_record.h"

#include <gtest/gtest.h>

namespace lectern::shell {

void PrintTo(const RecordRow& r, std::ostream* os) {
  *os << "{" << r.name << ", " << r.text << "}";
}

namespace {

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
  EXPECT_EQ(buildRecordXml(escaped({{"筆記1", "a\nb"}})),
            head + "\t\t<sub1 name=\"筆記1\">a%aa%b\n</sub1>\n\t</recordText>");
  EXPECT_EQ(buildRecordXml(escaped({{"x\"&", "<&>\""}, {"", ""}})),
            head +
                "\t\t<sub1 name=\"x&quot;&amp;\">%bb%&amp;%cc%\"\n</sub1>\n"
                "\t\t<sub1 name=\"\">\n</sub1>\n\t</recordText>");
}

TEST(TeachingRecord, ListTextJoinsEveryNameAndText) {
  EXPECT_EQ(recordListText({}), "");
  EXPECT_EQ(recordListText({{"a", "1"}, {"b", "2\n3"}}), "a,1,b,2\n3");
}

TEST(TeachingRecord, RoundTrips) {
  struct Case {
    RecordRow written;
    RecordRow read;
  };
  const std::vector<Case> cases = {
      {{"tab", "line1\nline2"}, {"tab", "line1\nline2"}},
      {{"a<b>", "x < y > z"}, {"a<b>", "x < y > z"}},
      {{"A & \"B\"", "\"quoted\" & more"}, {"A & \"B\"", "\"quoted\" & more"}},
      {{"n", "  padded \t"}, {"n", "padded"}},
      // Line feeds are escaped before the white space is trimmed, so they survive at the ends.
      {{"n", "\nx\n"}, {"n", "\nx\n"}},
      {{"codes", "%AA%%Bb%%cC%"}, {"codes", "\n<>"}},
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
  ASSERT_TRUE(parseRecordXml(buildRecordXml({}), rows));
  EXPECT_TRUE(rows.empty());
  for (const char* bad : {"", "<recordText>", "not xml", "<other/>"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseRecordXml(bad, rows));
  }
}

}  // namespace
}  // namespace lectern::shell
