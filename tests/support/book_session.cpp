/*
 * Starts the sample book for a test, drives it through named buttons or direct page requests, and
 * removes its overrides at the end. The platform and the build constants are in place before the
 * host is made and started. Loading is driven by stepping the stage a set number of frames after
 * each page change.
 */
#include "support/book_session.h"

#include "runtime/media/clip_sound_bridge.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/sound_data.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/standard_folders.h"
#include "support/build_kinds.h"
#include "support/folder_platform.h"

namespace lectern::test {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

}  // namespace

void BookSessionTest::SetUp() {
  if (options_.timelineSounds) rt::installTimelineSounds();
  if (options_.moduleSounds) rt::installModuleSoundDecoder();
  rt::overrideApplicationFolder(kApp);
  const std::filesystem::path documents =
      std::filesystem::path(LECTERN_BUILD_DIR) / options_.documents;
  // Succeeds when the folder is already there and does not empty it, so files from an earlier run
  // remain.
  std::filesystem::create_directories(documents);
  shell::Main::usePlatform(std::make_shared<FolderPlatform>(kApp, documents));
  // The desktop book, whatever kind this build is.
  shell::Main::useBuildConstants(desktopBuild());
  host = std::make_unique<shell::ShellHost>(t.stage(), desktopBuild());
  ASSERT_TRUE(host->start(kApp));
  t.frames(80);  // past the opening animation, on the home page
  for (const std::string& name : options_.open) pressAndLoad(name.c_str());
}

void BookSessionTest::TearDown() {
  // Goes first, so the shell is taken down while the platform and constants it was started with
  // are still set.
  host.reset();
  if (options_.moduleSounds) rt::setModuleSoundDecoder(nullptr);
  shell::Main::usePlatform(nullptr);
  shell::Main::useBuildConstants(std::nullopt);
  rt::overrideApplicationFolder(std::nullopt);
}

content::ContentPage* BookSessionTest::page() {
  auto holder = shell().shownHolder();
  // Null both when no holder is shown and when the holder's content is some other kind of object.
  return holder ? dynamic_cast<content::ContentPage*>(holder->content().get()) : nullptr;
}

void BookSessionTest::press(const char* name) {
  ASSERT_TRUE(t.pressNamed(name)) << name;
  t.releaseNamed(name);
}

void BookSessionTest::pressAndLoad(const char* name) {
  if (options_.releaseOnButton) {
    press(name);
  } else {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
  }
  t.frames(options_.loadFrames);
}

void BookSessionTest::changePages(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    shell().changePage(name);
    t.frames(options_.loadFrames);
  }
}

}  // namespace lectern::test
