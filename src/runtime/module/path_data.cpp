/*
 * Turns path text into drawing commands in one left-to-right pass. A cursor hands out letters,
 * numbers and arc flags; the main loop takes a letter, or repeats the last one when a number
 * follows, reads its arguments and appends absolute commands. The current point, the subpath start
 * and the last control point carry over between commands, so a case must use the old values before
 * it replaces them. Nothing is rolled back on failure.
 */
#include "runtime/module/path_data.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace lectern::rt::module {
namespace {

// Reads forward only. A failed number() or flag() has skipped separators but not the bad token, so
// pos() then points at it for the message. peek() and take() do not check the end: call atEnd()
// first.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}

  void skipSeparators() {
    while (i_ < s_.size() && (isBlank(s_[i_]) || s_[i_] == ',')) ++i_;
  }
  bool atEnd() {
    skipSeparators();
    return i_ >= s_.size();
  }
  std::size_t pos() const { return i_; }
  char peek() const { return s_[i_]; }
  char take() { return s_[i_++]; }
  bool atNumber() {
    skipSeparators();
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }

  // SVG allows numbers to run together where the next sign or dot starts a new one ("10-5").
  bool number(double& v) {
    skipSeparators();
    std::size_t start = i_, j = i_;
    if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
    bool digits = false, dot = false;
    // A second dot ends the number: "1.5.5" reads as 1.5, then .5.
    while (j < s_.size()) {
      char c = s_[j];
      if (c >= '0' && c <= '9') {
        digits = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++j;
    }
    if (!digits) return false;
    // An exponent counts only with a digit in it; in "10e" the number ends at 10 and the "e" is
    // left to be read as a command.
    if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < s_.size() && (s_[k] == '-' || s_[k] == '+')) ++k;
      if (k < s_.size() && s_[k] >= '0' && s_[k] <= '9') {
        while (k < s_.size() && s_[k] >= '0' && s_[k] <= '9') ++k;
        j = k;
      }
    }
    // from_chars takes a leading minus but no plus, so the plus is stepped over.
    std::size_t from = start + (s_[start] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(s_.data() + from, s_.data() + j, v);
    // A value out of range, such as 1e999, fails here and the cursor stays put.
    if (ec != std::errc() || end != s_.data() + j || !std::isfinite(v)) return false;
    i_ = j;
    return true;
  }

  // Arc flags are single digits that may run into what follows ("0110 10").
  bool flag(bool& f) {
    skipSeparators();
    if (i_ >= s_.size() || (s_[i_] != '0' && s_[i_] != '1')) return false;
    f = s_[i_++] == '1';
    return true;
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  std::string_view s_;
  std::size_t i_ = 0;
};

// Appends the cubics approximating an SVG elliptical arc from (x0, y0) to (x, y).
void arcToCubics(double x0, double y0, double rx, double ry, double angleDeg, bool large,
                 bool sweep, double x, double y, std::vector<PathCommand>& out) {
  auto line = [&] { out.push_back({PathCommand::Op::Line, 0, 0, 0, 0, x, y}); };
  if (x0 == x && y0 == y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) return line();
  const double phi = angleDeg * std::numbers::pi / 180.0;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  const double x1p = c * dx + s * dy, y1p = -s * dx + c * dy;
  // Radii too small to reach the end point grow just enough.
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // From (0, 0) to (10, 0) with both radii 2 and no rotation, x1p is -5 and lambda 25/4 = 6.25, so
  // the radii grow by 2.5 to 5.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // Rounding can push num slightly below zero once the radii have grown, and the square root would
  // then be NaN.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two ellipses of this size can pass through both points; the sign picks the centre that fits
  // the two flags.
  if (large == sweep) coef = -coef;
  const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
  const double cx = c * cxp - s * cyp + (x0 + x) / 2, cy = s * cxp + c * cyp + (y0 + y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // atan2 gives the short way round; a full turn is added or taken so that the sign follows sweep,
  // e.g. 90 degrees without sweep becomes -270.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) return line();
  // At most a quarter turn per cubic: 200 degrees gives 3 segments. The 1e-9 keeps a rounding
  // error from adding a segment to an exact quarter.
  const int segments =
      std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
  const double step = delta / segments;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double t, double& px, double& py) {
    px = cx + rx * std::cos(t) * c - ry * std::sin(t) * s;
    py = cy + rx * std::cos(t) * s + ry * std::sin(t) * c;
  };
  auto deriv = [&](double t, double& px, double& py) {
    px = -rx * std::sin(t) * c - ry * std::cos(t) * s;
    py = -rx * std::sin(t) * s + ry * std::cos(t) * c;
  };
  double t = theta1;
  for (int i = 0; i < segments; ++i) {
    double ax, ay, bx, by, adx, ady, bdx, bdy;
    point(t, ax, ay);
    point(t + step, bx, by);
    deriv(t, adx, ady);
    deriv(t + step, bdx, bdy);
    if (i == segments - 1) bx = x, by = y;  // land exactly on the end point
    out.push_back(
        {PathCommand::Op::Cubic, ax + k * adx, ay + k * ady, bx - k * bdx, by - k * bdy, bx, by});
    t += step;
  }
}

int argCount(char upper) {
  switch (upper) {
    case 'M':
    case 'L':
    case 'T':
      return 2;
    case 'H':
    case 'V':
      return 1;
    case 'C':
      return 6;
    case 'S':
    case 'Q':
      return 4;
    case 'A':
      return 7;
    default:
      return 0;
  }
}

}  // namespace

