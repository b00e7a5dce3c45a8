#pragma once
// AnsNDraw, the controller of answer-and-draw pages (activity kind "AnsNDraw"): an exercise
// sheet in the page's art that the teacher writes on with a pen of fixed width, colours from a
// palette, erases with a rubber-band rectangle, decorates with stickers and clears; an answer
// clip shown and hidden with a sound, an explanation played shortly after the start, a
// read-aloud, a praise sound and a page music clip. Everything it draws or places is a direct
// child of the page, so the page itself is the board.
//
// It receives the tool hand-over (specOne: the brush, specTwo: the eraser) and is on the pause
// list. Controls are found on the page by instance name; optional ones leave their feature out.
// Pages may carry pieces: "rect" clips dragged and turned with `rotationBtn`, and "move" clips
// only dragged, both held inside `hitMc`; every clear sends them home.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "answer_draw/edition.h"
#include "answer_draw/page_eraser.h"
#include "answer_draw/palette.h"
#include "content/activity_controller.h"
#include "drawing/color_pen.h"
#include "runtime/display/geometry.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class Event;
class MovieClip;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::answer_draw {

class AnsNDraw : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic,
                 public content::TakesToolHandOver {
 public:
  static constexpr int kBrushSize = 5;
  static constexpr double kExplainDelayMs = 500;
  static constexpr double kTurnStep = 45;
  static constexpr double kRotationBtnDx = 25, kRotationBtnDy = -25;

  // The edition comes from the page's module option "edition".
  explicit AnsNDraw(content::ContentPage& page);
  AnsNDraw(content::ContentPage& page, const AnsNDrawEdition& edition)
      : nowThis_(page), edition_(edition) {}
  ~AnsNDraw() override;

  void init();
  void specOne() override;
  void specTwo() override;
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  // The eraser rectangle: a fresh clip with its outline and fill layers, and its redraw from
  // the corners kept in its properties.
  std::shared_ptr<rt::MovieClip> newGraphF() { return PageEraser::newGraphF(); }
  void forSquare(rt::MovieClip& obj) { PageEraser::forSquare(obj); }

  // Stage-wide listeners (the rubber band's) belong to the page's module.
  std::shared_ptr<rt::Scope> listenerScope() const override;

  const AnsNDrawEdition& edition() const { return edition_; }
  const std::string& nowTool() const { return nowTool_; }
  std::uint32_t nowColor() const { return nowColor_; }
  const drawing::ColorPen* pen() const { return pen_.get(); }
  bool explainPlaying() const { return isExPlay_; }
  bool readAloudPlaying() const { return isPlay_; }
  bool bgmPlaying() const { return bgmPlay_; }
  const std::shared_ptr<rt::SoundChannel>& explainChannel() const { return explainCh_; }
  const std::shared_ptr<rt::SoundChannel>& readAloudChannel() const { return sc_; }
  const std::shared_ptr<rt::SoundChannel>& goodChannel() const { return goodCh_; }

  // The palette: entry 0 empty, 1 to 27 the swatch colours.
  static const std::array<std::uint32_t, kPaletteSize>& palette() { return paletteColours(); }

 private:
  // Tools.
  void toolHandler(const std::string& tool, std::optional<rt::Point> point = std::nullopt);
  void stopTool();
  void detectPen();
  void onBrushDown(const rt::Event* e, bool bol);
  void onEraserDown(const rt::Event* e, bool bol);
  void onBrushPress(rt::Event& e) { onBrushDown(&e, true); }
  void onEraserPress(rt::Event& e) { onEraserDown(&e, true); }
  rt::Point pressPoint(const rt::Event* e, bool bol) const;
  void placeCursor(rt::DisplayObject& cursor, rt::Point point);

  PageEraser& eraserBand();

  // Palette.
  void getColor(rt::Event& e);
  void setColor();

  // Stickers.
  void showBtn();
  void onItemDown(rt::Event& e);
  void onStageUp();
  void onImageDown(rt::Event& e);
  void onImageUp();

  // Clear and paging.
  void clearAll();
  void onClearPress() { clearAll(); }
  void onBtnDown(rt::Event& e);

  // Pieces.
  void searchRect();
  void searchMove();
  void onRectDown(rt::Event& e);
  void onRectUp(rt::Event& e);
  void onStageRectUp();
  void rotationRect();
  void onMoveDown(rt::Event& e);
  void onStageMoveUp();
  void clearPieces(rt::DisplayObject& child);
  std::optional<rt::Rect> dragRectangle() const;

  // Answer and sounds.
  void onAnsDown();
  void showOri();
  void findExplain();
  void onExplainEnd();
  void onVolDown();
  void onSoundComp();
  void goodSnd();
  void startBgm();
  void endBgm();
  // A library sound by linkage name, or nothing (then the caller logs its own line).
  std::optional<rt::Sound> librarySound(const std::string& name) const;

  std::shared_ptr<rt::DisplayObject> child(std::string_view name) const;
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) const;

  content::ContentPage& nowThis_;
  AnsNDrawEdition edition_;
  std::string nowTool_ = "mouse";
  std::uint32_t nowColor_ = 0xFF0000;
  std::unique_ptr<drawing::ColorPen> pen_;
  std::shared_ptr<rt::DisplayObject> eraser_;
  std::unique_ptr<PageEraser> eraserBand_;
  std::shared_ptr<rt::DisplayObject> nowMc_;
  std::shared_ptr<rt::DisplayObject> imageMc_;
  std::shared_ptr<rt::DisplayObject> nowRect_;
  std::shared_ptr<rt::DisplayObject> pressedRect_;
  std::shared_ptr<rt::DisplayObject> nowMove_;

  std::optional<rt::Sound> sound_;  // the explanation
  std::shared_ptr<rt::SoundChannel> explainCh_;
  bool isExPlay_ = false;
  int exPos_ = 0;
  std::optional<rt::Sound> readAloud_;
  std::shared_ptr<rt::SoundChannel> sc_;
  bool isPlay_ = false;
  int chPos_ = 0;
  std::optional<rt::Sound> goodSound_;
  std::shared_ptr<rt::SoundChannel> goodCh_;
  std::optional<rt::Sound> soundAns_;
  bool bgmPlay_ = false;
};

}  // namespace lectern::answer_draw
