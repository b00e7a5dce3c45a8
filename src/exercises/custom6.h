#pragma once
// Custom6 (activity kind "custom6"): any picture ("photo" + K) fits any slot ("hit" + N). A
// picture dropped where its box meets a slot (the lowest in the stacking order first) fills it:
// the slot shows it on frame K + 1, a picture the slot held comes back home, the slot's
// animation "ani" + N plays and the praise sound `sound_good` starts on the held channel. The
// eraser mode (`eraserBtn` toggles it; the cursor `eraserCursor` hides the system pointer)
// empties a slot on a press; `clearBtn` empties every slot.
//
// Sub-page paging (the module option "paging" = "on") wires `btn_up` / `btn_down` in the kind-0
// form. On the pause list: focus loss stops the praise sound, and it is not resumed.
#include <memory>
#include <optional>
#include <vector>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom6 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  explicit Custom6(content::ContentPage& page)
      : nowThis_(page), paging_(page, content::kPagingKindZero) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  bool isEraser() const { return isEraser_; }
  const HeldChannel& goodChannel() const { return goodCh_; }

 private:
  void onDrag(rt::Event& e);
  void onStopDrag(rt::Event& e);
  void eraserDown(rt::Event& e);
  void _eraser(rt::Event& e);
  void _clear(rt::Event& e);
  void eraserOn(rt::Point at);
  void eraserOff();
  void goodSnd();
  // Shows the piece a slot on frame `frame` holds, if any.
  void showHeldPiece(int frame);

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::vector<std::shared_ptr<rt::MovieClip>> hitAry_;
  double orix_ = 0, oriy_ = 0;
  std::shared_ptr<rt::DisplayObject> nowItem_;
  bool isEraser_ = false;
  HeldChannel goodCh_;
  std::shared_ptr<rt::DisplayObject> cursor_;
};

// The piece number K of "photo" + K: a whole number from 1; none for anything else.
std::optional<int> pieceNumber(std::string_view name, std::string_view prefix);

}  // namespace lectern::exercises
