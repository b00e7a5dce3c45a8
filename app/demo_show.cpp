#include "demo_show.h"

#include "runtime/graphics/cairo_ptr.h"

namespace lectern::app {
namespace {

// A plain stage until the display tree is drawn.
class BlankShow : public Show {
 public:
  int stageWidth() const override { return 800; }
  int stageHeight() const override { return 600; }
  std::vector<rt::PixelRect> draw(cairo_surface_t* frame, const cairo_matrix_t& m,
                                  bool everything) override {
    if (!everything) return {};
    drawWhole(frame, m);
    return {{0, 0, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)}};
  }
  void drawWhole(cairo_surface_t* target, const cairo_matrix_t& m) override {
    rt::ContextPtr cr = rt::makeContext(target);
    cairo_set_matrix(cr.get(), &m);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 0.29, 0.56, 0.85);
    cairo_rectangle(cr.get(), 0, 0, 800, 40);
    cairo_fill(cr.get());
  }
  void pointer(Pointer, double, double) override {}
  void focus(bool) override {}
  bool pointerVisible() const override { return true; }
  bool handCursor() const override { return false; }
  bool quitRequested() const override { return false; }
};

}  // namespace

std::unique_ptr<Show> makeDemoShow(const std::filesystem::path&) {
  return std::make_unique<BlankShow>();
}

}  // namespace lectern::app
