#pragma once
// WordCard (activity kind "wordTime"): the cards are the frames of `mc_card`; `btn_next` and
// `btn_prev` step through them and hide themselves at the last and the first card; `btn_read`
// plays the card's sound "sound_" + its number. On the pause list: focus loss keeps the card
// sound's position and stops it; focus return plays the sound last read on from there.
#include <memory>
#include <optional>

#include "content/activity_controller.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class WordCard : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic {
 public:
  explicit WordCard(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override;

  int nowFrame() const { return nowFrame_; }
  const std::shared_ptr<rt::SoundChannel>& channel() const { return ch_; }

 private:
  void onNextBtnDown(rt::Event& e);
  void onPrevBtnDown(rt::Event& e);
  void onReadBtnDown(rt::Event& e);
  void showCard();

  content::ContentPage& nowThis_;
  std::shared_ptr<rt::DisplayObject> nextBtn_, prevBtn_, readBtn_;
  std::shared_ptr<rt::MovieClip> cardMc_;
  int finalFrame_ = 1;
  int topFrame_ = 1;
  int nowFrame_ = 1;
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> ch_;
  double pos_ = 0;
};

}  // namespace lectern::exercises
