// Printing the picture: the mouse tool first, then the system print dialog; a confirmed job
// takes what the child sees over the picture area and the page is cleared once the job has been
// sent. A job that fails leaves the page as it was and says why in the log.
#include <cmath>
#include <string>
#include <vector>

#include "answer_draw/draw_main.h"
#include "answer_draw/drawn_object.h"
#include "content/content_page.h"
#include "runtime/core/log.h"
#include "runtime/platform/print_job.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::answer_draw {

namespace {

// What lies over the picture area on paper: the drawings and the clock's hands, not the
// cursors, the shelf or the controls.
bool printedOverPicture(const rt::DisplayObject& o) {
  return isDrawnObject(o.name()) || o.name() == "hourArrow" || o.name() == "minArrow";
}

}  // namespace

void DrawMain::print() {
  toolHandler("mouse");
  rt::PrintJob job;
  if (!job.start()) return;
  stopTool();
  const auto area = child("printContainer");
  const rt::Rect r = pictureRect();
  const double w = std::floor(r.width), h = std::floor(r.height);
  rt::Status<rt::PrintError> printed = rt::PrintError{"print: the picture area is not there"};
  if (area && w > 0 && h > 0) {
    // The picture, then what lies above it on the page, bottom to top, as the page shows them.
    std::vector<std::shared_ptr<rt::DisplayObject>> shown;
    bool above = false;
    for (const auto& c : nowThis_.children()) {
      if (c == area) above = true;
      if (above && (c == area || printedOverPicture(*c))) shown.push_back(c);
    }
    printed = job.addPage(w, h, [&shown, r](cairo_t* cr, double pw, double ph) {
      cairo_rectangle(cr, 0, 0, pw, ph);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      rt::StageRenderer renderer;
      const rt::Matrix pageToPaper = rt::Matrix::translation(-r.x, -r.y);
      for (const auto& o : shown) renderer.drawWhole(cr, *o, pageToPaper * o->matrix(), false);
    });
    if (printed) printed = job.send();
  }
  if (!printed) {
    rt::log("drawing: not printed, the picture stays as it was: " + printed.error().message);
    return;
  }
  clearAll();
}

}  // namespace lectern::answer_draw
