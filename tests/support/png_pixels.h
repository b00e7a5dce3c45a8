#pragma once
// A PNG file (a printout rasterised, a grab of the screen) read back as colours.
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace lectern::test {

class PngPixels {
 public:
  // Null when the file cannot be read as a PNG.
  static std::optional<PngPixels> load(const std::string& path) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      return std::nullopt;
    }
    return PngPixels(image);
  }

  int width() const { return cairo_image_surface_get_width(image_.get()); }
  int height() const { return cairo_image_surface_get_height(image_.get()); }

  // The colour (0xRRGGBB) of the pixel at (x, y); white off the image.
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
  explicit PngPixels(cairo_surface_t* image) : image_(image, &cairo_surface_destroy) {}
  std::shared_ptr<cairo_surface_t> image_;
};

}  // namespace lectern::test
