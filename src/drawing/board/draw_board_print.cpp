// The drawing board's print: the mouse tool first, then the system print dialog; a confirmed
// job takes the board as it stands after the limit test, at its own size, and the board is
// cleared afterwards.
#include <algorithm>
#include <vector>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/display/event.h"
#include "runtime/platform/print_job.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::drawing::board {

void DrawBoard::onPrintDown() {
  toolHandler("mouse", std::nullopt);
  rt::PrintJob job;
  if (!job.start()) return;
  stopTool();
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  if (c) {
    const auto children = c->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!(*it)->name().starts_with("immage")) continue;
      targetMc_ = std::dynamic_pointer_cast<rt::MovieClip>(*it);
      testLimit(**it);
    }
    // The board in its own space from its origin, one unit to one point.
    const rt::Rect r = board->bounds(board.get());
    const double w = std::max(1.0, r.right()), h = std::max(1.0, r.bottom());
    // A page that cannot be added is dropped; the job is still sent and the board cleared.
    (void)job.addPage(w, h, [&board](cairo_t* cr, double, double) {
      rt::StageRenderer renderer;
      renderer.drawWhole(cr, *board, {});
    });
  }
  (void)job.send();
  clearAll();
}

}  // namespace lectern::drawing::board
