/*
 * Picks the device for print jobs and draws recorded pages onto a Cairo surface. An installed
 * override comes first, then the cancelling device under the test runner, then the GTK one; each
 * default is built on first use and kept. Overrides put back what they found, so they must end in
 * reverse order.
 */
#include "runtime/platform/print_device.h"

#include <cstdlib>
#include <string_view>

#include "runtime/platform/gtk_print_device.h"

namespace lectern::rt {
namespace {

// Answers every dialog with "cancel": the default device while the test runner runs.
class CancellingPrintDevice final : public PrintDevice {
 public:
  std::optional<PaperLayout> ask() override { return std::nullopt; }
  Status<PrintError> send(const PaperLayout&, const std::vector<RecordedPage>&) override {
    return PrintError{"no printer under the test runner"};
  }
};

PrintDevice* g_override = nullptr;

// Empty and "0" count as unset; any other value, even "false", counts as set.
bool underTestRunner() {
  const char* flag = std::getenv("LECTERN_TEST");
  return flag && *flag && std::string_view(flag) != "0";
}

}  // namespace

// The margin comes off both sides: 595.28 by 841.89 with margin 36 leaves 523.28 by 769.89 at (36,
// 36).
PaperLayout PaperLayout::withMargins(double paperWidth, double paperHeight, double margin) {
  PaperLayout layout;
  layout.paperWidth = paperWidth;
  layout.paperHeight = paperHeight;
  layout.left = layout.top = margin;
  layout.width = paperWidth - 2 * margin;
  layout.height = paperHeight - 2 * margin;
  return layout;
}

PrintDevice& PrintDevice::current() {
  if (g_override) return *g_override;
  if (underTestRunner()) {
    static CancellingPrintDevice cancelling;
    return cancelling;
  }
  static GtkPrintDevice system;
  return system;
}

PrintDeviceOverride::PrintDeviceOverride(PrintDevice& device) : previous_(g_override) {
  g_override = &device;
}

PrintDeviceOverride::~PrintDeviceOverride() {
  g_override = previous_;
}

Status<PrintError> drawPages(cairo_surface_t* target, const PaperLayout& layout,
                             const std::vector<RecordedPage>& pages) {
  for (const RecordedPage& page : pages) {
    // A new context for each page starts without the previous page's clip and shift.
    ContextPtr cr(cairo_create(target));
    cairo_rectangle(cr.get(), layout.left, layout.top, layout.width, layout.height);
    cairo_clip(cr.get());
    // Shifted only after clipping, since the clip rectangle is in paper coordinates.
    cairo_translate(cr.get(), layout.left, layout.top);
    cairo_set_source_surface(cr.get(), page.recording.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_show_page(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      return PrintError{std::string("print: ") + cairo_status_to_string(cairo_status(cr.get()))};
  }
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS)
    return PrintError{std::string("print: ") +
                      cairo_status_to_string(cairo_surface_status(target))};
  return {};
}

}  // namespace lectern::rt
