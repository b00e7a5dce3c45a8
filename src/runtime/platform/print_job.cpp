/*
 * Takes a job one way: ask, record pages, send. A layout from the device opens addPage() and
 * sending closes it; asked_ and sent_ are never reset, so another printout needs a new PrintJob.
 */
#include "runtime/platform/print_job.h"

#include <cmath>
#include <exception>
#include <string>

namespace lectern::rt {

PrintJob::PrintJob(PrintDevice& device) : device_(device) {}

bool PrintJob::start() {
  if (asked_) return false;
  // Set before asking, so that neither a cancelled job nor a start() from within the dialog's loop
  // asks again.
  asked_ = true;
  layout_ = device_.ask();
  return layout_.has_value();
}

Status<PrintError> PrintJob::addPage(double width, double height, const PagePainter& paint) {
  if (!layout_) return PrintError{"print: the job has not been started"};
  if (sent_) return PrintError{"print: the job has already been sent"};
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0))
    return PrintError{"print: the page content has no size"};

  cairo_rectangle_t extents{0, 0, width, height};
  SurfacePtr recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  {
    ContextPtr cr(cairo_create(recording.get()));
    // A painter that throws a std::exception or leaves the context in error adds no page; pages
    // recorded earlier stay.
    try {
      if (paint) paint(cr.get(), width, height);
    } catch (const std::exception& e) {
      return PrintError{std::string("print: drawing the page failed: ") + e.what()};
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      return PrintError{std::string("print: ") + cairo_status_to_string(cairo_status(cr.get()))};
  }
  cairo_surface_flush(recording.get());
  pages_.push_back(RecordedPage{std::move(recording), width, height});
  return {};
}

Status<PrintError> PrintJob::send() {
  if (!layout_) return PrintError{"print: the job has not been started"};
  if (sent_) return PrintError{"print: the job has already been sent"};
  if (pages_.empty()) return PrintError{"print: the job has no pages"};
  // Set before the device runs: a failed send cannot be repeated, and its pages are dropped too.
  sent_ = true;
  auto result = device_.send(*layout_, pages_);
  pages_.clear();
  return result;
}

}  // namespace lectern::rt
