#pragma once
// The activity-controller protocol. A controller is built with its content page (kept, not
// owned) and started at once with its `init`; the page calls `exit()` once when it leaves the
// stage. The other operations exist only where the class offers them, each pair as a mix-in:
//
//   class Custom3 : public ActivityController, public Exits, public PausesMusic { ... };
//
// The page never calls an operation the class does not offer. Whether it pauses and resumes a
// controller on focus changes is decided by the pause list (pause_list.h), by class: a class
// may offer stopMusic()/continueMusic() and still not be on it.
//
// The start calls the dispatch makes, by row (the play flag of the players keeps its default):
//   init()                                                      most classes
//   init(const std::filesystem::path& first,
//        const std::optional<std::filesystem::path>& second)   SwfPlayer, MoviePlayer
//   init(const std::filesystem::path& file)                     GameLoader, PhotoViewer
//   init(const std::string& text)                               Custom4
// A start call that fails (media that cannot be read) is the controller's to report; the page
// goes on with its start-up in any case.
#include "runtime/core/trackable.h"

namespace lectern::content {

class ActivityController : public rt::Trackable {
 public:
  ~ActivityController() override = default;
};

// Ends everything the controller started that would outlive the page or act after it. Called
// once, in every state the controller can be in after its start call.
class Exits {
 public:
  virtual ~Exits() = default;
  virtual void exit() = 0;
};

// Pauses the activity's sounds and media, keeping their positions; resumes them.
class PausesMusic {
 public:
  virtual ~PausesMusic() = default;
  virtual void stopMusic() = 0;
  virtual void continueMusic() = 0;
};

// The tool hand-over from the previous page: kind 1 selects the brush, kind 2 the eraser.
class TakesToolHandOver {
 public:
  virtual ~TakesToolHandOver() = default;
  virtual void specOne() = 0;
  virtual void specTwo() = 0;
};

}  // namespace lectern::content
