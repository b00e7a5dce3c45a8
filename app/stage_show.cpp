/*
 * Adapts a stage to the Show interface: input calls go straight to the stage, while drawing goes
 * through one renderer that reads the stage. Cairo matrices are converted on the way in.
 */
#include "stage_show.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/text_field.h"
#include "runtime/graphics/cairo_ptr.h"

namespace lectern::app {
namespace {

// The order matters: what x contributes (xx, yx), then what y contributes (xy, yy), then the
// offset. Swapping yx and xy would turn rotations the other way.
rt::Matrix fromCairo(const cairo_matrix_t& m) {
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

}  // namespace

StageShow::StageShow(std::shared_ptr<rt::Stage> stage) : stage_(std::move(stage)) {
  // The renderer tells changes by generation and does not need the stage's list of changed
  // objects; a headless run draws only at its end, so empty the list every tick lest it grow.
  rt::Stage* s = stage_.get();
  // The hook belongs to the stage, so it captures a raw pointer; a shared one would make the stage
  // own itself.
  stage_->addTickHook(rt::Stage::TickPhase::Draw, [s] { s->takeChanged(); });
}

std::vector<rt::PixelRect> StageShow::draw(cairo_surface_t* frame,
                                           const cairo_matrix_t& stageToFrame, bool everything) {
  return renderer_.render(*stage_, frame, fromCairo(stageToFrame), everything);
}

void StageShow::drawWhole(cairo_surface_t* target, const cairo_matrix_t& stageToTarget) {
  rt::ContextPtr cr = rt::makeContext(target);
  renderer_.drawWhole(cr.get(), *stage_, fromCairo(stageToTarget));
  // Cairo may hold back drawing; the flush makes sure the pixels are in the surface before the
  // caller reads them.
  cairo_surface_flush(target);
}

void StageShow::windowSized(int width, int height) {
  stage_->setWindowSize(width, height);
  stage_->setFullScreen(true);
}

void StageShow::pointer(Pointer kind, double stageX, double stageY) {
  // Leave and Cancel ignore the position, so callers pass zeros for them.
  const rt::Point p{stageX, stageY};
  switch (kind) {
    case Pointer::Move:
      stage_->pointerMove(p);
      break;
    case Pointer::Down:
      stage_->pointerDown(p);
      break;
    case Pointer::Up:
      stage_->pointerUp(p);
      break;
    case Pointer::Leave:
      stage_->pointerLeave();
      break;
    case Pointer::Cancel:
      stage_->pointerCancel();
      break;
  }
}

void StageShow::key(int code, bool shift, bool ctrl) {
  rt::Stage::KeyInput k;
  k.keyCode = code;
  k.shift = shift;
  k.ctrl = ctrl;
  stage_->keyDown(k);
}

std::optional<rt::Rect> StageShow::textInputCaret() const {
  // With no focus, or with focus on something other than a text field, the cast gives null and
  // there is no caret to report.
  const auto* field = dynamic_cast<const rt::TextField*>(stage_->focus());
  if (!field || field->type() != rt::TextFieldType::Input) return std::nullopt;
  const rt::Rect c = field->caretRect();
  // Two opposite corners are converted to stage units. In a turned or mirrored field the second
  // may fall left of or above the first, hence the minimum and the absolute difference: corners
  // 50, 40 and 48, 20 give a box at 48, 20 of size 2 x 20.
  const rt::Point a = field->localToGlobal({c.x, c.y});
  const rt::Point b = field->localToGlobal({c.right(), c.bottom()});
  return rt::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace lectern::app
