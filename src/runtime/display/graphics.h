#pragma once
// A retained vector drawing: the drawing calls of a shape (line style, fill, pen moves, straight
// and quadratic segments, rectangles, rounded rectangles, circles, ellipses) kept as a list of
// painted paths that the renderer walks in order.
//
// How the calls become paths:
// - A fill runs from beginFill to endFill (or the next beginFill, or clear). Its subpaths are
//   all closed and filled together with the even-odd rule, so a figure drawn inside another in
//   the same fill cuts a hole. endFill closes an open subpath with a straight segment, which is
//   stroked too when a line style is set.
// - A stroke is a chain of segments under one line style. Setting a line style, or beginning a
//   fill, starts a new stroke path, so what is drawn later lies on top.
// - A pen move with neither a line style nor a fill paints nothing. A zero-length stroke
//   segment paints a dot (as Cairo draws it), except with no caps.
// - Calls with a non-finite coordinate are ignored (a NaN would poison the bounds).
//
// Bounds are kept as segments arrive: a stroke segment counts its box grown by half the line
// width on every side (the extent of round caps and joins; miter spikes are not counted), a
// fill its exact box (curve extremes, not control points). Appending a segment is O(1).
//
// Hit testing follows the same geometry: inside a fill by the even-odd rule, or within half the
// line width of a stroke segment (curves flattened). Fills and strokes of alpha 0 still hit:
// an invisible fill is how art makes a hit area.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/display/geometry.h"

namespace lectern::rt {

enum class LineCaps : std::uint8_t { Round, None, Square };
enum class LineJoints : std::uint8_t { Round, Miter, Bevel };

struct LineStyle {
  double width = 0;  // 0: a hairline, drawn one device pixel wide and measured as 1 unit
  std::uint32_t color = 0x000000;
  double alpha = 1;
  LineCaps caps = LineCaps::Round;
  LineJoints joints = LineJoints::Round;
  double miterLimit = 3;

  // Half the width that bounds and hit tests count.
  double halfExtent() const { return width > 0 ? width / 2 : 0.5; }
  bool operator==(const LineStyle&) const = default;
};

struct FillStyle {
  std::uint32_t color = 0x000000;
  double alpha = 1;
  bool operator==(const FillStyle&) const = default;
};

struct PathCommand {
  enum class Kind : std::uint8_t {
    MoveTo,   // starts a subpath at `to`
    LineTo,   // straight to `to`
    CurveTo,  // quadratic through `control` to `to`
    Close,    // back to the subpath's start, joined there (closed figures); `to` is that start
  };
  Kind kind = Kind::MoveTo;
  Point to;
  Point control;
};

// One painted element. A Fill's subpaths are implicitly closed; a Stroke's are open unless
// they end with Close. Every subpath starts with MoveTo.
struct GraphicsPath {
  enum class Kind : std::uint8_t { Fill, Stroke };
  Kind kind = Kind::Fill;
  FillStyle fill;  // Kind::Fill
  LineStyle line;  // Kind::Stroke
  std::vector<PathCommand> commands;
  Box box;  // painted bounds, stroke extents included
};

class Graphics {
 public:
  // `onChange` runs after every change (the owning display object marks itself changed).
  explicit Graphics(std::function<void()> onChange = {});
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Removes everything drawn and resets the line style, the fill and the pen to (0, 0).
  void clear();

  // A non-finite width turns lines off; a negative one counts as 0 (a hairline). Colours are
  // 0xRRGGBB; alpha is clamped to 0..1.
  void lineStyle(double width, std::uint32_t color = 0x000000, double alpha = 1,
                 LineCaps caps = LineCaps::Round, LineJoints joints = LineJoints::Round,
                 double miterLimit = 3);
  void lineStyle(const LineStyle& style);
  // No lines from here on.
  void noLine();

  void beginFill(std::uint32_t color, double alpha = 1);
  void endFill();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A quadratic segment through the control point (cx, cy) to (x, y).
  void curveTo(double cx, double cy, double x, double y);

  // Closed figures, each its own subpath; the pen ends at the figure's start.
  void drawRect(double x, double y, double width, double height);
  // Corners are quarter ellipses ellipseWidth by ellipseHeight (NaN height: the same as the
  // width), limited to the rectangle's size.
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = NAN);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);

  // The painted paths in drawing order.
  const std::vector<GraphicsPath>& paths() const { return paths_; }
  bool empty() const { return paths_.empty(); }
  // Painted bounds in local coordinates, stroke extents included; empty when nothing paints.
  const Box& bounds() const { return box_; }
  // Does the drawing paint the local point?
  bool hitTest(Point local) const;
  // Grows with every change; a renderer re-caches when it differs from what it drew.
  std::uint64_t changeCount() const { return changeCount_; }
  Point pen() const { return pen_; }

 private:
  void segment(PathCommand::Kind kind, Point control, Point to);
  void closeFigure();
  void arcTo(Point centre, double rx, double ry, double fromDeg, double sweepDeg);
  void changed();

  std::function<void()> onChange_;
  std::vector<GraphicsPath> paths_;
  Box box_;
  std::uint64_t changeCount_ = 0;
  Point pen_;

  bool lineOn_ = false;
  LineStyle line_;
  int stroke_ = -1;          // index of the stroke path segments go to; -1: start a new one
  bool strokeOpen_ = false;  // a stroke subpath continues from the pen
  Point strokeStart_;

  bool fillOn_ = false;
  FillStyle fillStyle_;
  int fill_ = -1;          // index of the open fill's path; -1: not made yet
  bool fillOpen_ = false;  // a fill subpath continues from the pen
  Point fillStart_;
};

}  // namespace lectern::rt
