// Printing the selected note through the print surface.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "runtime/platform/file_io.h"
#include "runtime/platform/pdf_print_device.h"
#include "whiteboard/note_printing.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

// A printer that answers as told and keeps the pages it is sent.
class KeepingPrinter : public rt::PrintDevice {
 public:
  KeepingPrinter(bool confirm, rt::PaperLayout paper) : confirm_(confirm), paper_(paper) {}
  // A printer that does not confirm gives back no paper, which stands for a cancelled print
  // dialog; `asked` counts the calls in both cases.
  std::optional<rt::PaperLayout> ask() override {
    ++asked;
    return confirm_ ? std::optional(paper_) : std::nullopt;
  }
  rt::Status<rt::PrintError> send(const rt::PaperLayout&,
                                  const std::vector<rt::RecordedPage>& sent) override {
    // Only the sizes are kept, in the order sent, and they are added to those of earlier calls.
    for (const auto& p : sent) pages.push_back({p.width, p.height});
    return {};
  }
  int asked = 0;
  std::vector<std::pair<double, double>> pages;

 private:
  bool confirm_;
  rt::PaperLayout paper_;
};

// The sheet and the area printed on get the same size, so no margin enters into the sizes the
// tests compare.
rt::PaperLayout paper(double width, double height) {
  rt::PaperLayout p;
  p.paperWidth = p.width = width;
  p.paperHeight = p.height = height;
  return p;
}

class PrintTest : public WhiteboardTest {
 protected:
  // The board's own text field that a print is made from. It is looked up anew at each call and
  // must exist, as the result is dereferenced unchecked.
  rt::TextField& surface() { return *board->childAs<rt::TextField>("printTxt"); }
  void note(const std::string& text) {
    pressAt(textArea());
    ts.type(text);
  }
};

