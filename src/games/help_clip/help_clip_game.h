#pragma once
// The document class skeleton of the help-clip games. The root stops on frame 1 and starts when
// it comes onto the stage: it restarts the background music, listens for the application's
// focus notices, its own removal, clicks anywhere inside it and the help clip's "HelpMcOver",
// and lets the game set up its controls. A click on `reGame_btn` replays the help clip, whose
// end sets the game up anew; `play_btn` is ignored; other names are the game's.
//
// Focus loss stops the music (keeping its position) and every sound, and halts `you_win` and
// the help clips where they stand unless they rest on their first or last frame; focus return
// resumes them. A game adds its own steps to each.
#include <string>
#include <string_view>
#include <vector>

#include "games/help_clip/background_music.h"
#include "runtime/module/module_clip.h"

namespace lectern::rt {
class Event;
class Stage;
}  // namespace lectern::rt

namespace lectern::games {

class HelpClipGame : public rt::ModuleClip {
 public:
  struct Form {
    bool hasMusic = false;
    // The help clips halted and resumed with the focus.
    std::vector<std::string> helpClips{"help_mc"};
  };
  HelpClipGame(const rt::ClassArgs& args, Form form);
  ~HelpClipGame() override;

  const BackgroundMusic& music() const { return music_; }
  bool started() const { return started_; }

 protected:
  // The game's controls, once, at the start.
  virtual void setUpControls() {}
  // "HelpMcOver": the game set up afresh.
  virtual void setUpGame() {}
  // A click on `reGame_btn`, before the help clip is run again.
  virtual void onReplay() {}
  // A click on any other object, by its name.
  virtual void onNamedClick(std::string_view /*name*/, rt::Event& /*e*/) {}
  virtual void pauseGame() {}
  virtual void resumeGame() {}
  // The clean-up when the root leaves the stage; the default is that of the dice race and the
  // insect spray. The steps below are what each game's order is made of.
  virtual void cleanUp();
  void removeOwnListeners();
  void removeFocusListeners();
  void removeHelpOverListener();
  BackgroundMusic& bgMusic() { return music_; }

  // A placed control by instance name (null, logged, when the art lacks it).
  template <class T = rt::MovieClip>
  std::shared_ptr<T> control(std::string_view name) const {
    auto found = childAs<T>(name);
    if (!found) logMissingControl(name);
    return found;
  }
  static void logMissingControl(std::string_view name);
  // The stage the root started on (null before the start or once the stage has gone).
  std::shared_ptr<rt::Stage> startStage() const;

 private:
  void start();
  void onClick(rt::Event& e);
  void onHelpOver();
  void onFocusLoss();
  void onFocusReturn();
  void onRemoved();
  void haltClip(std::string_view name);
  void resumeClip(std::string_view name);

  Form form_;
  BackgroundMusic music_;
  bool started_ = false;
  // The application the focus listeners are on, kept so that they can be removed after the
  // root has left the stage.
  std::weak_ptr<rt::DisplayObject> stage_;
};

}  // namespace lectern::games
