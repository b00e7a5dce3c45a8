#pragma once
// The sample book started through the shell on a test stage, the way the book tests drive it:
// the shell on a stand-in platform whose documents live in the build folder, the opening
// animation run through, then the given chapter and section buttons pressed. Undone afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/content_page.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_system.h"
#include "runtime/platform/application_exit.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "support/test_stage.h"

namespace lectern::test {

struct BookSessionOptions {
  // The documents folder's name, under the build folder.
  std::string documents;
  // The buttons pressed, in turn, from the home page.
  std::vector<std::string> open;
  // Timeline sounds play through the sound system.
  bool timelineSounds = false;
  // Sounds inside modules are decoded.
  bool moduleSounds = true;
  // A press lets go on the button itself (else at the stage's corner) ...
  bool releaseOnButton = false;
  // ... and a new page gets this many frames to load.
  int loadFrames = 2;
};

class BookSessionTest : public ::testing::Test {
 protected:
  explicit BookSessionTest(BookSessionOptions options) : options_(std::move(options)) {}

  void SetUp() override;
  void TearDown() override;

  shell::Main& shell() { return dynamic_cast<shell::Main&>(*host->shellRoot()); }
  const std::string& nowPage() { return shell().cycle()->navigation().nowPage; }
  // The content page on show, or null.
  content::ContentPage* page();
  // The controller of the content page on show as T, or null.
  template <class T>
  T* controllerAs() {
    content::ContentPage* p = page();
    return p ? dynamic_cast<T*>(p->controller()) : nullptr;
  }
  // Presses the named button and lets go on it.
  void press(const char* name);
  // Presses the named button and lets the page it leads to load.
  void pressAndLoad(const char* name);
  // Asks the shell for each page in turn, as its navigation buttons would, letting each load.
  void changePages(std::initializer_list<const char*> names);

  rt::ApplicationExit app;
  TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::unique_ptr<shell::ShellHost> host;

 private:
  BookSessionOptions options_;
};

}  // namespace lectern::test
