#pragma once
// A print job: start() asks the user through the system print dialog (modally: the caller waits
// for the answer), addPage() records one page of content, send() prints the pages.
//
//   PrintJob job;
//   if (job.start()) {
//     job.addPage(w, h, [&](cairo_t* cr, double w, double h) { paint(cr); });
//     job.send();
//   }
//
// The content is drawn in points with its origin at the printable area's top-left, one unit to
// one point, and clipped to the printable area; it is recorded as vectors when the page is added
// (text stays text), so changing the display afterwards does not change the printout.
#include <cairo.h>

#include <functional>
#include <optional>
#include <vector>

#include "runtime/platform/print_device.h"

namespace lectern::rt {

using PagePainter = std::function<void(cairo_t* cr, double width, double height)>;

class PrintJob {
 public:
  explicit PrintJob(PrintDevice& device = PrintDevice::current());

  // Opens the dialog and waits. True when the user confirmed; false when cancelled, when there
  // is no printer, or when the job has already been started.
  bool start();
  bool started() const { return layout_.has_value(); }

  // The printable area and the paper, in points; 0 until start() has succeeded.
  double pageWidth() const { return layout_ ? layout_->width : 0; }
  double pageHeight() const { return layout_ ? layout_->height : 0; }
  double paperWidth() const { return layout_ ? layout_->paperWidth : 0; }
  double paperHeight() const { return layout_ ? layout_->paperHeight : 0; }

  // Records one page holding content of the given size. Fails before start(), after send(), or
  // for a size that is not positive and finite.
  Status<PrintError> addPage(double width, double height, const PagePainter& paint);
  std::size_t pageCount() const { return pages_.size(); }

  // Prints the recorded pages. Fails without pages, or when the device fails; a job is sent
  // once.
  Status<PrintError> send();

 private:
  PrintDevice& device_;
  std::optional<PaperLayout> layout_;
  std::vector<RecordedPage> pages_;
  bool asked_ = false;
  bool sent_ = false;
};

}  // namespace lectern::rt