TEST_F(PrintTest, ANoteWiderThanThePageIsScaledToThePageWidth) {
  open();
  note("今天的作業");
  // Paper half as wide as the surface makes the scale 0.5, so the page must come out at half the
  // surface's width and half its height.
  const double half = surface().boxWidth() / 2;
  KeepingPrinter printer(true, paper(half, 800));
  // Declared after the printer and so destroyed before it: the override does not outlive the
  // device it refers to.
  rt::PrintDeviceOverride use(printer);
  int before = board->numChildren();
  click("print_btn");
  ASSERT_EQ(printer.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(printer.pages[0].first, half);
  EXPECT_DOUBLE_EQ(printer.pages[0].second, surface().boxHeight() / 2);
  EXPECT_EQ(surface().text(), "今天的作業");
  EXPECT_FALSE(surface().visible());
  EXPECT_EQ(board->numChildren(), before);
  // After printing, the surface is hidden again and is the board's last child, with the number of
  // children unchanged.
  EXPECT_EQ(board->indexOf(&surface()), board->numChildren() - 1);
}

TEST_F(PrintTest, ANarrowerNotePrintsAtItsOwnSize) {
  open();
  note("短");
  // This paper is wider than the surface, and a print is not enlarged to fill it: the scale stays
  // 1.
  KeepingPrinter printer(true, paper(800, 1000));
  rt::PrintDeviceOverride use(printer);
  click("print_btn");
  ASSERT_EQ(printer.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(printer.pages[0].first, surface().boxWidth());
  EXPECT_DOUBLE_EQ(printer.pages[0].second, surface().boxHeight());
}

TEST_F(PrintTest, CancellingPrintsNothingAndLeavesTheBoardAsItWas) {
  open();
  note("x");
  KeepingPrinter printer(false, paper(800, 1000));
  rt::PrintDeviceOverride use(printer);
  int place = board->indexOf(&surface());
  click("print_btn");
  EXPECT_EQ(printer.asked, 1);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(board->indexOf(&surface()), place);
  EXPECT_FALSE(surface().visible());
  // A cancelled print must not leave a state behind that blocks the button, so the second click
  // has to ask again.
  click("print_btn");  // the next print starts afresh
  EXPECT_EQ(printer.asked, 2);
}

TEST_F(PrintTest, ALongNotePrintsWholeOnMorePagesCutBetweenLines) {
  open();
  typeLines(60, "第 ", " 行");
  const double width = surface().boxWidth();
  // Paper as wide as the surface keeps the scale at 1, so page heights can be compared with the
  // layout's heights directly.
  KeepingPrinter printer(true, paper(width, 400));
  rt::PrintDeviceOverride use(printer);
  click("print_btn");
  const rt::TextLayout& layout = surface().textLayout();
  ASSERT_EQ(layout.lineCount(), 60);
  double lineHeight = layout.line(0).height;
  // With three pages or more there is at least one that both starts and ends at a cut.
  ASSERT_GE(printer.pages.size(), 3u);
  double total = 0;
  for (const auto& [w, h] : printer.pages) {
    EXPECT_DOUBLE_EQ(w, width);
    EXPECT_LE(h, 400);
    total += h;
  }
  // Every line is on some page: the pages together run to the end of the text.
  EXPECT_NEAR(total, layout.height() + 2 * rt::TextField::kGutter, 1e-6);
  // Pages are cut between lines: each page but the last holds whole lines.
  for (std::size_t i = 0; i + 1 < printer.pages.size(); ++i) {
    double h = printer.pages[i].second - (i == 0 ? rt::TextField::kGutter : 0);
    double lines = h / lineHeight;
    EXPECT_NEAR(lines, std::round(lines), 1e-6) << i;
  }
}

// A note long enough to be measured by estimates before it is laid out prints to its end.
TEST_F(PrintTest, AVeryLongNotePrintsToItsLastLine) {
  std::string text;
  for (int i = 1; text.size() <= rt::TextLayout::kExactBytes; ++i) {
    text += std::to_string(i) + ".";
    for (int w = 0; w < i % 23; ++w) text += " AWAY Toffee office";
    for (int c = 0; c < i % 13; ++c) text += "（練習）";
    text += '\n';
  }
  writeRecord({{"1", text}});
  open();
  KeepingPrinter printer(true, paper(surface().boxWidth(), 4000));
  rt::PrintDeviceOverride use(printer);
  click("print_btn");
  double total = 0;
  for (const auto& page : printer.pages) total += page.second;
  const rt::TextLayout& layout = surface().textLayout();
  EXPECT_NEAR(total, layout.height() + 2 * rt::TextField::kGutter, 1e-6);
  // Checked against the last line's own bottom edge as well, so the total is not only compared
  // with the height that the layout reports.
  const rt::TextLayout::Line last = layout.line(layout.lineCount() - 1);
  EXPECT_NEAR(total, last.top + last.height + 2 * rt::TextField::kGutter, 1e-6);
}

TEST_F(PrintTest, PrintingToPdfWritesTheNoteAsText) {
  open();
  note("Homework");
  std::filesystem::path pdf = docs / "note.pdf";
  {
    // The block ends this override before the confirming one begins; a cancelled print must not
    // even create the file.
    rt::PdfPrintDevice cancel(pdf, false);
    rt::PrintDeviceOverride use(cancel);
    click("print_btn");
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  rt::PdfPrintDevice confirm(pdf, true);
  rt::PrintDeviceOverride use(confirm);
  click("print_btn");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string bytes = rt::testing::readFile(pdf);
  // rfind with position 0 matches only at the start of the file.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_NE(bytes.find("/Font"), std::string::npos);  // text, not a picture of it
}

// "Print to File" into a folder that takes no file: the note and the record stay as they were,
// and the log says why in one line.
TEST_F(PrintTest, APrintThatFailsKeepsTheNoteAndSaysWhy) {
  open();
  note("Homework");
  const std::filesystem::path pdf = docs / "prints" / "note.pdf";
  std::filesystem::create_directories(pdf.parent_path());
  // The folder exists, so the failure comes from the write itself, with EROFS as its reason.
  rt::WriteFailPoint readOnly(pdf.parent_path(), EROFS);
  rt::PdfPrintDevice printer(pdf, true);
  rt::PrintDeviceOverride use(printer);
  ts.logs().clear();
  click("print_btn");
  EXPECT_FALSE(std::filesystem::exists(pdf));
  int failures = 0;
  for (const auto& line : ts.logs().lines())
    if (line.starts_with("Error : print failed")) {
      // Each such line must name the file and the system's text for EROFS; the count then shows
      // that the failure was logged once.
      ++failures;
      EXPECT_NE(line.find(pdf.string()), std::string::npos) << line;
      EXPECT_NE(line.find("Read-only file system"), std::string::npos) << line;
    }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(textArea().text(), "Homework");
  EXPECT_FALSE(surface().visible());
}

// 316 / 632 is 0.5. A surface of 300 would fit 316 with room to spare and stays at 1, as does one
// of exactly 316.
TEST(PrintScale, OnlyWiderSurfacesShrink) {
  EXPECT_DOUBLE_EQ(printScale(632, 316), 0.5);
  EXPECT_DOUBLE_EQ(printScale(300, 316), 1);
  EXPECT_DOUBLE_EQ(printScale(316, 316), 1);
}

}  // namespace
}  // namespace lectern::whiteboard::testing
