// The program's frames in the window while a page changes: held back while the page loads, up
// to one frame; shown at once when the load ends first; shown with the loading animation when
// the load outlasts the frame; and held again for the next change.
#include "window_frames.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/xvfb_display.h"

namespace lectern::testing {
namespace {

// A show that changes a corner of the frame every time it is drawn; its page loads while told.
class FakeShow : public app::Show {
 public:
  bool loading = false;

  int stageWidth() const override { return 200; }
  int stageHeight() const override { return 100; }
  std::vector<rt::PixelRect> draw(cairo_surface_t*, const cairo_matrix_t&, bool) override {
    return {{0, 0, 10, 10}};
  }
  void drawWhole(cairo_surface_t*, const cairo_matrix_t&) override {}
  void windowSized(int, int) override {}
  void pointer(Pointer, double, double) override {}
  void focus(bool) override {}
  void key(int, bool, bool) override {}
  void text(const std::string&) override {}
  void composition(const std::string&) override {}
  bool pointerVisible() const override { return true; }
  bool handCursor() const override { return false; }
  std::optional<rt::Rect> textInputCaret() const override { return std::nullopt; }
  bool pageLoading() const override { return loading; }
  double frameIntervalMs() const override { return 40; }
};

TEST(WindowFramesTest, APageLoadHoldsFramesBackForAtMostOneFrame) {
  if (findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = XvfbDisplay::start(200, 100);
  ASSERT_TRUE(display) << "Xvfb did not start";
  ::setenv("DISPLAY", display->name().c_str(), 1);
  LeakCheckPause drivers;
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto window = rt::SdlWindow::open("lectern", error);
  ASSERT_TRUE(window) << error;
  rt::Loop loop;
  FakeShow show;
  app::WindowFrames frames(*window, show, loop);
  EXPECT_TRUE(frames.present());

  // A load that ends within the frame: nothing shown until the new page is.
  show.loading = true;
  EXPECT_FALSE(frames.present());
  loop.advance(39);
  EXPECT_FALSE(frames.present());
  show.loading = false;
  EXPECT_TRUE(frames.present());

  // A load that outlasts the frame: from then on every frame shows, the loading animation's
  // too; the next load is held back again.
  show.loading = true;
  EXPECT_FALSE(frames.present());
  loop.advance(40);
  EXPECT_TRUE(frames.present());
  loop.advance(40);
  EXPECT_TRUE(frames.present());
  show.loading = false;
  EXPECT_TRUE(frames.present());
  show.loading = true;
  EXPECT_FALSE(frames.present());
}

}  // namespace
}  // namespace lectern::testing
