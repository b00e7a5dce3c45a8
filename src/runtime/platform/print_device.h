#pragma once
// Where a print job goes: the system printer through its dialog, or (tests, headless runs) a
// PDF file. A device answers two questions: whether to print and on what paper (asked modally,
// inside the handler that starts the job), and then takes the recorded pages.
#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/platform/outcome.h"

namespace lectern::rt {

struct PrintError {
  std::string message;
};

// The paper and the printable area on it, in points (1/72 inch), origin at the paper's
// top-left.
struct PaperLayout {
  double paperWidth = 595.28;  // A4
  double paperHeight = 841.89;
  double left = 0, top = 0;
  double width = 595.28, height = 841.89;  // the printable area

  static PaperLayout withMargins(double paperWidth, double paperHeight, double margin);
};

// One page as recorded when it was added: vectors and text, in points, to be placed at the
// printable area's top-left.
struct RecordedPage {
  SurfacePtr recording;  // a Cairo recording surface
  double width = 0;
  double height = 0;
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  // Asks whether to print. Blocks until answered; nothing means cancelled, or no printer.
  virtual std::optional<PaperLayout> ask() = 0;
  // Prints the pages on the paper that ask() gave.
  virtual Status<PrintError> send(const PaperLayout& layout,
                                  const std::vector<RecordedPage>& pages) = 0;

  // The device a print job uses unless given one: the system printer, or under the test runner
  // (LECTERN_TEST set) a device that always answers "cancel", so no test can open the dialog by
  // accident.
  static PrintDevice& current();
};

// While alive, PrintDevice::current() is `device`. Overrides nest.
class PrintDeviceOverride {
 public:
  explicit PrintDeviceOverride(PrintDevice& device);
  ~PrintDeviceOverride();
  PrintDeviceOverride(const PrintDeviceOverride&) = delete;
  PrintDeviceOverride& operator=(const PrintDeviceOverride&) = delete;

 private:
  PrintDevice* previous_;
};

// Draws the pages onto a paged vector surface (PDF or PostScript, in points): each page clipped
// to the printable area, then shown. Returns the surface's error when drawing failed.
Status<PrintError> drawPages(cairo_surface_t* target, const PaperLayout& layout,
                             const std::vector<RecordedPage>& pages);

}  // namespace lectern::rt
