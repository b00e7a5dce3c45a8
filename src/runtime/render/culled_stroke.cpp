#include "runtime/render/culled_stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectern::rt {
namespace {

// Whether a segment from `from` can paint inside `area` (already grown by the pen's reach).
bool reaches(const PathCommand& c, Point from, const Box& area) {
  double minX = std::min(from.x, c.to.x), maxX = std::max(from.x, c.to.x);
  double minY = std::min(from.y, c.to.y), maxY = std::max(from.y, c.to.y);
  if (c.kind == PathCommand::Kind::CurveTo) {
    // A quadratic lies within the triangle of its end and control points.
    minX = std::min(minX, c.control.x);
    maxX = std::max(maxX, c.control.x);
    minY = std::min(minY, c.control.y);
    maxY = std::max(maxY, c.control.y);
  }
  return minX <= area.maxX && area.minX <= maxX && minY <= area.maxY && area.minY <= maxY;
}

// Whether a segment from `from`, drawn through m, comes within `reach` of device rows
// [top, bottom].
bool reachesRows(const PathCommand& c, Point from, const Matrix& m, double top, double bottom,
                 double reach) {
  auto deviceY = [&m](Point p) { return m.b * p.x + m.d * p.y + m.ty; };
  double minY = std::min(deviceY(from), deviceY(c.to)),
         maxY = std::max(deviceY(from), deviceY(c.to));
  if (c.kind == PathCommand::Kind::CurveTo) {
    minY = std::min(minY, deviceY(c.control));
    maxY = std::max(maxY, deviceY(c.control));
  }
  return minY - reach <= bottom && maxY + reach >= top;
}

struct Segment {
  const PathCommand* command;
  Point from;
};

// Too short for the rasteriser to give it a direction of its own: its joins are made with the
// next segment that has one.
bool degenerate(const Segment& s, const Matrix& m) {
  auto near = [&m](Point a, Point b) {
    const Point d = m.apply(b), e = m.apply(a);
    return std::fabs(d.x - e.x) < 0.01 && std::fabs(d.y - e.y) < 0.01;
  };
  const Point to = s.command->to;
  return near(s.from, to) &&
         (s.command->kind != PathCommand::Kind::CurveTo || near(s.from, s.command->control));
}

// Appends what of one subpath can paint on the rows. A segment that reaches them keeps its
// neighbours (through any too short to count) so that its joins at both ends stay as they
// were: a join can move the ends of the edges along the whole segment, which then rasterise a
// hair differently. Runs of kept segments start with a pen move; a closed subpath that is cut
// starts after a segment left out, so that a run passing its start keeps the join there.
void appendSubpath(std::vector<PathCommand>& out, Point start, const std::vector<Segment>& segs,
                   bool closed, const Matrix& m, double top, double bottom, double reach,
                   std::vector<char>& keep) {
  const std::size_t n = segs.size();
  if (n == 0) return;
  keep.assign(n, 0);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!reachesRows(*segs[i].command, segs[i].from, m, top, bottom, reach)) continue;
    any = true;
    keep[i] = 1;
  }
  if (!any) return;
  std::vector<char> reaching(keep);
  for (std::size_t i = 0; i < n; ++i) {
    if (!reaching[i]) continue;
    for (int dir : {1, -1}) {
      for (std::size_t k = 1; k < n; ++k) {
        const std::ptrdiff_t j =
            static_cast<std::ptrdiff_t>(i) + dir * static_cast<std::ptrdiff_t>(k);
        if (!closed && (j < 0 || j >= static_cast<std::ptrdiff_t>(n))) break;
        const std::size_t at =
            static_cast<std::size_t>((j % static_cast<std::ptrdiff_t>(n) + n) % n);
        keep[at] = 1;
        if (!degenerate(segs[at], m)) break;
      }
    }
  }
  const auto left = std::find(keep.begin(), keep.end(), 0);
  if (left == keep.end()) {
    out.push_back({PathCommand::Kind::MoveTo, start, {}});
    for (const Segment& s : segs) out.push_back(*s.command);
    return;
  }
  const std::size_t begin = closed ? static_cast<std::size_t>(left - keep.begin()) + 1 : 0;
  bool inRun = false;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (begin + k) % n;
    if (!keep[i]) {
      inRun = false;
      continue;
    }
    if (!inRun) out.push_back({PathCommand::Kind::MoveTo, segs[i].from, {}});
    inRun = true;
    PathCommand c = *segs[i].command;
    if (c.kind == PathCommand::Kind::Close) c = {PathCommand::Kind::LineTo, start, {}};
    out.push_back(c);
  }
}

}  // namespace

