// The sample book in the real window (run on a 1920x1080 display, e.g. under Xvfb): a page
// change from the press being handled to the new page on screen, the redraws of the busiest
// page, and the present of a whole frame and of a 100x100 change. Each is timed the
// program's way and, in the same run, the earlier way as the reference: through SDL's renderer
// (a software GL without a GPU), the frame with the loading animation presented first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "book_show.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/simple_button.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "runtime/platform/standard_folders.h"
#include "runtime/render/stage_renderer.h"
#include "shell/shell_main.h"
#include "stage_show.h"
#include "support/against_reference.h"
#include "window_frames.h"

namespace lectern::app {
namespace {

using Presentation = rt::SdlWindow::Presentation;
using Clock = std::chrono::steady_clock;

// The earlier program's presents: every turn's changes, a page loading or not. The show as it
// is, except that it never tells of a page loading.
class NeverLoading : public Show {
 public:
  explicit NeverLoading(Show& show) : show_(show) {}
  int stageWidth() const override { return show_.stageWidth(); }
  int stageHeight() const override { return show_.stageHeight(); }
  std::vector<rt::PixelRect> draw(cairo_surface_t* frame, const cairo_matrix_t& stageToFrame,
                                  bool everything) override {
    return show_.draw(frame, stageToFrame, everything);
  }
  void drawWhole(cairo_surface_t* target, const cairo_matrix_t& m) override {
    show_.drawWhole(target, m);
  }
  void windowSized(int width, int height) override { show_.windowSized(width, height); }
  void pointer(Pointer kind, double x, double y) override { show_.pointer(kind, x, y); }
  void focus(bool gained) override { show_.focus(gained); }
  void key(int code, bool shift, bool ctrl) override { show_.key(code, shift, ctrl); }
  void text(const std::string& utf8) override { show_.text(utf8); }
  void composition(const std::string& utf8) override { show_.composition(utf8); }
  bool pointerVisible() const override { return show_.pointerVisible(); }
  bool handCursor() const override { return show_.handCursor(); }
  std::optional<rt::Rect> textInputCaret() const override { return show_.textInputCaret(); }
  double frameIntervalMs() const override { return show_.frameIntervalMs(); }

 private:
  Show& show_;
};

// The book in a window, at its home page, presented the program's way or the earlier way.
struct Book {
  rt::LogCapture quiet;
  rt::Loop loop{rt::Loop::ClockKind::Real};
  rt::SoundSystem sounds;
  std::unique_ptr<rt::SdlWindow> window;
  std::unique_ptr<Show> show;
  std::unique_ptr<NeverLoading> earlier;
  std::unique_ptr<WindowFrames> frames;
  shell::Main* main = nullptr;
  std::string error;

  explicit Book(bool earlierWay) {
    rt::overrideApplicationFolder(std::filesystem::path(LECTERN_APP_DIR));
    window = rt::SdlWindow::open("lectern", error,
                                 earlierWay ? Presentation::Renderer : Presentation::Automatic);
    if (!window) return;
    show = makeBookShow(LECTERN_APP_DIR);
    if (auto* stageShow = dynamic_cast<StageShow*>(show.get())) {
      for (const auto& child : stageShow->stage().children())
        if (auto* m = dynamic_cast<shell::Main*>(child.get())) main = m;
    }
    if (!main) {
      error = "no sample book";
      return;
    }
    if (earlierWay) earlier = std::make_unique<NeverLoading>(*show);
    frames = std::make_unique<WindowFrames>(*window, earlier ? *earlier : *show, loop);
    runFor(4000);  // past the opening animation, the home page on show
  }
  ~Book() { rt::overrideApplicationFolder(std::nullopt); }

  bool present() { return frames->present(); }
  void turn() {
    loop.runDue();
    present();
    rt::WindowEvent e;
    while (window->nextEvent(0, e)) {
    }
  }
  void runFor(double ms) {
    const double end = loop.now() + ms;
    while (loop.now() < end) turn();
    quiet.clear();
  }
  bool loading() const { return main->cycle() && main->cycle()->latestLoad().has_value(); }

