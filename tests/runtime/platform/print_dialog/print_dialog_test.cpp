// The system print dialog, answered by the test on a private X server: confirming with the
// "Print to File" printer must print the recorded page into the chosen file, and cancelling
// must print nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/graphics/text_layout.h"
#include "runtime/platform/file_location.h"
#include "runtime/platform/gtk_print_device.h"
#include "runtime/platform/print_dialog/gtk_dialog_calls.h"
#include "runtime/platform/print_job.h"
#include "runtime/platform/run_program.h"
#include "runtime/platform/temp_folder.h"
#include "support/xvfb_display.h"

// GTK and fontconfig keep their caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\n"
         "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libgio-2.0\n";
}

namespace lectern::rt {
namespace {

using testing::pdfInfoField;
using testing::runProgram;
using testing::TempFolder;
namespace gtk = testing::gtk;

// Answers the print dialog from GTK's own loop while it runs.
struct DialogAnswer {
  bool confirm = true;
  std::string outputUri;
  bool settingsGiven = false;
  int ticks = 0;
  bool answered = false;
};

GtkPrintUnixDialog* findPrintDialog() {
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (gtk::isPrintDialog(w->data) && gtk_widget_get_mapped(static_cast<GtkWidget*>(w->data)))
      found = static_cast<GtkPrintUnixDialog*>(w->data);
  g_list_free(windows);
  return found;
}

gboolean answerDialog(gpointer data) {
  auto* answer = static_cast<DialogAnswer*>(data);
  GtkPrintUnixDialog* dialog = findPrintDialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  // A printer list that never shows the file printer must not hang the test.
  if (!answer->confirm || ++answer->ticks > 400) {
    gtk_dialog_response(reinterpret_cast<GtkDialog*>(dialog), gtk::kResponseCancel);
    answer->answered = answer->confirm == false;
    return G_SOURCE_REMOVE;
  }
  if (!answer->settingsGiven) {
    std::unique_ptr<GtkPrintSettings, void (*)(gpointer)> settings(gtk_print_settings_new(),
                                                                   &g_object_unref);
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), gtk::kOutputUri, answer->outputUri.c_str());
    gtk_print_settings_set(settings.get(), gtk::kOutputFileFormat, "pdf");
    gtk_print_unix_dialog_set_settings(dialog, settings.get());
    answer->settingsGiven = true;
    return G_SOURCE_CONTINUE;
  }
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  if (!printer || std::string(gtk_printer_get_name(printer)) != "Print to File")
    return G_SOURCE_CONTINUE;
  gtk_dialog_response(reinterpret_cast<GtkDialog*>(dialog), gtk::kResponseOk);
  answer->answered = true;
  return G_SOURCE_REMOVE;
}

class PrintDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::setenv("GTK_A11Y", "none", 1);
    display_ = lectern::testing::XvfbDisplay::start(1280, 800);
    if (display_) ::setenv("DISPLAY", display_->name().c_str(), 1);
  }
  // GTK stays connected to the display until the process ends; it reads from it no more.
  static void TearDownTestSuite() { display_.reset(); }
  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb could not be started";
  }
  static std::unique_ptr<lectern::testing::XvfbDisplay> display_;
};
std::unique_ptr<lectern::testing::XvfbDisplay> PrintDialog::display_;

TEST_F(PrintDialog, ConfirmedDialogPrintsThePageToTheChosenFile) {
  TempFolder dir;
  DialogAnswer answer;
  answer.outputUri = FileLocation(dir / "printed note.pdf").url();
  g_timeout_add(50, answerDialog, &answer);

  GtkPrintDevice device;
  PrintJob job(device);
  ASSERT_TRUE(job.start());
  EXPECT_TRUE(answer.answered);
  EXPECT_GT(job.pageWidth(), 0);
  EXPECT_LE(job.pageWidth(), job.paperWidth());
  ASSERT_TRUE(
      job.addPage(300, 60,
                  [](cairo_t* cr, double, double) {
                    TextStyle style;
                    style.size = 20;
                    TextLayout("Printed through the dialog", style).draw(cr, Rgba{0, 0, 0, 1});
                  })
          .ok());
  auto sent = job.send();
  ASSERT_TRUE(sent.ok()) << sent.error().message;

  auto info = runProgram({"pdfinfo", (dir / "printed note.pdf").string()});
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(pdfInfoField(*info, "Pages"), "1");
  auto text = runProgram({"pdftotext", (dir / "printed note.pdf").string(), "-"});
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Printed through the dialog"), std::string::npos) << *text;
}

// "Print to File" into a folder where no file can be made, not even by an administrator: the
// job fails, and says where and why.
TEST_F(PrintDialog, PrintingToAFileThatCannotBeMadeIsAFailure) {
  const std::filesystem::path target = "/sys/lectern printed note.pdf";
  DialogAnswer answer;
  answer.outputUri = FileLocation(target).url();
  g_timeout_add(50, answerDialog, &answer);

  GtkPrintDevice device;
  PrintJob job(device);
  ASSERT_TRUE(job.start());
  ASSERT_TRUE(job.addPage(300, 60,
                          [](cairo_t* cr, double, double) {
                            cairo_rectangle(cr, 0, 0, 100, 20);
                            cairo_fill(cr);
                          })
                  .ok());
  auto sent = job.send();
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().message.find("print: "), 0u) << sent.error().message;
  EXPECT_NE(sent.error().message.find("lectern printed note.pdf"), std::string::npos)
      << sent.error().message;
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(PrintDialog, CancelledDialogStartsNoJob) {
  DialogAnswer answer;
  answer.confirm = false;
  g_timeout_add(50, answerDialog, &answer);
  GtkPrintDevice device;
  PrintJob job(device);
  EXPECT_FALSE(job.start());
  EXPECT_TRUE(answer.answered);
  EXPECT_FALSE(job.addPage(10, 10, {}).ok());
}

}  // namespace
}  // namespace lectern::rt
