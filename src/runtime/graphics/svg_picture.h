#pragma once
// A vector picture from SVG bytes, drawn by librsvg at whatever scale it is shown. The
// renderer rasterises it through the picture cache, so a picture that does not change is
// parsed once and drawn from pixels. A picture whose filters and masks make passes over it
// (see svg_cost.h) is drawn no finer than the cost limits allow, and scaled up from there.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/graphics/cairo_picture.h"
#include "runtime/graphics/svg_cost.h"

namespace lectern::rt {

class SvgPicture : public CairoPicture {
 public:
  // Parses SVG bytes (gzip-compressed too, see svg_markup.h); null (with the reason in *error)
  // when they are not a usable SVG.
  static std::shared_ptr<const SvgPicture> fromBytes(std::span<const std::uint8_t> bytes,
                                                     std::string* error = nullptr);
  // Parses markup already inflated and measured (`cost` is measureSvg's of it).
  static std::shared_ptr<const SvgPicture> fromMarkup(std::span<const std::uint8_t> markup,
                                                      SvgCost cost, std::string* error = nullptr);
  ~SvgPicture() override;

  double width() const override { return width_; }
  double height() const override { return height_; }
  void paint(cairo_t* cr, bool smoothing, double alpha) const override;
  // What its markup says it costs to draw.
  const SvgCost& cost() const { return cost_; }

  struct Handle;  // the librsvg document
  SvgPicture(std::unique_ptr<Handle> handle, double width, double height, SvgCost cost);

 private:
  // How finely to draw it through cr's matrix: 1, or less when its passes would cost more.
  double detail(cairo_t* cr) const;
  void render(cairo_t* cr) const;

  std::unique_ptr<Handle> handle_;
  double width_ = 0;
  double height_ = 0;
  SvgCost cost_;
};

}  // namespace lectern::rt
