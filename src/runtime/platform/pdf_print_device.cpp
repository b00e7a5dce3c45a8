#include "runtime/platform/pdf_print_device.h"

#include <cairo-pdf.h>

#include <string>

#include "runtime/platform/file_io.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lectern::rt {
namespace {

// cairo 1.16 keeps a few hundred bytes of every document that embeds a CID-keyed OpenType font
// (the book's first font is one) when it finishes the document. Not ours to free: the leak check
// of sanitizer builds leaves them out.
struct IgnoredLibraryLeaks {
#if defined(__SANITIZE_ADDRESS__)
  IgnoredLibraryLeaks() {
    __lsan_disable();
  }
  ~IgnoredLibraryLeaks() {
    __lsan_enable();
  }
#endif
};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfPrintDevice::PdfPrintDevice(std::filesystem::path output, bool confirm, PaperLayout layout)
    : output_(std::move(output)), confirm_(confirm), layout_(layout) {}

std::optional<PaperLayout> PdfPrintDevice::ask() {
  ++timesAsked_;
  if (!confirm_) return std::nullopt;
  return layout_;
}

Status<PrintError> PdfPrintDevice::send(const PaperLayout& layout,
                                        const std::vector<RecordedPage>& pages) {
  std::string pdf;
  {
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(appendToString, &pdf, layout.paperWidth,
                                                           layout.paperHeight));
    auto drawn = drawPages(surface.get(), layout, pages);
    if (!drawn) return drawn;
    {
      [[maybe_unused]] IgnoredLibraryLeaks notOurs;
      cairo_surface_finish(surface.get());
    }
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      return PrintError{std::string("print: ") +
                        cairo_status_to_string(cairo_surface_status(surface.get()))};
  }
  auto written = replaceFile(output_, pdf);
  if (!written) return PrintError{written.error().message};
  return {};
}

}  // namespace lectern::rt
