// The sticker shelf and the clock hands of the drawing on a picture: stepped shelf moves between
// its rests, stickers kept only wholly on the picture and moved only within it, hands that
// point at the pointer while pressed, and a printout that shows them over the picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "ans_draw_fixture.h"
#include "answer_draw/draw_main.h"
#include "runtime/platform/pdf_print_device.h"
#include "support/printed_paper.h"

namespace lectern::answer_draw::testing {
namespace {

// Lays out a page with a picture, a sticker shelf and two clock hands at known coordinates, drives
// it with simulated pointer moves, presses and time, and checks where things end up. showShelf()
// has to run first, since the helpers that tap, place or look up act on the page it shows. The
// shelf's height picks the behaviour under test: 700 overflows the 400 window, 400 just fills it,
// and 300 leaves it without arrows or mask. The expected numbers follow from this layout, so
// moving a box means working them out again.
class DrawMainShelfTest : public AnsDrawTest {
 protected:
  DrawMainShelfTest() {
    attribute = "DrawWithPhoto";
    library->addClip("sticker7", [] { return box("s7", -10, -10, 20, 20); });
  }

  // A shelf `height` tall at (10, 100) with the buttons named, 60 apart, behind a window
  // 80 by 400 at (10, 100); the arrows above and below it.
  static std::shared_ptr<rt::MovieClip> shelf(double height,
                                              const std::vector<std::string>& buttons) {
    auto group = box("itemGroup", 10, 100, 80, height, 1, 0xEEEEEE);
    double y = 5;
    for (const auto& name : buttons) {
      // Buttons are 50 tall at a pitch of 60, so the first covers page y 105 to 155 and has its
      // centre at (50, 130), the point placeAt() presses. The next centres are at y 190, 250 and
      // 310.
      group->addChild(box(name, 5, y, 70, 50, 1, 0xFFCC66));
      y += 60;
    }
    return group;
  }
  void showShelf(double height, const std::vector<std::string>& buttons = {"photo01"}) {
    // The names given to art() are left out. Its photo buttons have to go because the shelf brings
    // buttons of the same names.
    auto all = art({"clrBoard", "btn_ans", "ans", "goodBtn", "sound_bgm", "photo01", "photo02"});
    all.insert(all.begin() + 2, box("printContainer", 100, 50, 600, 400, 1, 0xDDEEFF));
    all.push_back(shelf(height, buttons));
    all.push_back(box("displayZone", 10, 100, 80, 400, 1, 0x000000));
    all.push_back(box("arrowUp", 10, 70, 80, 25));
    all.push_back(box("arrowDown", 10, 505, 80, 25));
    auto hour = box("hourArrow", 400, 250, 0, 0);
    hour->graphics().beginFill(0x333333);
    // Both hands turn about (400, 250) and point up at rotation 0. The hour hand covers x 397 to
    // 403 from y 190 down; the minute hand is narrower, 398 to 402, but reaches up to y 170 and
    // lies on top. So a press at (402.5, 230) meets the hour hand alone, and one at (400, 180) the
    // minute hand alone.
    hour->graphics().drawRect(-3, -60, 6, 60);
    hour->graphics().endFill();
    auto minute = box("minArrow", 400, 250, 0, 0);
    minute->graphics().beginFill(0x666666);
    minute->graphics().drawRect(-2, -80, 4, 80);
    minute->graphics().endFill();
    all.push_back(hour);
    all.push_back(minute);
    all.push_back(box("printBtn", 720, 560, 60, 30));
    show(all);
  }
  DrawMain& drawMain() { return *dynamic_cast<DrawMain*>(page->controller()); }
  rt::DisplayObject& group() { return named("itemGroup"); }
  void pressArrow(const char* name) {
    tap(name);
    t.advance(1100);  // the move runs to its end over the frames
  }
  // Takes a sticker from the first shelf button and lets it go at (x, y).
  void placeAt(double x, double y) {
    t.move(50, 130);
    t.press(50, 130);
    t.move(x, y);
    t.release(x, y);
  }
};

TEST_F(DrawMainShelfTest, ShelfStepsBetweenItsRests) {
  showShelf(700);
  EXPECT_FALSE(named("arrowUp").visible());
  EXPECT_TRUE(named("arrowDown").visible());
  EXPECT_EQ(group().mask().get(), &named("displayZone"));
  // A step is 130.8. The third would reach -292.4 but stops at the lowest rest: 100, less the 300
  // by which the shelf exceeds its window, less a margin of 40, gives -240.
  for (const double y : {-30.8, -161.6, -240.0}) {
    pressArrow("arrowDown");
    EXPECT_NEAR(group().y(), y, 1e-9);
  }
  EXPECT_FALSE(named("arrowDown").visible());
  EXPECT_TRUE(named("arrowUp").visible());
  // The way up starts from -240, not from the rests of the way down, so it passes other values:
  // -109.2, then 21.6, then 152.4 cut to the top rest of 100.
  for (const double y : {-109.2, 21.6, 100.0}) {
    pressArrow("arrowUp");
    EXPECT_NEAR(group().y(), y, 1e-9);
  }
  EXPECT_FALSE(named("arrowUp").visible());
  EXPECT_TRUE(named("arrowDown").visible());
}

TEST_F(DrawMainShelfTest, APressDuringAMoveStepsFromWhereTheShelfIs) {
  showShelf(700);
  tap("arrowDown");
  t.advance(500);
  const double between = group().y();
  EXPECT_LT(between, 100);
  EXPECT_GT(between, -30.8);
  tap("arrowDown");
  // The new target counts from the shelf's present place, not from the first press's target of
  // -30.8. As the shelf is still above that value, two quick presses end short of -161.6.
  EXPECT_NEAR(drawMain().shelfTarget(), between - 130.8, 1e-9);
  t.advance(1100);
  EXPECT_GT(group().y(), -161.6);
}

TEST_F(DrawMainShelfTest, ShelfAsTallAsItsWindowScrollsToTheMargin) {
  showShelf(400);
  pressArrow("arrowDown");
  // Nothing overflows here, yet the margin still applies: 100 - 0 - 40 = 60. One press therefore
  // reaches the end and swaps the arrows.
  EXPECT_NEAR(group().y(), 60, 1e-9);
  EXPECT_TRUE(named("arrowUp").visible());
  EXPECT_FALSE(named("arrowDown").visible());
}

TEST_F(DrawMainShelfTest, ShortShelfShowsWholeAndItsButtonsWork) {
  showShelf(300);
  EXPECT_FALSE(named("arrowUp").visible());
  EXPECT_FALSE(named("arrowDown").visible());
  // The zone was added after the shelf and covers the same place, so without its role as a mask it
  // has to be hidden or it would lie over the buttons.
  EXPECT_FALSE(named("displayZone").visible());
  EXPECT_EQ(group().mask(), nullptr);
  placeAt(300, 200);
  EXPECT_EQ(countNamed("immage"), 1);
}

TEST_F(DrawMainShelfTest, StickerSymbolsByButtonName) {
  showShelf(300, {"photo7", "photo123", "photo", "photo07"});
  tap("brushBtn");
  struct Case {
    double y;  // the button's centre on the page
    const char* line;
  };
  // The symbol is "sticker" plus at most two characters after "photo", kept as text: photo123
  // gives 12, photo gives nothing, and photo07 keeps its zero and so does not find sticker7.
  for (const Case& c : {Case{190, "Error : 元件庫沒有 sticker12 元件,無法黏貼"},
                        Case{250, "Error : 元件庫沒有 sticker 元件,無法黏貼"},
                        Case{310, "Error : 元件庫沒有 sticker07 元件,無法黏貼"}}) {
    SCOPED_TRACE(c.line);
    const std::size_t from = mark();
    t.move(50, c.y);
    t.press(50, c.y);
    t.release(50, c.y);
    const Lines lines = linesSince(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    // Pressing a shelf button puts the brush away even when its symbol is missing and no sticker
    // appears.
    EXPECT_EQ(drawMain().nowTool(), "mouse");
  }
  EXPECT_EQ(countNamed("immage"), 0);
  placeAt(300, 200);  // photo7: sticker7
  EXPECT_EQ(countNamed("immage"), 1);
}

TEST_F(DrawMainShelfTest, StickerStaysOnlyWhollyOnThePicture) {
  struct Case {
    double x, y;
    bool stays;
  };
  // The picture spans x 100 to 700 and y 50 to 450, and the sticker's position must keep 20 from
  // each edge. That allows x 120 to 680 and y 30 less than 460, that is up to 430; 119 is one too
  // far left.
  for (const Case& c :
       {Case{120, 200, true}, Case{119, 200, false}, Case{680, 430, true}, Case{300, 480, false}}) {
    SCOPED_TRACE(c.x);
    showShelf(700);
    placeAt(c.x, c.y);
    EXPECT_EQ(countNamed("immage"), c.stays ? 1 : 0);
    holder->removeChild(page);
  }
}

TEST_F(DrawMainShelfTest, PlacedStickerMovesOnlyUnderTheMouseAndWithinThePicture) {
  showShelf(700);
  placeAt(300, 200);
  auto sticker = page->childAt(page->numChildren() - 1);
  ASSERT_TRUE(sticker->name().starts_with("immage"));
  EXPECT_FALSE(sticker->handCursor());
  t.move(305, 205);
  t.press(305, 205);
  // Far outside the stage on both axes, so each coordinate is held at its own limit: x at 120, y
  // at 430.
  t.move(-500, 2000);
  EXPECT_DOUBLE_EQ(sticker->x(), 120);
  EXPECT_DOUBLE_EQ(sticker->y(), 430);
  // Released over the page, beyond the picture: it stays at the edge.
  t.move(10, 590);
  t.release(10, 590);
  t.move(300, 300);
  EXPECT_DOUBLE_EQ(sticker->x(), 120);
  EXPECT_DOUBLE_EQ(sticker->y(), 430);

  // With the brush on, the same drag leaves the sticker where it is.
  tap("brushBtn");
  drag(120, 430, 400, 300);
  EXPECT_DOUBLE_EQ(sticker->x(), 120);
}

TEST_F(DrawMainShelfTest, HandsPointAtThePointerWhilePressed) {
  showShelf(300);
  auto& hour = named("hourArrow");
  auto& minute = named("minArrow");
  EXPECT_TRUE(hour.handCursor());
  t.move(402.5, 230);
  t.press(402.5, 230);  // on the hour hand only
  EXPECT_DOUBLE_EQ(hour.rotation(), 0);
  struct Case {
    double x, y, rotation;
  };
  // The angle is that of the pointer from the pivot, with up as 0 and clockwise positive.
  // Fractions of the pointer's offset are dropped: 400.9 counts as 400 and gives 0, not about 5
  // degrees. (403, 246) is 3 right and 4 up, so atan(3/4) = 36.87. On the pivot itself there is no
  // direction, and the result is 90.
  for (const Case& c :
       {Case{400.9, 240, 0}, Case{410, 250, 90}, Case{400, 260, 180}, Case{390, 250, -90},
        Case{403, 246, 36.8698976458}, Case{395, 245, -45}, Case{400, 250, 90}}) {
    t.move(c.x, c.y);
    t.frames(1);
    EXPECT_NEAR(hour.rotation(), c.rotation, 1e-6) << c.x << "," << c.y;
  }
  EXPECT_DOUBLE_EQ(minute.rotation(), 0);
  t.release(400, 250);
  t.move(400, 260);
  t.frames(2);
  EXPECT_NEAR(hour.rotation(), 90, 1e-6);

  // The minute hand turns alone, also with the brush on.
  tap("brushBtn");
  t.move(400, 180);
  t.press(400, 180);
  t.move(410, 250);
  t.frames(1);
  t.release(410, 250);
  EXPECT_NEAR(minute.rotation(), 90, 1e-6);
  EXPECT_NEAR(hour.rotation(), 90, 1e-6);
}

TEST_F(DrawMainShelfTest, ThePrintoutShowsThePictureWithTheStrokesStickersAndHandsOverIt) {
  showShelf(300, {"photo7"});
  tap("brushBtn");
  drag(200, 120, 300, 120);
  placeAt(300, 300);
  t.move(402.5, 230);
  t.press(402.5, 230);  // the hour hand, turned to 3 o'clock
  t.move(450, 250);
  t.frames(1);
  t.release(450, 250);
  const auto pdf = std::filesystem::path(LECTERN_BUILD_DIR) / "draw_main_paper.pdf";
  // A file left by an earlier run would otherwise be read as this run's printout.
  std::filesystem::remove(pdf);
  {
    rt::PdfPrintDevice device(pdf, true);
    rt::PrintDeviceOverride use(device);
    tap("printBtn");
  }
  // A completed print clears the page, so what was drawn can now be checked on the paper alone.
  EXPECT_EQ(countNamed("immage") + strokesWithLines(), 0);
  const auto paper = test::printedPaper(pdf);
  ASSERT_TRUE(paper) << pdf;
  // Paper points are page points less the picture's corner (100, 50).
  struct Case {
    const char* what;
    double x, y;
    std::uint32_t colour;
  };
  // Each point is covered by one thing: the turned hour hand lies along y 250 from x 400 to 460,
  // while the minute hand still points up through (400, 180).
  for (const Case& c :
       {Case{"the stroke", 250, 120, 0xFF0000}, Case{"the sticker", 300, 300, 0x336699},
        Case{"the minute hand", 400, 180, 0x666666}, Case{"the hour hand", 440, 250, 0x333333},
        Case{"the picture", 150, 400, 0xDDEEFF}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(paper->rgbAt(c.x - 100, c.y - 50), c.colour);
  }
}

TEST_F(DrawMainShelfTest, ExitEndsAFollowAndAShelfMove) {
  showShelf(700);
  tap("arrowDown");
  t.move(400, 180);
  t.press(400, 180);
  // Keeps the page alive after its removal, so its clips can still be read. The button is never
  // released, so the exit itself has to end the follow.
  auto keep = page;
  holder->removeChild(page);
  const double y = keep->childByName("itemGroup")->y();
  const double angle = keep->childByName("minArrow")->rotation();
  t.move(500, 250);
  t.advance(1000);
  EXPECT_DOUBLE_EQ(keep->childByName("itemGroup")->y(), y);
  EXPECT_DOUBLE_EQ(keep->childByName("minArrow")->rotation(), angle);
}

}  // namespace
}  // namespace lectern::answer_draw::testing
