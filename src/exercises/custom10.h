#pragma once
// Custom10 (activity kind "custom10"): pair matching with connector lines. With the pointer mode
// on (`btn_mouse` toggles it; the cursor `mouseCursor` hides the system pointer), a press picks
// an item and a second press judges the pair: neighbouring columns of one row show their line
// ("line" + row between a and b, "line" + row + row between b and c) with the right feedback of
// `ansAni`, other pairs of different columns play the wrong one, and two of one column are let
// go. `clearBtn` hides the lines. A page with `c1` has three columns of four rows (layout A); one
// without has two columns of three rows and pages with `btn_up` / `btn_down` (layout B).
//
// On the pause list: focus loss stops all sounds.
#include <memory>
#include <string>
#include <vector>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom10 : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic {
 public:
  explicit Custom10(content::ContentPage& page)
      : nowThis_(page), paging_(page, content::kPagingKindZero) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  bool threeColumns() const { return threeColumns_; }
  bool isMouse() const { return isMouse_; }
  rt::DisplayObject* pick() const { return nowItem_.get(); }

 private:
  void showAns(rt::Event& e);
  void changeMouse(rt::Event& e);
  void _clear(rt::Event& e);
  void playFeedback(int frame);
  void onAniEnd();
  void addEvt();
  void removeEvt();
  std::vector<std::shared_ptr<rt::MovieClip>> items() const;
  std::vector<std::string> lineNames() const;

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  bool threeColumns_ = false;
  int rows_ = 3;
  std::shared_ptr<rt::DisplayObject> nowItem_;
  bool isMouse_ = false;
  std::shared_ptr<rt::DisplayObject> cursor_, mouseBtn_, clearBtn_;
  std::shared_ptr<rt::MovieClip> ansAni_, ani_;
};

}  // namespace lectern::exercises
