// The window's two ways of putting frames on screen, SDL's renderer and the window's own
// surface, show the same pixels: a whole frame, then a frame of which only some areas are
// uploaded (the rest must stay as the first frame left it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "runtime/backend/sdl_window.h"
#include "support/xvfb_display.h"

namespace lectern::testing {
namespace {

using Presentation = rt::SdlWindow::Presentation;

constexpr int kScreenW = 320, kScreenH = 200;

// A frame with a different colour in every pixel, so that any shift or swapped channel shows.
std::vector<std::uint32_t> pattern(int w, int h, std::uint32_t seed) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | ((x * 7 + seed) & 0xFF) << 16 |
                                                ((y * 5 + seed * 3) & 0xFF) << 8 |
                                                ((x + y + seed) & 0xFF);
  return px;
}

// What the window shows after the two presents, alpha bytes left out.
std::vector<std::uint32_t> shownThrough(Presentation presentation, Presentation* chosen) {
  std::string error;
  auto window = rt::SdlWindow::open("lectern", error, presentation);
  if (!window) {
    ADD_FAILURE() << error;
    return {};
  }
  *chosen = window->presentation();
  const int w = window->width(), h = window->height();
  const auto first = pattern(w, h, 1);
  const auto second = pattern(w, h, 90);
  window->present(reinterpret_cast<const std::uint8_t*>(first.data()), w * 4);
  window->present(reinterpret_cast<const std::uint8_t*>(second.data()), w * 4,
                  {{10, 20, 100, 100}, {w - 30, h - 7, 50, 50}});
  std::vector<std::uint32_t> shown = window->readBack();
  for (auto& p : shown) p &= 0x00FFFFFF;
  // The uploaded areas come from the second frame, the rest from the first.
  EXPECT_EQ(shown[static_cast<std::size_t>(20) * w + 10], second[20 * w + 10] & 0x00FFFFFF);
  EXPECT_EQ(shown[0], first[0] & 0x00FFFFFF);
  EXPECT_EQ(shown.back(), second.back() & 0x00FFFFFF);
  return shown;
}

TEST(PresentationTest, RendererAndSurfaceShowTheSamePixels) {
  if (findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = XvfbDisplay::start(kScreenW, kScreenH);
  ASSERT_TRUE(display) << "Xvfb did not start";
  ::setenv("DISPLAY", display->name().c_str(), 1);
  LeakCheckPause drivers;
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  Presentation a = Presentation::Automatic, b = Presentation::Automatic;
  const auto byRenderer = shownThrough(Presentation::Renderer, &a);
  const auto bySurface = shownThrough(Presentation::Surface, &b);
  EXPECT_EQ(a, Presentation::Renderer);
  EXPECT_EQ(b, Presentation::Surface);
  ASSERT_EQ(byRenderer.size(), bySurface.size());
  EXPECT_TRUE(byRenderer == bySurface);
  // Without a GPU the window chooses its surface.
  if (!std::filesystem::exists("/dev/dri")) {
    std::string error;
    auto window = rt::SdlWindow::open("lectern", error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->presentation(), Presentation::Surface);
  }
}

}  // namespace
}  // namespace lectern::testing
