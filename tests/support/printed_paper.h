#pragma once
// What a test print put on the paper: the first page of a PDF rasterised by poppler's pdftoppm
// at 72 dpi, so that one point of the paper is one pixel, read back as colours.
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/platform/run_program.h"

namespace lectern::test {

class PrintedPaper {
 public:
  // Null when the PDF cannot be read or poppler is missing.
  static std::optional<PrintedPaper> of(const std::filesystem::path& pdf) {
    const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-paper");
    const auto ran =
        rt::testing::runProgram({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile",
                                 "-png", pdf.string(), prefix.string()});
    if (!ran) return std::nullopt;
    const std::string png = prefix.string() + ".png";
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    std::filesystem::remove(png);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      return std::nullopt;
    }
    return PrintedPaper(image);
  }

  int width() const { return cairo_image_surface_get_width(image_.get()); }
  int height() const { return cairo_image_surface_get_height(image_.get()); }

  // The colour (0xRRGGBB) at a point of the paper, in points from its top-left; white off it.
  std::uint32_t rgbAt(double x, double y) const {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width() || py >= height()) return 0xFFFFFF;
    cairo_surface_flush(image_.get());
    const unsigned char* row =
        cairo_image_surface_get_data(image_.get()) +
        static_cast<std::ptrdiff_t>(py) * cairo_image_surface_get_stride(image_.get());
    std::uint32_t word;
    std::memcpy(&word, row + px * 4, 4);
    return word & 0xFFFFFF;
  }

 private:
  explicit PrintedPaper(cairo_surface_t* image) : image_(image, &cairo_surface_destroy) {}
  std::shared_ptr<cairo_surface_t> image_;
};

}  // namespace lectern::test
