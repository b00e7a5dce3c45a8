// The eraser's work: while its rectangle is dragged, every pointer move asks the overlap test
// about each stroke on the board. Strokes and rectangle of one size, from a scribble to the
// whole board; the literal two-bitmap method is timed in the same run as the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "drawing/board/shape_object.h"
#include "drawing/hit_test2.h"
#include "drawing/literal_overlap.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "support/against_reference.h"

namespace lectern::drawing {
namespace {

constexpr double kBoardW = 800, kBoardH = 600;
constexpr int kStrokes = 20;
constexpr int kMoves = 16;

struct Board {
  rt::LogCapture quiet;  // the test traces every call
  std::shared_ptr<rt::Stage> stage = rt::Stage::create(kBoardW, kBoardH, 24);
  std::shared_ptr<rt::MovieClip> page = stage->addChild(rt::make<rt::MovieClip>());
  std::vector<std::shared_ptr<rt::MovieClip>> strokes;
  std::shared_ptr<rt::MovieClip> eraser = board::newGraphF(0);
  std::vector<rt::Point> ends;  // where the pointer goes, move after move

  // Pen strokes of about `size` across, drawn in pointer steps of 3 to 5 units around the
  // rectangle's path, and a rectangle of about `size` whose far corner follows the pointer.
  explicit Board(double size) {
    std::mt19937 rng(15);
    std::uniform_real_distribution<double> unit(0, 1);
    const double cx = kBoardW / 2, cy = kBoardH / 2;
    const double widths[] = {3, 6, 12};
    for (int i = 0; i < kStrokes; ++i) {
      auto stroke = page->addChild(rt::make<rt::MovieClip>());
      stroke->setName("dmc");
      rt::Graphics& g = stroke->graphics();
      g.lineStyle(widths[i % 3], 0x3366CC, 1, rt::LineCaps::Round, rt::LineJoints::Round);
      rt::Point p{cx + (unit(rng) - 0.5) * size * 1.5 - size / 2, cy + (unit(rng) - 0.5) * size};
      double heading = unit(rng) * 6.283;
      g.moveTo(p.x, p.y);
      for (double run = 0; run < size * 1.2;) {
        const double step = 3 + 2 * unit(rng);
        heading += (unit(rng) - 0.5) * 0.6;
        p = {std::clamp(p.x + step * std::cos(heading), 0.0, kBoardW),
             std::clamp(p.y + step * std::sin(heading), 0.0, kBoardH)};
        g.lineTo(p.x, p.y);
        run += step;
      }
      strokes.push_back(stroke);
    }
    eraser->setProp("penColor", 0x999999);
    eraser->setProp("penAlpha", 1);
    eraser->setProp("fillColor", 0x000000);
    eraser->setProp("fillAlpha", 0.2);
    page->addChild(eraser);
    eraser->setProp("startX", std::max(0.0, cx - size / 2));
    eraser->setProp("startY", std::max(0.0, cy - size / 2));
    for (int k = 0; k < kMoves; ++k) {
      // Pointer positions are window pixels mapped to stage units: rarely whole numbers.
      ends.push_back({std::min(kBoardW, cx + size / 2 + (unit(rng) - 0.5) * size / 2) + 0.37,
                      std::min(kBoardH, cy + size / 2 + (unit(rng) - 0.5) * size / 2) + 0.61});
    }
  }

  void moveTo(int k) {
    eraser->setProp("endX", ends[k % kMoves].x);
    eraser->setProp("endY", ends[k % kMoves].y);
    board::forSquare(*eraser);
  }
  // The eraser's preview: every stroke tested against the rectangle; how many it touches.
  template <class Test>
  int touched(Test&& test) {
    int n = 0;
    for (const auto& s : strokes) n += test(*eraser, *s) ? 1 : 0;
    quiet.clear();
    return n;
  }
};

bool fast(const rt::DisplayObject& a, const rt::DisplayObject& b) {
  return HitTest2::complexHitTestObject(a, b);
}
bool literal(const rt::DisplayObject& a, const rt::DisplayObject& b) {
  return LiteralOverlap::intersection(a, b).width != 0;
}

void BM_EraserMoveOverStrokes(benchmark::State& state) {
  Board board(static_cast<double>(state.range(0)));
  // Both methods give the same answers on every move, or the figures mean nothing.
  int hits = 0;
  for (int k = 0; k < kMoves; ++k) {
    board.moveTo(k);
    const int mine = board.touched(fast);
    if (mine != board.touched(literal)) {
      state.SkipWithError("the fast and the literal method disagree");
      return;
    }
    hits += mine;
  }
  int k = 0;
  const double measured = bench::timedLoop(state, [&] {
    board.moveTo(k++);
    benchmark::DoNotOptimize(board.touched(fast));
  });
  const double reference = bench::secondsPerRun(kMoves, [&] {
    board.moveTo(k++);
    benchmark::DoNotOptimize(board.touched(literal));
  });
  bench::reportAgainst(state, "literal", reference, measured);
  state.counters["touched"] = static_cast<double>(hits) / kMoves;
}
BENCHMARK(BM_EraserMoveOverStrokes)
    ->ArgName("size")
    ->Arg(20)
    ->Arg(60)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond);

// Boxes that miss cost almost nothing, for both methods.
void BM_OverlapTestBoxesApart(benchmark::State& state) {
  Board board(20);
  board.moveTo(0);
  board.eraser->setX(2000);
  for (auto _ : state) benchmark::DoNotOptimize(board.touched(fast));
}
BENCHMARK(BM_OverlapTestBoxesApart);

}  // namespace
}  // namespace lectern::drawing
