// The rubber-band eraser of the pages that draw on themselves.
#include <cstdlib>
#include <string>
#include <vector>

#include "answer_draw/drawn_object.h"
#include "answer_draw/page_eraser.h"
#include "drawing/hit_test2.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/graphics.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::answer_draw {

using rt::Event;

namespace {

// Colours are kept as the page's art writes them: "0X999999", "0x000000", or a number.
std::uint32_t colourOf(const rt::Value& v) {
  // Text with a 0x or 0X prefix is read as hex from its third character, so "0X999999" gives
  // 0x999999, and strtoul yields 0 when no hex digit follows. Other text falls through to the
  // numeric reading below.
  if (v.isText()) {
    std::string text = v.text();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
      return static_cast<std::uint32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
  }
  const double n = v.number();
  // A negative value, one above 0xFFFFFF or NaN (which fails both comparisons) becomes black; a
  // fraction is cut off.
  return n >= 0 && n <= 0xFFFFFF ? static_cast<std::uint32_t>(n) : 0;
}

// Ends on its starting corner, so the outline closes. The corners may come in either order: a drag
// up or to the left just makes ex or ey the smaller value.
void traceCorners(rt::Graphics& g, double sx, double sy, double ex, double ey) {
  g.moveTo(sx, sy);
  g.lineTo(sx, ey);
  g.lineTo(ex, ey);
  g.lineTo(ex, sy);
  g.lineTo(sx, sy);
}

}  // namespace

// page_ is a plain reference and end() uses it, so the page must still be alive here.
PageEraser::~PageEraser() {
  end();
}

void PageEraser::arm() {
  page_.on(Event::kMouseDown, this, &PageEraser::drawEraser);
}

// Stops new presses alone: a rectangle already being dragged goes on until its release or end().
void PageEraser::disarm() {
  page_.off(Event::kMouseDown, this, &PageEraser::drawEraser);
}

std::shared_ptr<rt::MovieClip> PageEraser::newGraphF() {
  auto rect = rt::make<rt::MovieClip>();
  const double ms = rt::Loop::hasCurrent() ? rt::Loop::current().calendarMs() : 0;
  rect->setName("1immage" + std::to_string(static_cast<long long>(ms)));
  rect->setProp("objkind", "graph");
  auto penMc = rt::make<rt::MovieClip>();
  penMc->setName("penMc");
  auto contentMc = rt::make<rt::MovieClip>();
  contentMc->setName("contentMc");
  // The fill goes in before the outline, so the outline is drawn on top of it.
  rect->addChild(contentMc);
  rect->addChild(penMc);
  return rect;
}

// Redraws from the properties alone, so a caller sets startX to endY first. Both layers are
// cleared before drawing; otherwise the rectangles of earlier moves would pile up.
void PageEraser::forSquare(rt::MovieClip& obj) {
  auto penMc = obj.childAs<rt::MovieClip>("penMc");
  auto contentMc = obj.childAs<rt::MovieClip>("contentMc");
  if (!penMc || !contentMc) return;
  const double sx = obj.prop("startX").number(), sy = obj.prop("startY").number();
  const double ex = obj.prop("endX").number(), ey = obj.prop("endY").number();

  rt::Graphics& line = penMc->graphics();
  line.clear();
  rt::LineStyle style;
  style.width = kGraphWidth;
  style.color = colourOf(obj.prop("penColor"));
  line.lineStyle(style);
  traceCorners(line, sx, sy, ex, ey);
  penMc->setAlpha(obj.prop("penAlpha").number());

  rt::Graphics& fill = contentMc->graphics();
  fill.clear();
  fill.beginFill(colourOf(obj.prop("fillColor")), 1);
  traceCorners(fill, sx, sy, ex, ey);
  fill.endFill();
  // The fill is painted opaque and made see-through by its layer's alpha, 0.2 for the eraser.
  contentMc->setAlpha(obj.prop("fillAlpha").number());
}

void PageEraser::createEraserMc() {
  targetMc_ = newGraphF();
  targetMc_->setProp("penColor", "0X999999");
  targetMc_->setProp("penAlpha", 1);
  targetMc_->setProp("fillColor", "0x000000");
  targetMc_->setProp("fillAlpha", 0.2);
  targetMc_->setMouseChildren(false);
  page_.addChild(targetMc_);
  targetMc_->setProp("objkind", "graphS");
}

void PageEraser::drawEraser() {
  // A rectangle left from a press whose release never came is replaced.
  end();
  createEraserMc();
  rt::Stage* stage = page_.stage();
  const rt::Point at = stage ? stage->pointerPosition() : rt::Stage::lastPointerPosition();
  targetMc_->setPosition(at.x, at.y);
  // Read after the clip is placed, and from the same pointer() that detectGraph uses for the far
  // corner, so both corners share one coordinate system. Start and end are equal at first, and
  // nothing is drawn until the first move.
  const rt::Point start = targetMc_->pointer();
  targetMc_->setProp("startX", start.x);
  targetMc_->setProp("startY", start.y);
  targetMc_->setProp("endX", start.x);
  targetMc_->setProp("endY", start.y);
  if (!stage) return;
  stage->on(Event::kMouseMove, this, &PageEraser::detectGraph);
  stage->on(Event::kMouseUp, this, &PageEraser::removeGraph);
}

void PageEraser::detectGraph() {
  if (!targetMc_) return;
  const rt::Point end = targetMc_->pointer();
  targetMc_->setProp("endX", end.x);
  targetMc_->setProp("endY", end.y);
  // Redrawn before the overlap tests below, so that they see the rectangle at its present size.
  forSquare(*targetMc_);
  if (rt::Stage* stage = page_.stage()) stage->requestRedraw();
  if (!active()) return;
  for (const auto& c : page_.children()) {
    if (!c || !isDrawnObject(c->name())) continue;
    // Setting 1 in the other case brings a drawing back once the rectangle has moved off it.
    c->setAlpha(drawing::HitTest2::complexHitTestObject(*targetMc_, *c) ? 0.2 : 1);
  }
}

void PageEraser::removeGraph() {
  if (!targetMc_) return;
  // Hits are gathered first and removed afterwards, so the child indexes don't shift during the
  // walk. When active() is false the list stays empty and the release takes away just the
  // rectangle.
  std::vector<std::shared_ptr<rt::DisplayObject>> hit;
  for (int i = page_.numChildren() - 1; active() && i >= 0; --i) {
    auto c = page_.childAt(i);
    if (!c || (!options_.testEveryChild && !isDrawnObject(c->name()))) continue;
    // With testEveryChild the overlap test also runs on other children, but the name check still
    // keeps them from being removed.
    if (drawing::HitTest2::complexHitTestObject(*targetMc_, *c) && isDrawnObject(c->name()))
      hit.push_back(c);
  }
  for (const auto& c : hit) page_.removeChild(c);
  // Comes last, because the tests above need targetMc_.
  end();
}

// A rectangle left while another frame shows is taken away too: it is no drawing to keep.
void PageEraser::end() {
  if (targetMc_) {
    if (targetMc_->parent()) targetMc_->parent()->removeChild(targetMc_.get());
    targetMc_ = nullptr;
  }
  if (rt::Stage* stage = page_.stage()) {
    stage->off(Event::kMouseMove, this, &PageEraser::detectGraph);
    stage->off(Event::kMouseUp, this, &PageEraser::removeGraph);
  }
}

}  // namespace lectern::answer_draw