bool parsePathData(std::string_view d, std::vector<PathCommand>& out, std::string& error) {
  using Op = PathCommand::Op;
  Cursor cur(d);
  double x = 0, y = 0;            // current point
  double startX = 0, startY = 0;  // start of the subpath
  double ctrlX = 0, ctrlY = 0;    // last control point, for S and T
  char prev = 0;
  char command = 0;
  bool any = false;
  auto fail = [&](const char* what) {
    error = std::string(what) + " at character " + std::to_string(cur.pos() + 1);
    return false;
  };
  while (!cur.atEnd()) {
    char c = cur.peek();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      command = cur.take();
      char up = static_cast<char>(command & ~0x20);
      if (argCount(up) == 0 && up != 'Z') return fail("unknown path command");
      if (!any && up != 'M') return fail("path data must start with M");
    } else if (command == 0) {
      return fail("path data must start with M");
    } else if (!cur.atNumber()) {
      return fail("unexpected character in path data");
    }
    const bool rel = command >= 'a';
    const char up = static_cast<char>(command & ~0x20);
    if (up == 'Z') {
      out.push_back({Op::Close, 0, 0, 0, 0, startX, startY});
      x = startX, y = startY;
      prev = 'Z';
      // A number right after Z is an error: Z takes none.
      if (cur.atNumber()) return fail("Z takes no numbers");
      continue;
    }
    double a[7];
    for (int i = 0; i < argCount(up); ++i) {
      // The fourth and fifth arc arguments are flags: after "a5 5 0", the text "0110 10" reads as
      // 0, 1, 10, 10.
      bool ok = up == 'A' && (i == 3 || i == 4) ? [&] {
        bool f = false;
        bool r = cur.flag(f);
        a[i] = f ? 1 : 0;
        return r;
      }()
                                                 : cur.number(a[i]);
      if (!ok) return fail("missing or bad number in path data");
    }
    any = true;
    // One offset, taken before x and y move, serves every point of a relative command, control
    // points included.
    const double ox = rel ? x : 0, oy = rel ? y : 0;
    switch (up) {
      case 'M':
        x = a[0] + ox, y = a[1] + oy;
        startX = x, startY = y;
        out.push_back({Op::Move, 0, 0, 0, 0, x, y});
        // So "m1 1 2 0" gives a move to (1, 1) and a line to (3, 1).
        command = rel ? 'l' : 'L';  // further pairs are lines
        break;
      case 'L':
        x = a[0] + ox, y = a[1] + oy;
        out.push_back({Op::Line, 0, 0, 0, 0, x, y});
        break;
      case 'H':
        x = a[0] + ox;
        out.push_back({Op::Line, 0, 0, 0, 0, x, y});
        break;
      case 'V':
        y = a[0] + oy;
        out.push_back({Op::Line, 0, 0, 0, 0, x, y});
        break;
      case 'C':
        out.push_back(
            {Op::Cubic, a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy, a[4] + ox, a[5] + oy});
        ctrlX = a[2] + ox, ctrlY = a[3] + oy;
        x = a[4] + ox, y = a[5] + oy;
        break;
      case 'S': {
        double c1x = x, c1y = y;
        // Mirrors the last control point about the current point: (8, 6) about (10, 10) gives (12,
        // 14). After a command other than C or S the control point is the current point.
        if (prev == 'C' || prev == 'S') c1x = 2 * x - ctrlX, c1y = 2 * y - ctrlY;
        out.push_back({Op::Cubic, c1x, c1y, a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy});
        ctrlX = a[0] + ox, ctrlY = a[1] + oy;
        x = a[2] + ox, y = a[3] + oy;
        break;
      }
      case 'Q':
        out.push_back({Op::Quad, a[0] + ox, a[1] + oy, 0, 0, a[2] + ox, a[3] + oy});
        ctrlX = a[0] + ox, ctrlY = a[1] + oy;
        x = a[2] + ox, y = a[3] + oy;
        break;
      case 'T': {
        double cx = x, cy = y;
        if (prev == 'Q' || prev == 'T') cx = 2 * x - ctrlX, cy = 2 * y - ctrlY;
        out.push_back({Op::Quad, cx, cy, 0, 0, a[0] + ox, a[1] + oy});
        // Stored even when mirrored, so a run of T commands keeps reflecting from its own last
        // control point.
        ctrlX = cx, ctrlY = cy;
        x = a[0] + ox, y = a[1] + oy;
        break;
      }
      case 'A': {
        double ex = a[5] + ox, ey = a[6] + oy;
        arcToCubics(x, y, a[0], a[1], a[2], a[3] != 0, a[4] != 0, ex, ey, out);
        x = ex, y = ey;
        break;
      }
    }
    // ctrlX and ctrlY are shared by cubics and quads and go stale after other commands; prev is
    // what stops S and T from using the wrong one.
    prev = up;
  }
  if (!any) return fail("empty path data");
  return true;
}

}  // namespace lectern::rt::module
