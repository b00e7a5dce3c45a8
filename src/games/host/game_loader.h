#pragma once
// GameLoader, the controller of a game page (activity kind "loadGame"): it reads the game
// module file whole, loads it with its classes, and at completion shows it inside the page clip
// `mc_movie`, scaled uniformly so that the module fills that clip's displayed box by its full
// width or its full height from the top-left corner. The module runs itself from then on; the
// host never calls into it. exit() removes and unloads the module, which stops everything it
// still runs, and stops all sounds.
//
// Not on the pause list: game modules listen for the application's focus notices themselves.
#include <filesystem>
#include <memory>

#include "content/activity_controller.h"

namespace lectern::rt {
class Loader;
}

namespace lectern::content {
class ContentPage;
}

namespace lectern::games {

class GameLoader : public content::ActivityController, public content::Exits {
 public:
  explicit GameLoader(content::ContentPage& page) : nowThis_(page) {}

  // Reads the file and starts the load; a file that cannot be read throws (the page's start-up
  // reports it) and nothing is loaded.
  void init(const std::filesystem::path& file);
  void exit() override;

  const std::filesystem::path& targetFile() const { return targetFile_; }
  // Null before init and after exit.
  const std::shared_ptr<rt::Loader>& loader() const { return loader_; }

  // The uniform scale that fits a module of the nominal size into a box of the displayed size:
  // the smaller of the two factors.
  static double fitFactor(double boxWidth, double boxHeight, double moduleWidth,
                          double moduleHeight);

 private:
  void onComplete();

  content::ContentPage& nowThis_;
  std::filesystem::path targetFile_;
  std::shared_ptr<rt::Loader> loader_;
};

}  // namespace lectern::games
