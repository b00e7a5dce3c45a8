// Exact fit: stage units to window pixels and back, and the window pixels a stage rectangle
// covers (where the input method's candidate window is placed).
#include "runtime/backend/exact_fit.h"

#include <gtest/gtest.h>

namespace lectern::rt {
namespace {

TEST(ExactFit, PointsMapBothWaysWithTheirOwnScale) {
  const ExactFit fit{800, 600, 1920, 1080};
  EXPECT_DOUBLE_EQ(fit.toStageX(1920), 800);
  EXPECT_DOUBLE_EQ(fit.toStageY(1080), 600);
  EXPECT_DOUBLE_EQ(fit.toStageX(960), 400);
  EXPECT_DOUBLE_EQ(fit.toStageY(540), 300);
  double x = 400, y = 300;
  const cairo_matrix_t m = fit.stageToWindow();
  cairo_matrix_transform_point(&m, &x, &y);
  EXPECT_DOUBLE_EQ(x, 960);
  EXPECT_DOUBLE_EQ(y, 540);
}

TEST(ExactFit, RectangleCoversItsWindowPixels) {
  const ExactFit fit{800, 600, 1920, 1080};  // 2.4 across, 1.8 down
  struct Case {
    Rect stage;
    PixelRect window;
  };
  const Case cases[] = {
      {{10, 20, 5, 6}, {24, 36, 12, 11}},      // 46.8 rounds out to 47
      {{100.5, 50, 0, 20}, {241, 90, 1, 36}},  // a caret without width keeps one pixel
      {{0, 0, 800, 600}, {0, 0, 1920, 1080}},
      {{-5, -5, 10, 10}, {-12, -9, 24, 18}},  // partly outside: the caller clips
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage.x) + "," + std::to_string(c.stage.y));
    EXPECT_EQ(fit.toWindow(c.stage), c.window);
  }
}

}  // namespace
}  // namespace lectern::rt
