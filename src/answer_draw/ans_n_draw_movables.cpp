// The pieces of an answer-and-draw page: "rect" clips dragged inside the drawing area and
// turned in 45-degree steps with the rotate button shown beside the last one released over,
// and "move" clips only dragged. Their home is kept on the clips themselves (oriX, oriY and,
// with scale keeping, oriScaleX, oriScaleY) so that every clear can send them back.
#include "answer_draw/ans_n_draw.h"
#include "content/content_page.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::answer_draw {

using rt::Event;

namespace {

// Both tests must hold: the name prefix and the type. A text or shape named "rect..." is passed
// over, so it gets no listeners and no stored home.
bool isRectPiece(const rt::DisplayObject& c) {
  return c.name().starts_with("rect") && dynamic_cast<const rt::MovieClip*>(&c);
}

bool isMovePiece(const rt::DisplayObject& c) {
  return c.name().starts_with("move") && dynamic_cast<const rt::MovieClip*>(&c);
}

// Makes the clip answer the mouse as one object, so a press on an inner part reaches the piece
// itself. The home is whatever position the piece has at this moment, so this has to run before
// the first drag; a later run would store the dragged position as home.
void makeWholePiece(rt::DisplayObject& piece) {
  if (auto* c = piece.asContainer()) c->setMouseChildren(false);
  piece.setHandCursor(true);
  piece.setProp("oriX", piece.x());
  piece.setProp("oriY", piece.y());
}

}  // namespace

void AnsNDraw::searchRect() {
  for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
    auto c = nowThis_.childAt(i);
    if (!c || !isRectPiece(*c)) continue;
    makeWholePiece(*c);
    c->on(Event::kMouseDown, this, &AnsNDraw::onRectDown);
    c->on(Event::kMouseUp, this, &AnsNDraw::onRectUp);
  }
  // The button stays hidden until a piece has been released over, because before that
  // rotationRect() has no piece to turn.
  if (auto button = child("rotationBtn")) {
    button->setVisible(false);
    button->on(Event::kMouseDown, this, &AnsNDraw::rotationRect);
  }
}

void AnsNDraw::searchMove() {
  for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
    auto c = nowThis_.childAt(i);
    if (!c || !isMovePiece(*c)) continue;
    makeWholePiece(*c);
    // The home scale is read at set-up because onMoveDown() overwrites it with 1 at the first
    // press.
    if (edition_.scaleKeeping) {
      c->setProp("oriScaleX", c->scaleX());
      c->setProp("oriScaleY", c->scaleY());
    }
    c->on(Event::kMouseDown, this, &AnsNDraw::onMoveDown);
  }
}

std::optional<rt::Rect> AnsNDraw::dragRectangle() const {
  auto hit = child("hitMc");
  if (!hit) return std::nullopt;
  return rt::Rect{hit->x(), hit->y(), hit->width(), hit->height()};
}

void AnsNDraw::onRectDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  if (auto button = child("rotationBtn")) button->setVisible(false);
  pressedRect_ = piece->self();
  piece->startDrag(false, dragRectangle());
  // The release is listened for on the page, since the pointer may have left the piece by then,
  // for instance when the drag is held at the edge of the drawing area. onRectUp() handles a
  // release over the piece itself.
  nowThis_.on(Event::kMouseUp, this, &AnsNDraw::onStageRectUp);
}

void AnsNDraw::onRectUp(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  auto button = child("rotationBtn");
  if (button && button->visible() && nowRect_.get() == piece) {
    button->setVisible(false);
  } else {
    // From here on rotationRect() turns this piece. It is kept apart from pressedRect_, which
    // names the piece being dragged.
    nowRect_ = piece->self();
    if (button) {
      button->setPosition(piece->x() + kRotationBtnDx, piece->y() + kRotationBtnDy);
      button->setVisible(true);
    }
  }
  rt::log("rectUp");
}

void AnsNDraw::onStageRectUp() {
  // The listener lasts for one press: onRectDown() adds it and the release takes it off again.
  nowThis_.off(Event::kMouseUp, this, &AnsNDraw::onStageRectUp);
  if (pressedRect_) pressedRect_->stopDrag();
  rt::log("onStageRectUp");
}

// Adds to the piece's present angle, so two presses on an unturned piece give 90 degrees. Does
// nothing while no piece has been chosen.
void AnsNDraw::rotationRect() {
  if (nowRect_) nowRect_->setRotation(nowRect_->rotation() + kTurnStep);
}

void AnsNDraw::onMoveDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  // Holds shared ownership before the tool switch runs, so the piece outlives whatever that switch
  // does.
  std::shared_ptr<rt::DisplayObject> held = piece->self();
  if (edition_.scaleKeeping) {
    // The tool is put away before the drag begins, so that moving the piece does not draw or erase
    // as well.
    toolHandler("mouse");
    piece->setScaleX(1);
    piece->setScaleY(1);
  }
  nowMove_ = held;
  piece->startDrag(false, dragRectangle());
  nowThis_.on(Event::kMouseUp, this, &AnsNDraw::onStageMoveUp);
}

void AnsNDraw::onStageMoveUp() {
  nowThis_.off(Event::kMouseUp, this, &AnsNDraw::onStageMoveUp);
  if (nowMove_) nowMove_->stopDrag();
}

// Brings back the move clips that clearPieces() hides in editions without scale keeping.
// onAnsDown() calls it when the answer is closed.
void AnsNDraw::showOri() {
  for (const auto& c : nowThis_.children())
    if (c && c->name().starts_with("move")) c->setVisible(true);
}

// Resets one child, chosen by its name. A rect piece with home (120, 80) that was dragged to (300,
// 200) and turned to 90 goes back to (120, 80) at angle 0.
void AnsNDraw::clearPieces(rt::DisplayObject& c) {
  const std::string& name = c.name();
  const bool rect = name.starts_with("rect");
  const bool move = name.starts_with("move");
  // A child that was never set up as a piece has no home and stays where it is.
  if ((rect || move) && c.hasProp("oriX") && c.hasProp("oriY"))
    c.setPosition(c.prop("oriX").number(), c.prop("oriY").number());
  if (rect) c.setRotation(0);
  if (move) {
    // With scale keeping the piece returns to its home size and stays in view; without it the
    // piece is hidden until showOri().
    if (edition_.scaleKeeping) {
      if (c.hasProp("oriScaleX")) c.setScaleX(c.prop("oriScaleX").number());
      if (c.hasProp("oriScaleY")) c.setScaleY(c.prop("oriScaleY").number());
      c.setVisible(true);
    } else {
      c.setVisible(false);
    }
  }
  if (name == "rotationBtn") c.setVisible(false);
}

}  // namespace lectern::answer_draw
