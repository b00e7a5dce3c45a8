// The drawing board's print: the mouse tool first, then the system print dialog; a confirmed
// job takes the board as it stands after the limit test, at its own size, and the board is
// cleared once the job has been sent. A job that fails leaves the board as it was, the objects
// the limit test took off it put back, and says why in the log.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/core/log.h"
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
  // What the limit test took off the board, top-most first, each with its place then.
  struct Taken {
    std::shared_ptr<rt::DisplayObject> object;
    int index;
  };
  std::vector<Taken> taken;
  rt::Status<rt::PrintError> printed = rt::PrintError{"print: the board is not there"};
  if (c) {
    const auto children = c->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!(*it)->name().starts_with("immage")) continue;
      targetMc_ = std::dynamic_pointer_cast<rt::MovieClip>(*it);
      const int index = c->indexOf(it->get());
      testLimit(**it);
      if ((*it)->parent() != c) taken.push_back({*it, index});
    }
    // The board in its own space from its origin, one unit to one point.
    const rt::Rect r = board->bounds(board.get());
    const double w = std::max(1.0, r.right()), h = std::max(1.0, r.bottom());
    printed = job.addPage(w, h, [&board](cairo_t* cr, double, double) {
      rt::StageRenderer renderer;
      renderer.drawWhole(cr, *board, {});
    });
    if (printed) printed = job.send();
  }
  if (!printed) {
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) c->addChildAt(it->object, it->index);
    rt::log("drawing board: not printed, the board stays as it was: " + printed.error().message);
    return;
  }
  clearAll();
}

}  // namespace lectern::drawing::board
