#include "whiteboard/note_printing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lectern::whiteboard {
namespace {

struct Band {
  double top = 0, bottom = 0;  // in the surface's own units
};

// Cuts the surface into bands no taller than `bandHeight`, between lines (a line taller than
// a whole band gets one to itself).
std::vector<Band> pageBands(const rt::TextField& surface, double bandHeight) {
  const rt::TextLayout& layout = surface.textLayout();
  const double g = rt::TextField::kGutter;
  double textBottom = layout.height() + 2 * g;
  double total = std::max(surface.boxHeight(), textBottom);
  if (total <= bandHeight) return {{0, total}};
  std::vector<Band> bands;
  double top = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const auto& line = layout.line(i);
    double lineTop = g + line.top, lineBottom = g + line.top + line.height;
    if (lineBottom - top > bandHeight && lineTop > top) {
      bands.push_back({top, lineTop});
      top = lineTop;
    }
  }
  // Walking the lines has laid out every paragraph: a long text's height is exact only now.
  textBottom = layout.height() + 2 * g;
  bands.push_back({top, std::max(top + 1, textBottom)});
  return bands;
}

}  // namespace

double printScale(double width, double pageWidth) {
  return width > pageWidth && width > 0 ? pageWidth / width : 1;
}

rt::Status<rt::PrintError> addNotePages(rt::PrintJob& job, const rt::TextField& surface) {
  double sx = std::abs(surface.scaleX()), sy = std::abs(surface.scaleY());
  double width = surface.boxWidth() * sx;
  double scale = printScale(width, job.pageWidth());
  double unitsPerPage = job.pageHeight() / (scale * sy);
  rt::Rgba color = rt::rgbaFromRgb(surface.textColor());
  for (const Band& band : pageBands(surface, unitsPerPage)) {
    double top = band.top, height = band.bottom - band.top;
    auto paint = [&surface, color, scale, sx, sy, top, height](cairo_t* cr, double, double) {
      cairo_scale(cr, scale * sx, scale * sy);
      cairo_translate(cr, 0, -top);
      cairo_rectangle(cr, 0, top, surface.boxWidth(), height);
      cairo_clip(cr);
      cairo_translate(cr, rt::TextField::kGutter, rt::TextField::kGutter);
      surface.textLayout().draw(cr, color);
    };
    auto added = job.addPage(width * scale, height * scale * sy, paint);
    if (!added) return added;
  }
  return {};
}

}  // namespace lectern::whiteboard
