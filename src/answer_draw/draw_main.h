#pragma once
// DrawMain, the controller of the pages that draw on a picture (activity kind
// "DrawWithPhoto"): the learner draws over the page's picture with a pen of fixed width, picks
// the colour from a palette, erases with a rubber-band rectangle, prints the picture area
// (`printContainer`) with what lies over it, clears and replays the page's explanation. Strokes and
// the eraser's rectangle are children of the page itself, above the picture.
//
// Its sub-page buttons send the tool hand-over (kind 1 with the brush on, 2 with the eraser)
// with the page change; it does not receive one. On the pause list: focus loss keeps the
// read-aloud's place and stops every sound; focus return plays the read-aloud on.
//
// A page may carry a sticker shelf (`itemGroup`, scrolled behind `displayZone` with `arrowUp`
// and `arrowDown`) whose "photo" buttons make stickers that stay only wholly on the picture,
// and a clock whose hands (`hourArrow`, `minArrow`) follow the pointer while pressed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "answer_draw/page_eraser.h"
#include "answer_draw/shelf_move.h"
#include "content/activity_controller.h"
#include "drawing/color_pen.h"
#include "runtime/display/geometry.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class Event;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::answer_draw {

class DrawMain : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic {
 public:
  static constexpr int kBrushSize = 7;
  static constexpr double kShelfStep = 130.8;
  static constexpr double kShelfBottomMargin = 40;

  // Keeps the page and the frame it shows: the eraser works only while it shows that frame.
  explicit DrawMain(content::ContentPage& page);
  ~DrawMain() override;

  void init();
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  std::shared_ptr<rt::MovieClip> newGraphF() { return PageEraser::newGraphF(); }
  void forSquare(rt::MovieClip& obj) { PageEraser::forSquare(obj); }

  std::shared_ptr<rt::Scope> listenerScope() const override;

  const std::string& nowTool() const { return nowTool_; }
  std::uint32_t nowColor() const { return nowColor_; }
  const drawing::ColorPen* pen() const { return pen_.get(); }
  bool readAloudPlaying() const { return isPlay_; }
  const std::shared_ptr<rt::SoundChannel>& readAloudChannel() const { return sc_; }
  double shelfTarget() const { return moveY_; }

 private:
  void toolHandler(const std::string& tool, std::optional<rt::Point> point = std::nullopt);
  void stopTool();
  void onBrushDown(rt::Event& e);
  void onEraserDown(rt::Event& e);
  void placeCursor(rt::DisplayObject& cursor, rt::Point point);
  void getColor(rt::Event& e);
  void setColor();
  // Prints the picture area as the child sees it (the picture, then the strokes, stickers and
  // clock hands over it, cut to the area) and clears the page; nothing when cancelled.
  void print();
  void clearAll();
  void onClearPress() { clearAll(); }
  void onVolDown();
  void onVolEnd();
  void listenForVolEnd();
  void onBtnDown(rt::Event& e);

  // Sticker shelf.
  void setUpShelf();
  void initGroup();
  void moveGroup(rt::Event& e);
  void initSticker();
  void onItemDown(rt::Event& e);
  void onStageUp();
  void onImageDown(rt::Event& e);
  void onImageUp();
  rt::Rect pictureRect() const;

  // Clock hands.
  void setUpClock();
  void onArrowDown(rt::Event& e);
  void onArrowUp();
  void changeAngle();

  std::shared_ptr<rt::DisplayObject> child(std::string_view name) const;

  content::ContentPage& nowThis_;
  int currPage_;
  std::string nowTool_ = "mouse";
  std::uint32_t nowColor_ = 0xFF0000;
  std::unique_ptr<drawing::ColorPen> pen_;
  std::shared_ptr<rt::DisplayObject> eraser_;
  PageEraser eraserBand_;
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> sc_;
  double pos_ = 0;
  bool isPlay_ = false;
  std::shared_ptr<rt::DisplayObject> upArrow_, downArrow_;
  double moveY_ = 0;
  ShelfMove shelfMove_;
  std::shared_ptr<rt::DisplayObject> nowMc_;
  std::shared_ptr<rt::DisplayObject> nowArrow_;
};

}  // namespace lectern::answer_draw
