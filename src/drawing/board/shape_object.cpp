/*
 * Builds the board's two-layer shape clips and redraws them from properties stored on the clip
 * itself. A new clip starts empty; once its colours, opacities and points are set, the dispatcher
 * picks a routine by kind, which reads the points, restyles both layers and puts the same outline
 * into each. No state is kept outside the clip, so a redraw can be repeated after every change of
 * its properties.
 */
#include "drawing/board/shape_object.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/core/format.h"

namespace lectern::drawing::board {

namespace {

std::shared_ptr<rt::MovieClip> layer(const rt::MovieClip& obj, const char* name) {
  return obj.childAs<rt::MovieClip>(name);
}

struct Ends {
  rt::Point s, e;
};

// The end point decides whether there is anything to draw; the start point is read without a
// check, so it has to be set before the end point is.
std::optional<Ends> endsOf(const rt::MovieClip& obj) {
  if (!obj.hasProp("endX") || !obj.hasProp("endY")) return std::nullopt;
  return Ends{{obj.prop("startX").number(), obj.prop("startY").number()},
              {obj.prop("endX").number(), obj.prop("endY").number()}};
}

std::uint32_t colorProp(const rt::MovieClip& obj, const char* key) {
  return static_cast<std::uint32_t>(obj.prop(key).number());
}

// Clears both layers and gives each its style; returns them, or nothing without them.
bool restyle(rt::MovieClip& obj, rt::Graphics*& pen, rt::Graphics*& fill) {
  // Both layers are looked up before either is cleared, so a clip lacking one keeps its old
  // drawing and the caller's pointers stay null.
  auto penMc = layer(obj, "penMc");
  auto contentMc = layer(obj, "contentMc");
  if (!penMc || !contentMc) return false;
  pen = &penMc->graphics();
  fill = &contentMc->graphics();
  pen->clear();
  fill->clear();
  pen->lineStyle(kOutlineWidth, colorProp(obj, "penColor"), 1, rt::LineCaps::Round,
                 rt::LineJoints::Round);
  // The fill stays open on return; the caller closes it with endFill once its path is complete.
  fill->beginFill(colorProp(obj, "fillColor"), 1);
  // Opacity goes on the layer clips while line and fill are drawn at full opacity.
  penMc->setAlpha(obj.prop("penAlpha").number());
  contentMc->setAlpha(obj.prop("fillAlpha").number());
  return true;
}

void drawPath(rt::MovieClip& obj, const std::vector<rt::Point>& points) {
  rt::Graphics* pen = nullptr;
  rt::Graphics* fill = nullptr;
  // The empty check also protects front() below; restyle has to succeed before the two pointers
  // may be used.
  if (points.empty() || !restyle(obj, pen, fill)) return;
  for (rt::Graphics* g : {pen, fill}) {
    g->moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) g->lineTo(points[i].x, points[i].y);
  }
  fill->endFill();
}

// Points k = 0 to n (the last closing on the first) at `turn` + k * step round the start point.
std::vector<rt::Point> around(const Ends& ends, int n, double step, double innerRatio) {
  // The end point sets the radius alone; the direction of the drag does not turn the figure.
  const double r = std::hypot(ends.e.x - ends.s.x, ends.e.y - ends.s.y);
  std::vector<rt::Point> points;
  for (int k = 0; k <= n; ++k) {
    // Both callers pass n * step = one full turn, which closes the path. The upright corner is k =
    // 3 for the pentagon: 0.943488 + 3 * 1.256637 = 4.7134, close to three quarters of a turn,
    // which is up because y grows downward.
    const double a = kCornerTurn + k * step;
    // Odd points are pulled in for the star: a radius of 100 puts them at 40. The pentagon passes
    // 1, so all its corners stay at the full radius.
    const double d = (k % 2 == 1) ? r * innerRatio : r;
    points.push_back({ends.s.x + d * std::cos(a), ends.s.y + d * std::sin(a)});
  }
  return points;
}

}  // namespace

std::shared_ptr<rt::MovieClip> newGraphF(double nowMs) {
  auto obj = rt::make<rt::MovieClip>();
  // The time is cut to whole milliseconds, so two objects made within the same one share a name.
  obj->setName("immage" + rt::formatNumber(std::floor(nowMs)));
  // The order of the names sets the stacking: the layer added later lies on top.
  for (const char* name : {"penMc", "contentMc"}) {
    auto l = rt::make<rt::MovieClip>();
    l->setName(name);
    l->setMouseChildren(false);
    obj->addChild(l);
  }
  obj->setMouseChildren(false);
  obj->setProp("objkind", "graph");
  return obj;
}

// limitBoxOf compares the full kinds "graphS" and "graphT", so a changed suffix here would also
// change the box it computes.
std::string kindSuffix(std::string_view drawStr) {
  if (drawStr == "square") return "S";
  if (drawStr == "polygon") return "P";
  if (drawStr == "triangl") return "T";
  if (drawStr == "circle") return "C";
  if (drawStr == "star") return "Star";
  return "";
}

int iconFrame(std::string_view drawStr) {
  if (drawStr == "polygon") return 2;
  if (drawStr == "triangl") return 3;
  if (drawStr == "circle") return 4;
  if (drawStr == "star") return 5;
  return 1;
}

void forSquare(rt::MovieClip& obj) {
  auto ends = endsOf(obj);
  if (!ends) return;
  const auto [s, e] = *ends;
  // Start and end are opposite corners, whichever way the drag went: (10,10) and (30,20) give the
  // other two as (10,20) and (30,10).
  drawPath(obj, {s, {s.x, e.y}, e, {e.x, s.y}, s});
}

void forTriangl(rt::MovieClip& obj) {
  auto ends = endsOf(obj);
  if (!ends) return;
  const auto [s, e] = *ends;
  // The third corner mirrors the end point across the vertical through the apex: apex (50,10) and
  // end (70,40) give (30,40).
  drawPath(obj, {s, e, {2 * s.x - e.x, e.y}, s});
}

void forCircle(rt::MovieClip& obj) {
  auto ends = endsOf(obj);
  rt::Graphics* pen = nullptr;
  rt::Graphics* fill = nullptr;
  if (!ends || !restyle(obj, pen, fill)) return;
  // The start point is the centre: a drag from (0,0) to (3,4) gives radius 5.
  const double r = std::hypot(ends->e.x - ends->s.x, ends->e.y - ends->s.y);
  pen->drawCircle(ends->s.x, ends->s.y, r);
  fill->drawCircle(ends->s.x, ends->s.y, r);
  fill->endFill();
}

void forPolygon(rt::MovieClip& obj) {
  if (auto ends = endsOf(obj))
    drawPath(obj, around(*ends, kSides, 2 * std::numbers::pi / kSides, 1));
}

void forStar(rt::MovieClip& obj) {
  // Ten half steps alternate between outer and inner points, making five spikes.
  if (auto ends = endsOf(obj))
    drawPath(obj, around(*ends, 2 * kSides, std::numbers::pi / kSides, kStarApex));
}

void drawShapeOf(rt::MovieClip& obj, std::string_view drawStr) {
  if (drawStr == "polygon") forPolygon(obj);
  if (drawStr == "triangl") forTriangl(obj);
  if (drawStr == "circle") forCircle(obj);
  if (drawStr == "square") forSquare(obj);
  if (drawStr == "star") forStar(obj);
}

}  // namespace lectern::drawing::board
