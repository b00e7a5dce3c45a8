/*
 * Takes print jobs through their life with a device that writes a PDF instead of showing a dialog.
 * start asks the device, addPage records a page and send writes the output; the bool given to the
 * device says whether the question is confirmed. The results are read back with pdfinfo and
 * pdftotext, which must be available as programs. The last test changes an environment variable of
 * the whole process and restores it at its end.
 */
#include "runtime/platform/print_job.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/graphics/text_layout.h"
#include "runtime/platform/pdf_print_device.h"
#include "runtime/platform/run_program.h"
#include "runtime/platform/temp_folder.h"

// fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its name and ignores leaks whose stack matches the
  // pattern.
  return "leak:libfontconfig\n";
}

namespace lectern::rt {
namespace {

using testing::pdfInfoField;
using testing::readFile;
using testing::runProgram;
using testing::TempFolder;

PagePainter note(const std::string& text) {
  // Captures the text by value, so the painter stays valid after the caller's string is gone.
  return [text](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 0.9, 0.9, 1);
    cairo_rectangle(cr, 0, 0, 200, 40);
    cairo_fill(cr);
    TextStyle style;
    style.size = 18;
    TextLayout(text, style).draw(cr, Rgba{0, 0, 0, 1});
  };
}

TEST(PrintJob, ConfirmedJobWritesOnePageOfTheStatedSizeWithItsText) {
  TempFolder dir;
  PdfPrintDevice device(dir / "out.pdf", true, PaperLayout::withMargins(400, 300, 20));
  PrintJob job(device);
  ASSERT_TRUE(job.start());
  // The margin of 20 is taken off both sides: 400 - 2 * 20 = 360 wide and 300 - 2 * 20 = 260 high.
  // The paper width stays 400.
  EXPECT_DOUBLE_EQ(job.pageWidth(), 360);
  EXPECT_DOUBLE_EQ(job.pageHeight(), 260);
  EXPECT_DOUBLE_EQ(job.paperWidth(), 400);
  ASSERT_TRUE(job.addPage(200, 40, note("Whiteboard note 黑板")).ok());
  auto sent = job.send();
  ASSERT_TRUE(sent.ok()) << sent.error().message;

  EXPECT_EQ(readFile(dir / "out.pdf").substr(0, 5), "%PDF-");
  auto info = runProgram({"pdfinfo", (dir / "out.pdf").string()});
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(pdfInfoField(*info, "Pages"), "1");
  // Only the start is compared, because pdfinfo can add the name of a paper format after the size.
  EXPECT_EQ(pdfInfoField(*info, "Page size").substr(0, 13), "400 x 300 pts");
  auto text = runProgram({"pdftotext", (dir / "out.pdf").string(), "-"});
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Whiteboard note 黑板"), std::string::npos) << *text;
}

TEST(PrintJob, PagesAreRecordedWhenAddedAndPrintedInOrder) {
  TempFolder dir;
  PdfPrintDevice device(dir / "out.pdf", true);
  PrintJob job(device);
  ASSERT_TRUE(job.start());
  std::string shown = "first page";
  // Captures the string by reference on purpose: if pages were painted only on sending, both would
  // read "changed after adding".
  auto painter = [&shown](cairo_t* cr, double w, double h) { note(shown)(cr, w, h); };
  ASSERT_TRUE(job.addPage(300, 50, painter).ok());
  shown = "second page";
  ASSERT_TRUE(job.addPage(300, 50, painter).ok());
  shown = "changed after adding";
  ASSERT_TRUE(job.send().ok());

  auto info = runProgram({"pdfinfo", (dir / "out.pdf").string()});
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(pdfInfoField(*info, "Pages"), "2");
  // Without a layout the page is A4: 210 x 297 mm at 72 points to the inch is 595.28 x 841.89.
  EXPECT_EQ(pdfInfoField(*info, "Page size").substr(0, 17), "595.28 x 841.89 p");
  // -f and -l limit the extraction to page 2, so finding the first page's text there would mean a
  // wrong order.
  auto second = runProgram({"pdftotext", "-f", "2", "-l", "2", (dir / "out.pdf").string(), "-"});
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->find("second page"), std::string::npos);
  EXPECT_EQ(second->find("first page"), std::string::npos);
  EXPECT_EQ(second->find("changed"), std::string::npos);
}

