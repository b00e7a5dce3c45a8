/*
 * Splits texts into paragraph pieces and compares them in a readable form, each piece's text and
 * its break joined by a bar. Every split of a whole text is also checked to cover it from start to
 * end without a gap or overlap. The last test is separate and exercises the running sums, where a
 * position is turned back into the index of the value that covers it.
 */
#include "runtime/graphics/text_paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/graphics/prefix_sums.h"

namespace lectern::rt {
namespace {

// Each piece as its text and the break after it: "text|break".
std::vector<std::string> piecesOf(const std::string& text, int chunk = kParagraphChunkBytes) {
  std::vector<ParagraphSpan> spans;
  splitParagraphs(text, 0, static_cast<int>(text.size()), true, spans, chunk);
  std::vector<std::string> out;
  int expectedStart = 0;
  for (const ParagraphSpan& s : spans) {
    EXPECT_EQ(s.start, expectedStart) << "pieces cover the text in order";
    out.push_back(
        text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.length)) + "|" +
        text.substr(static_cast<std::size_t>(s.start + s.length), s.breakBytes));
    // The end of a piece includes its break, so the next one must start right behind it. A CR LF
    // therefore moves the start by two bytes and a paragraph separator by three.
    expectedStart = s.end();
  }
  EXPECT_EQ(expectedStart, static_cast<int>(text.size()));
  return out;
}

TEST(TextParagraphs, EndAtEachKindOfBreak) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"empty text: one empty line", "", {"|"}},
      {"no break", "abc", {"abc|"}},
      {"line feed", "ab\ncd", {"ab|\n", "cd|"}},
      {"carriage return", "ab\rcd", {"ab|\r", "cd|"}},
      {"CR LF is one break", "ab\r\ncd", {"ab|\r\n", "cd|"}},
      {"LF CR is two", "ab\n\rcd", {"ab|\n", "|\r", "cd|"}},
      {"paragraph separator", "ab\u2029cd", {"ab|\u2029", "cd|"}},
      {"line separator stays inside", "ab\u2028cd", {"ab\u2028cd|"}},
      {"a final break leaves an empty last line", "ab\n", {"ab|\n", "|"}},
      {"empty lines", "\n\n", {"|\n", "|\n", "|"}},
      {"a lone CR at the end", "a\r", {"a|\r", "|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(piecesOf(c.text), c.pieces);
  }
}

TEST(TextParagraphs, LongParagraphsAreCutIntoChunksAfterSpacesOrBetweenCharacters) {
  // The first ten bytes end just after the second space, so the cut falls there and the space
  // stays with the first piece. A cut has no break, which leaves nothing after the bar.
  EXPECT_EQ(piecesOf("aaaa bbbb cccc\nd", 10),
            (std::vector<std::string>{"aaaa bbbb |", "cccc|\n", "d|"}));
  // Without a space in the chunk's second half: cut between characters, never inside one.
  std::string chinese = "一二三四五六七";  // three bytes each
  std::vector<std::string> pieces = piecesOf(chinese, 8);
  // Eight bytes hold two characters of three bytes; a third would need nine. Each cut therefore
  // falls after six, and seven characters make 2 + 2 + 2 + 1.
  EXPECT_EQ(pieces, (std::vector<std::string>{"一二|", "三四|", "五六|", "七|"}));
}

TEST(TextParagraphs, ARangeInTheMiddleGetsNoEmptyLastLine) {
  std::string text = "ab\ncd\nef";
  std::vector<ParagraphSpan> spans;
  // The range covers "cd" and its line feed but stops before the end of the text. The line after
  // that break belongs to the text that follows, so no empty piece is added, unlike for a text
  // that ends in a break.
  splitParagraphs(text, 3, 6, true, spans);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].start, 3);
  EXPECT_EQ(spans[0].length, 2);
  EXPECT_EQ(spans[0].breakBytes, 1);

  spans.clear();
  splitParagraphs(text, 0, 8, false, spans);  // a single-line text is one piece
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].length, 8);
}

TEST(PrefixSums, SumsChangesAndSearches) {
  PrefixSums sums({3, 1, 4, 1, 5});
  EXPECT_EQ(sums.total(), 14);
  EXPECT_EQ(sums.sumBefore(3), 8);
  // Value i covers [sumBefore(i), sumBefore(i + 1)).
  struct Case {
    std::int64_t target;
    std::size_t index;
  };
  // The starts are 0, 3, 4, 8 and 9. Target 7 lies in [4, 8) and gives index 2, while 8 already
  // starts index 3. Targets outside the sums are held to the ends: -1 gives the first index and
  // 100 the last.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{4, 2}, Case{7, 2},
                 Case{8, 3}, Case{9, 4}, Case{13, 4}, Case{100, 4}}) {
    EXPECT_EQ(sums.lastStartingBy(c.target), c.index) << c.target;
  }
  // Adds to the value and does not replace it: 1 becomes 10. Index 1 now covers [3, 13), so 12
  // still falls in it and 13 starts index 2.
  sums.add(1, 9);  // {3, 10, 4, 1, 5}
  EXPECT_EQ(sums.sumBefore(2), 13);
  EXPECT_EQ(sums.lastStartingBy(12), 1u);
  EXPECT_EQ(sums.lastStartingBy(13), 2u);
}

}  // namespace
}  // namespace lectern::rt
