// Strokes cut to a band of rows: the band's pixels come out exactly as from the whole stroke
// drawn through the same clip, for pen strokes open and closed (these are never cut), of every
// cap and joint, through turned and stretched matrices; and a band far from a stroke leaves
// nothing of it to draw.
#include "runtime/render/culled_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "runtime/graphics/cairo_ptr.h"

namespace lectern::rt {
namespace {

constexpr int kSide = 120;

void addPath(cairo_t* cr, const std::vector<PathCommand>& commands) {
  cairo_new_path(cr);
  Point last;
  for (const PathCommand& c : commands) {
    if (c.kind == PathCommand::Kind::MoveTo) cairo_move_to(cr, c.to.x, c.to.y);
    if (c.kind == PathCommand::Kind::LineTo) cairo_line_to(cr, c.to.x, c.to.y);
    if (c.kind == PathCommand::Kind::CurveTo)
      cairo_curve_to(cr, (last.x + 2 * c.control.x) / 3, (last.y + 2 * c.control.y) / 3,
                     (c.to.x + 2 * c.control.x) / 3, (c.to.y + 2 * c.control.y) / 3, c.to.x,
                     c.to.y);
    if (c.kind == PathCommand::Kind::Close) cairo_close_path(cr);
    last = c.to;
  }
}

// The stroke's coverage of the rows from `top` (all rows when rows is 0).
std::vector<std::uint8_t> coverage(const std::vector<PathCommand>& path, const Matrix& m,
                                   const LineStyle& line, int top, int rows) {
  SurfacePtr s = makeImageSurface(kSide, kSide, CAIRO_FORMAT_A8);
  ContextPtr cr = makeContext(s.get());
  if (rows > 0) {
    cairo_rectangle(cr.get(), 0, top, kSide, rows);
    cairo_clip(cr.get());
  }
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr.get(), &cm);
  addPath(cr.get(), path);
  cairo_set_line_width(cr.get(), line.width);
  cairo_set_line_cap(cr.get(), line.caps == LineCaps::Round  ? CAIRO_LINE_CAP_ROUND
                               : line.caps == LineCaps::None ? CAIRO_LINE_CAP_BUTT
                                                             : CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr.get(), line.joints == LineJoints::Round   ? CAIRO_LINE_JOIN_ROUND
                                : line.joints == LineJoints::Miter ? CAIRO_LINE_JOIN_MITER
                                                                   : CAIRO_LINE_JOIN_BEVEL);
  cairo_set_miter_limit(cr.get(), line.miterLimit);
  cairo_stroke(cr.get());
  cairo_surface_flush(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const std::uint8_t* data = cairo_image_surface_get_data(s.get());
  std::vector<std::uint8_t> out;
  for (int y = top; y < top + (rows > 0 ? rows : kSide); ++y)
    out.insert(out.end(), data + y * stride, data + y * stride + kSide);
  return out;
}

TEST(CulledStrokeTest, ABandOfRowsComesOutAsFromTheWholeStroke) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  int cut = 0;
  for (int i = 0; i < 20000; ++i) {
    LineStyle line;
    line.width = 0.5 + u(rng) * 12;
    line.caps = static_cast<LineCaps>((i / 2) % 3);
    line.joints = static_cast<LineJoints>((i / 6) % 3);
    std::vector<PathCommand> path;
    Point p{u(rng) * kSide, u(rng) * kSide};
    path.push_back({PathCommand::Kind::MoveTo, p, {}});
    double heading = u(rng) * 6.3;
    const int n = 2 + static_cast<int>(u(rng) * 60);
    for (int k = 0; k < n; ++k) {
      heading += u(rng) < 0.2 ? (u(rng) - 0.5) * 6 : (u(rng) - 0.5);
      const double step = u(rng) * 12;
      const Point q{p.x + step * std::cos(heading), p.y + step * std::sin(heading)};
      if (u(rng) < 0.1)
        path.push_back({PathCommand::Kind::CurveTo, q, {p.x + u(rng) * 20 - 10, q.y}});
      else if (u(rng) < 0.03)
        path.push_back({PathCommand::Kind::MoveTo, q, {}});
      else
        path.push_back({PathCommand::Kind::LineTo, q, {}});
      p = q;
    }
    if (i % 2 == 0) path.push_back({PathCommand::Kind::Close, path.front().to, {}});
    Matrix m = Matrix::translation(u(rng) * 20 - 10, u(rng) * 20 - 10);
    if (i % 5 == 0) m = m * Matrix::compose(0, 0, 0.5 + u(rng), 0.5 + u(rng), u(rng) * 360);
    const int top = static_cast<int>(u(rng) * kSide * 0.8);
    const int rows = std::min(kSide - top, 1 + static_cast<int>(u(rng) * 40));
    const std::vector<PathCommand> culled =
        cullStrokeToRows(path, m, top, top + rows, strokeDeviceReach(m, line));
    cut += culled.size() != path.size();
    // The same clip on the whole stroke is the reference: the clip itself may round a pixel
    // differently from an unclipped drawing, which the overlap test's band drawing accounts for.
    ASSERT_EQ(coverage(culled, m, line, top, rows), coverage(path, m, line, top, rows))
        << "case " << i;
  }
  EXPECT_GT(cut, 300);  // the cut, not only the whole paths, was put to the test
}

TEST(CulledStrokeTest, NothingIsLeftOfAStrokeFarFromTheRows) {
  std::vector<PathCommand> path{{PathCommand::Kind::MoveTo, {0, 0}, {}},
                                {PathCommand::Kind::LineTo, {100, 5}, {}},
                                {PathCommand::Kind::LineTo, {0, 10}, {}}};
  LineStyle line;
  line.width = 4;
  EXPECT_TRUE(cullStrokeToRows(path, {}, 50, 60, strokeDeviceReach({}, line)).empty());
  EXPECT_EQ(cullStrokeToRows(path, {}, 0, 10, strokeDeviceReach({}, line)).size(), path.size());
}

// The pen reaches half its width (grown for square caps and miter joins) and two pixels more,
// which leave room for the pen's polygon and for a rasteriser that rounds a touching edge in:
// a stroke is left out only past that. (Where the rasteriser needs none of the room, the band
// test above cannot tell it is there.)
TEST(CulledStrokeTest, AStrokeIsLeftOutOnlyPastItsPenAndTwoPixels) {
  struct Case {
    const char* name;
    double width;
    LineCaps caps;
    LineJoints joints;
    double scale;   // of the matrix
    double spread;  // how far past half the width the pen reaches, in widths
  };
  const Case cases[] = {
      {"round", 4, LineCaps::Round, LineJoints::Round, 1, 1},
      {"square caps", 4, LineCaps::Square, LineJoints::Round, 1, std::sqrt(2.0)},
      {"miter joints", 4, LineCaps::None, LineJoints::Miter, 1, 3},
      {"scaled up", 3, LineCaps::Round, LineJoints::Round, 2.5, 1},
  };
  constexpr double kTop = 60, kBottom = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineStyle line;
    line.width = c.width;
    line.caps = c.caps;
    line.joints = c.joints;
    line.miterLimit = 3;
    const Matrix m = Matrix::compose(0, 0, c.scale, c.scale, 0);
    const double pen = c.width / 2 * c.scale * c.spread;  // device pixels
    for (auto [gap, kept] : {std::pair{1.5, true}, std::pair{2.5, false}}) {
      SCOPED_TRACE(gap);
      // A level stroke above the rows and one below them, `gap` past the pen.
      for (double deviceY : {kTop - pen - gap, kBottom + pen + gap}) {
        const double y = deviceY / c.scale;
        const std::vector<PathCommand> path{{PathCommand::Kind::MoveTo, {0, y}, {}},
                                            {PathCommand::Kind::LineTo, {40, y}, {}}};
        EXPECT_EQ(cullStrokeToRows(path, m, kTop, kBottom, strokeDeviceReach(m, line)).size(),
                  kept ? path.size() : 0u)
            << deviceY;
        // The same in the stroke's own units, as the overlap test asks before drawing.
        const Box rows = boxBefore(m, Box(0, kTop, 100, kBottom));
        EXPECT_EQ(strokeReaches(path, rows, strokeReach(m, line)), kept) << deviceY;
      }
    }
  }
}

}  // namespace
}  // namespace lectern::rt