  // Milliseconds from the press being handled (the page change asked for) to the new page
  // presented, the program's run loop turn by turn.
  double changeTo(const char* page) {
    const auto start = Clock::now();
    main->changePage(page);
    for (;;) {
      const bool shown = present();
      if (!loading() && shown) break;
      loop.runDue();
    }
    const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    quiet.clear();
    return spent.count();
  }
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr int kChanges = 9;

// Medians of the change to `to` (from `from`), the program's way and the earlier way.
void BM_PageChangeInWindow(benchmark::State& state, const char* from, const char* to) {
  std::vector<double> mine, reference;
  for (auto _ : state) {
    for (bool earlierWay : {false, true}) {
      Book book(earlierWay);
      if (!book.error.empty()) {
        state.SkipWithError(book.error.c_str());
        return;
      }
      for (int i = 0; i < kChanges; ++i) {
        book.changeTo(from);
        book.runFor(200);
        const double ms = book.changeTo(to);
        (earlierWay ? reference : mine).push_back(ms);
        state.SetIterationTime(ms / 1000);
        book.runFor(200);
      }
    }
  }
  state.counters["median_ms"] = median(mine);
  state.counters["earlier_median_ms"] = median(reference);
  if (median(mine) > 0) state.counters["x_earlier"] = median(reference) / median(mine);
}
BENCHMARK_CAPTURE(BM_PageChangeInWindow, home_to_chapter, "backHome", "dir1")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageChangeInWindow, chapter_to_home, "dir1", "backHome")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int objectsBelow(const rt::DisplayObject& o) {
  int n = 1;
  if (const rt::Container* c = o.asContainer())
    for (const auto& child : c->children()) n += objectsBelow(*child);
  return n;
}

// The objects of the biggest module on the stage: the content page's.
int pageObjects(const rt::DisplayObject& o) {
  int most = 0;
  if (const auto* loader = dynamic_cast<const rt::Loader*>(&o); loader && loader->content())
    most = objectsBelow(*loader->content());
  if (const rt::Container* c = o.asContainer())
    for (const auto& child : c->children()) most = std::max(most, pageObjects(*child));
  return most;
}

// The first button shown on the content page, or null.
const rt::SimpleButton* pageButton(const rt::DisplayObject& o) {
  if (!o.visible()) return nullptr;
  if (const auto* button = dynamic_cast<const rt::SimpleButton*>(&o)) return button;
  if (const rt::Container* c = o.asContainer())
    for (const auto& child : c->children())
      if (const rt::SimpleButton* b = pageButton(*child)) return b;
  return nullptr;
}
const rt::SimpleButton* contentButton(const rt::DisplayObject& o) {
  const rt::SimpleButton* found = nullptr;
  int most = 0;
  auto visit = [&](auto& self, const rt::DisplayObject& node) -> void {
    if (const auto* loader = dynamic_cast<const rt::Loader*>(&node); loader && loader->content()) {
      const int n = objectsBelow(*loader->content());
      if (n > most) {
        most = n;
        found = pageButton(*loader->content());
      }
    }
    if (const rt::Container* c = node.asContainer())
      for (const auto& child : c->children()) self(self, *child);
  };
  visit(visit, o);
  return found;
}

enum class Draw { First, Second, Steady, FirstHover, Hover };

// The busiest page of the sample book (5-3-4-4, by the objects of its module), drawn whole at
// 1080p: the first draw after it opens (nothing of it seen yet), the second, and a steady one
// (the 40th, the renderer's caches settled); and the redraw of a hover over one of its buttons,
// the first after the page opens and a steady one.
// Each against the same drawing recorded once and replayed by Cairo, in the same run.
void BM_RedrawOfBusiestPage(benchmark::State& state, Draw draw) {
  Book book(false);
  if (!book.error.empty()) {
    state.SkipWithError(book.error.c_str());
    return;
  }
  for (const char* step : {"dir3", "section4", "content4"}) {
    book.changeTo(step);
    book.runFor(300);
  }
  auto* stageShow = dynamic_cast<StageShow*>(book.show.get());
  if (!stageShow || book.main->cycle()->navigation().nowPage != "content4") {
    state.SkipWithError("page 5-3-4-4 did not open");
    return;
  }
  rt::Stage& stage = stageShow->stage();
  const int width = book.window->width(), height = book.window->height();
  rt::SurfacePtr frame = rt::makeImageSurface(width, height, CAIRO_FORMAT_RGB24);
  const rt::ExactFit fit{static_cast<double>(book.show->stageWidth()),
                         static_cast<double>(book.show->stageHeight()), static_cast<double>(width),
                         static_cast<double>(height)};
  const cairo_matrix_t c = fit.stageToWindow();
  const rt::Matrix toFrame{c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};

  const rt::SimpleButton* button = contentButton(stage);
  const bool hover = draw == Draw::FirstHover || draw == Draw::Hover;
  if (hover && !button) {
    state.SkipWithError("no button on the page");
    return;
  }
  const rt::Rect place = hover ? button->bounds(&stage) : rt::Rect{};
  const rt::Point over{place.x + place.width / 2, place.y + place.height / 2};
  using Ms = std::chrono::duration<double, std::milli>;
  auto timed = [&](rt::StageRenderer& renderer, bool everything) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(renderer.render(stage, frame.get(), toFrame, everything));
    return Ms(Clock::now() - start).count();
  };
  // The reference: the page's drawing as Cairo recorded it, replayed into the same frame, once
  // in each iteration so that both meet the same load on the machine.
  const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
  rt::SurfacePtr recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extents));
  {
    rt::StageRenderer recorder;
    rt::ContextPtr cr = rt::makeContext(recording.get());
    recorder.drawWhole(cr.get(), stage, toFrame);
  }
  auto replay = [&] {
    const auto start = Clock::now();
    {
      rt::ContextPtr cr = rt::makeContext(frame.get());
      cairo_set_source_surface(cr.get(), recording.get(), 0, 0);
      cairo_paint(cr.get());
    }
    cairo_surface_flush(frame.get());
    return Ms(Clock::now() - start).count();
  };
  std::vector<double> mine, replayed;
  for (auto _ : state) {
    replayed.push_back(replay());
    rt::StageRenderer renderer;  // one that has not seen the page
    double last = 0;
    if (!hover) {
      const int draws = draw == Draw::First ? 1 : draw == Draw::Second ? 2 : 40;
      for (int i = 0; i < draws; ++i) last = timed(renderer, true);
    } else {
      // The page drawn once as it opens, then the pointer onto the button and off again.
      timed(renderer, true);
      const int hovers = draw == Draw::FirstHover ? 1 : 20;
      for (int i = 0; i < hovers; ++i) {
        book.show->pointer(Show::Pointer::Move, over.x, over.y);
        last = timed(renderer, false);
        book.show->pointer(Show::Pointer::Move, 1, 1);
        timed(renderer, false);
      }
    }
    mine.push_back(last);
    state.SetIterationTime(last / 1000);
  }

  state.counters["objects"] = pageObjects(stage);
  state.counters["median_ms"] = median(mine);
  state.counters["cairo_ms"] = median(replayed);
  if (median(mine) > 0) state.counters["x_cairo"] = median(replayed) / median(mine);
}
BENCHMARK_CAPTURE(BM_RedrawOfBusiestPage, first, Draw::First)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawOfBusiestPage, second, Draw::Second)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawOfBusiestPage, steady, Draw::Steady)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawOfBusiestPage, first_hover, Draw::FirstHover)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawOfBusiestPage, hover, Draw::Hover)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A present of a whole frame (side 0) or of a side by side change, through the window's
// chosen path, against SDL's renderer: wall time, and this process's CPU time ("cpu_us").
void BM_Present(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  struct Spent {
    double wall = -1, cpu = -1;
  };
  auto timed = [&](Presentation presentation, benchmark::State* loop) {
    std::string error;
    auto window = rt::SdlWindow::open("lectern", error, presentation);
    if (!window) return Spent{};
    rt::SurfacePtr frame =
        rt::makeImageSurface(window->width(), window->height(), CAIRO_FORMAT_RGB24);
    const auto* pixels = cairo_image_surface_get_data(frame.get());
    const int stride = cairo_image_surface_get_stride(frame.get());
    window->present(pixels, stride);
    const std::vector<rt::PixelRect> rects =
        side ? std::vector<rt::PixelRect>{{400, 300, side, side}} : std::vector<rt::PixelRect>{};
    int runs = 0;
    auto once = [&] {
      window->present(pixels, stride, rects);
      rt::WindowEvent e;
      while (window->nextEvent(0, e)) {
      }
      ++runs;
    };
    const std::clock_t cpu = std::clock();
    Spent spent;
    spent.wall = loop ? bench::timedLoop(*loop, once) : bench::secondsPerRun(60, once);
    spent.cpu = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / std::max(runs, 1);
    return spent;
  };
  const Spent mine = timed(Presentation::Automatic, &state);
  const Spent reference = timed(Presentation::Renderer, nullptr);
  if (mine.wall < 0 || reference.wall < 0) {
    state.SkipWithError("no window");
    return;
  }
  bench::reportAgainst(state, "renderer", reference.wall, mine.wall);
  state.counters["cpu_us"] = mine.cpu * 1e6;
  state.counters["renderer_cpu_us"] = reference.cpu * 1e6;
}
BENCHMARK(BM_Present)->ArgName("side")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lectern::app