std::vector<PathCommand> cullStrokeToRows(const std::vector<PathCommand>& path,
                                          const Matrix& toDevice, double top, double bottom,
                                          double reach) {
  // Only paths of plain subpaths: each begins with a pen move.
  if (path.empty() || path.front().kind != PathCommand::Kind::MoveTo || !(reach >= 0) ||
      !(bottom >= top))
    return path;
  // A closed figure is left whole: its cut runs rasterise a hair differently at the seam.
  if (std::any_of(path.begin(), path.end(),
                  [](const PathCommand& c) { return c.kind == PathCommand::Kind::Close; }))
    return path;
  std::vector<PathCommand> out;
  std::vector<Segment> segs;
  std::vector<char> keep;
  Point start = path.front().to, current = start;
  auto flush = [&](bool closed) {
    appendSubpath(out, start, segs, closed, toDevice, top, bottom, reach, keep);
    segs.clear();
  };
  for (const PathCommand& c : path) {
    switch (c.kind) {
      case PathCommand::Kind::MoveTo:
        flush(false);
        start = current = c.to;
        break;
      case PathCommand::Kind::LineTo:
      case PathCommand::Kind::CurveTo:
        segs.push_back({&c, current});
        current = c.to;
        break;
      case PathCommand::Kind::Close:
        // Back to the start; what follows begins a new subpath there.
        segs.push_back({&c, current});
        flush(true);
        current = start;
        break;
    }
  }
  flush(false);
  return out;
}

bool strokeReaches(const std::vector<PathCommand>& path, const Box& area, double reach) {
  if (!(reach >= 0)) return true;
  if (area.empty()) return false;
  const Box grown = area.inflated(reach);
  Point start, current;
  for (const PathCommand& c : path) {
    if (c.kind == PathCommand::Kind::MoveTo) {
      start = current = c.to;
      // A pen move alone paints nothing; a dot is a zero-length segment, met below.
      continue;
    }
    if (reaches(c, current, grown)) return true;
    current = c.kind == PathCommand::Kind::Close ? start : c.to;
  }
  return false;
}

namespace {

// How far caps and joins of `line` reach beyond half the width.
double spreadOf(const LineStyle& line) {
  double spread = 1;
  if (line.caps == LineCaps::Square) spread = std::numbers::sqrt2;
  if (line.joints == LineJoints::Miter) spread = std::max(spread, std::max(1.0, line.miterLimit));
  return spread;
}

// The least and the most that the matrix stretches a length (its singular values).
std::pair<double, double> stretches(const Matrix& m) {
  const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  const double det = std::fabs(m.a * m.d - m.b * m.c);
  const double largest = std::sqrt((p + std::sqrt(std::max(0.0, p * p - 4 * det * det))) / 2);
  if (!std::isfinite(largest) || largest <= 0) return {0, 0};
  return {det / largest, largest};
}

}  // namespace

double strokeReach(const Matrix& m, const LineStyle& line) {
  const double smallest = stretches(m).first;
  if (!(smallest > 1e-9)) return -1;
  // A hairline is one device pixel wide; two pixels more cover curve flattening, the pen's
  // polygon and the pixel that a touching edge still changes.
  const double half = line.width > 0 ? line.width / 2 : 0.5 / smallest;
  return half * spreadOf(line) + 2 / smallest;
}

double strokeDeviceReach(const Matrix& m, const LineStyle& line) {
  const double largest = stretches(m).second;
  if (!(largest > 0) || !std::isfinite(largest)) return -1;
  const double half = line.width > 0 ? line.width / 2 * largest : 0.5;
  return half * spreadOf(line) + 2;
}

Box boxBefore(const Matrix& toDevice, const Box& device) {
  if (device.empty() || !toDevice.invertible()) return {};
  return toDevice.inverted().applyBox(device);
}

Matrix currentMatrix(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

std::pair<double, double> clipRows(cairo_t* cr) {
  double x1, y1, x2, y2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  return {y1, y2};
}

}  // namespace lectern::rt