TEST(PrintJob, CancelledJobPrintsNothing) {
  TempFolder dir;
  PdfPrintDevice device(dir / "out.pdf", false);
  PrintJob job(device);
  EXPECT_FALSE(job.start());
  EXPECT_EQ(job.pageWidth(), 0);
  EXPECT_FALSE(job.addPage(100, 100, note("x")).ok());
  EXPECT_FALSE(job.send().ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf"));
  // Only start asks the device; the calls after the cancelled question fail without asking again.
  EXPECT_EQ(device.timesAsked(), 1);
}

TEST(PrintJob, RefusesOutOfOrderUse) {
  TempFolder dir;
  PdfPrintDevice device(dir / "out.pdf", true);
  PrintJob unstarted(device);
  EXPECT_FALSE(unstarted.addPage(10, 10, note("x")).ok());
  EXPECT_FALSE(unstarted.send().ok());

  PrintJob job(device);
  ASSERT_TRUE(job.start());
  EXPECT_FALSE(job.start());  // one dialog a job
  EXPECT_EQ(device.timesAsked(), 1);
  // This failure does not use up the job: further down, the same job takes a page and is sent.
  EXPECT_FALSE(job.send().ok());  // no pages
  // NaN needs its own case because every ordered comparison with it is false, so a test such as w
  // <= 0 would let it pass.
  const std::pair<double, double> badSizes[] = {{0, 10}, {10, -1}, {std::nan(""), 10}};
  for (auto [w, h] : badSizes) EXPECT_FALSE(job.addPage(w, h, note("x")).ok()) << w << "x" << h;
  // An exception from a painter must come back as an error with its text, and the half-recorded
  // page must not count.
  auto failing = [](cairo_t*, double, double) { throw std::runtime_error("no art"); };
  auto failed = job.addPage(10, 10, failing);
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().message.find("no art"), std::string::npos);
  EXPECT_EQ(job.pageCount(), 0u);
  ASSERT_TRUE(job.addPage(10, 10, note("x")).ok());
  ASSERT_TRUE(job.send().ok());
  // A job can be sent once; after that it takes neither another send nor another page.
  EXPECT_FALSE(job.send().ok());
  EXPECT_FALSE(job.addPage(10, 10, note("x")).ok());
}

TEST(PrintJob, FailureToWriteTheOutputIsReported) {
  TempFolder dir;
  // The missing folder goes unnoticed while the job starts and records its page; only send reports
  // it, naming the file.
  PdfPrintDevice device(dir / "missing-folder/out.pdf", true);
  PrintJob job(device);
  ASSERT_TRUE(job.start());
  ASSERT_TRUE(job.addPage(10, 10, note("x")).ok());
  auto sent = job.send();
  ASSERT_FALSE(sent.ok());
  EXPECT_NE(sent.error().message.find("out.pdf"), std::string::npos);
}

TEST(PrintDevice, OverrideIsCurrentAndTheTestRunnerNeverOpensTheDialog) {
  const char* saved = std::getenv("LECTERN_TEST");
  std::string savedValue = saved ? saved : "";
  ::setenv("LECTERN_TEST", "1", 1);
  TempFolder dir;
  PdfPrintDevice device(dir / "out.pdf", true);
  {
    PrintDeviceOverride use(device);
    // Made without a device, a job uses the current one, here the override.
    PrintJob job;
    EXPECT_TRUE(job.start());
  }
  PrintJob job;
  // With the override gone and LECTERN_TEST set, start returns false as if the dialog had been
  // cancelled.
  EXPECT_FALSE(job.start());
  if (saved)
    ::setenv("LECTERN_TEST", savedValue.c_str(), 1);
  else
    ::unsetenv("LECTERN_TEST");
}

}  // namespace
}  // namespace lectern::rt
