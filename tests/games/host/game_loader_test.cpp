// The game host on a content page: reading the game file whole, fitting `mc_movie` to the
// module's nominal size at completion, leaving before completion, unreadable files and bytes
// that are no module, and the sounds stopped when the page is left.
#include "games/host/game_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "content/content_page.h"
#include "games/game_test_modules.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_clip.h"
#include "runtime/module/module_sounds.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;
using testing::packXml;

// A document class that plays its library sound from its start on and does nothing when it
// leaves, so only the host can silence it.
class SoundingGame : public rt::ModuleClip {
 public:
  explicit SoundingGame(const rt::ClassArgs& args) : rt::ModuleClip(args) {
    // Starting on the stage event ties the log line and the sound to the moment the host attaches
    // the module, not to its construction. The tests rely on this to tell a loaded game from a
    // shown one.
    on(rt::Event::kAddedToStage, this, &SoundingGame::start);
  }
  void start() {
    rt::log("game started");
    if (auto data = library()->sound("tune")) {
      // The Sound object ends with this block, but what it plays goes on: the exit test still
      // counts one channel after loading.
      rt::Sound sound(data, ownerScope().get());
      sound.play();
    }
  }
};

// Without a class name the module is a plain one that neither logs nor plays. The family is
// written along with the class, and both must match the fixture's registration.
std::string gameXml(double width, double height, const char* cls = nullptr) {
  std::string xml =
      "<module width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
  if (cls) xml += std::string(" family=\"test.host\" class=\"") + cls + "\"";
  xml += "><library><sound id=\"tune\" src=\"tune.wav\"/></library>";
  // The shape fills the nominal size exactly, so the bounds measured in the tests equal that size
  // times the scale.
  xml += "<shape rect=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"/>";
  return xml + "</module>";
}

class GameLoaderTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  // Registered for the fixture's lifetime under the family and class name that gameXml writes when
  // given "main".
  rt::ScopedModuleClass soundingClass{
      "test.host", "main", [](const rt::ClassArgs& a) {
        return std::static_pointer_cast<rt::MovieClip>(make<SoundingGame>(a));
      }};
  std::filesystem::path folder = std::filesystem::path(LECTERN_BUILD_DIR) / "game_loader_test";
  std::shared_ptr<content::ContentPage> page;
  std::shared_ptr<rt::MovieClip> movie;

  // The decoder must be installed before a module with a sound is loaded. Creating the folder does
  // nothing if an earlier run left it there.
  GameLoaderTest() {
    testing::installSteadySounds(5, 0.25f);
    std::filesystem::create_directories(folder);
  }
  ~GameLoaderTest() override { rt::setModuleSoundDecoder(nullptr); }

  // A page whose `mc_movie` carries a box of the size at the scale and place given.
  void showPage(double boxWidth, double boxHeight, double scale = 1) {
    page = make<content::ContentPage>(rt::ClassArgs{});
    movie = make<rt::MovieClip>();
    movie->setName("mc_movie");
    // A place other than the origin, so that the fit test can tell the box's corner from the
    // page's.
    movie->setPosition(40, 30);
    // The box is the first child, so a child count of 1 means that no module is shown, and a
    // module goes to index 1.
    movie->addChild(test::rect(0, 0, boxWidth, boxHeight));
    movie->setScaleX(scale);
    movie->setScaleY(scale);
    page->addChild(movie);
    t.stage().addChild(page);
  }
  std::filesystem::path writeFile(const std::string& name, const testing::Bytes& bytes) {
    const auto file = folder / name;
    // The stream closes when it goes out of scope at the return, so the bytes are on disk before a
    // caller hands the path to the host. Truncating matters because several tests write the same
    // game.lmod.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::filesystem::path gameFile(double width, double height, const char* cls = nullptr) {
    return writeFile("game.lmod", packXml(gameXml(width, height, cls), {{"tune.wav", {1, 2}}}));
  }
};

// For the first case the factors are 800 / 720 = 1.11 and 600 / 576 = 1.04, and the smaller one
// wins. For the last they are 1 and 900 / 576 = 1.56, so the width decides.
TEST(GameLoaderFitTest, TheSmallerFactorFillsTheBoxByWidthOrHeight) {
  struct Case {
    double boxW, boxH, moduleW, moduleH, factor;
  };
  const Case cases[] = {
      {800, 600, 720, 576, 600.0 / 576},  // height-bound: 750 x 600, a strip of 50 on the right
      {360, 288, 720, 576, 0.5},          // proportional: both factors the same
      {720, 900, 720, 576, 1},            // width-bound: a strip at the bottom
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GameLoader::fitFactor(c.boxW, c.boxH, c.moduleW, c.moduleH), c.factor);
  }
}

TEST_F(GameLoaderTest, NothingIsShownUntilCompletionThenTheModuleFitsTheBoxFromItsCorner) {
  showPage(800, 600);
  GameLoader host(*page);
  host.init(gameFile(720, 576, "main"));
  // The loader exists as soon as init returns, but it joins mc_movie only when the load completes
  // on a later turn of the loop.
  ASSERT_TRUE(host.loader());
  EXPECT_EQ(movie->numChildren(), 1);  // only its art
  EXPECT_FALSE(t.logs().contains("game started"));

  t.advance(1);
  ASSERT_EQ(movie->numChildren(), 2);
  EXPECT_EQ(movie->childAt(1), host.loader());
  EXPECT_TRUE(t.logs().contains("game started"));
  EXPECT_DOUBLE_EQ(movie->scaleX(), 600.0 / 576);
  EXPECT_DOUBLE_EQ(movie->scaleY(), 600.0 / 576);
  auto root = host.loader()->content();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->x(), 0);
  EXPECT_EQ(root->y(), 0);
  // Measured in the page's coordinates: 720 and 576 times 600 / 576 give 750 by 600, starting at
  // mc_movie's own place of 40, 30.
  const rt::Rect shown = root->bounds(page.get());
  EXPECT_NEAR(shown.x, 40, 1e-9);
  EXPECT_NEAR(shown.y, 30, 1e-9);
  EXPECT_NEAR(shown.width, 750, 1e-9);
  EXPECT_NEAR(shown.height, 600, 1e-9);
}

TEST_F(GameLoaderTest, AScaleInTheArtIsMeasuredAndThenReplaced) {
  showPage(1600, 1200, 0.5);  // displayed 800 x 600
  GameLoader host(*page);
  host.init(gameFile(720, 576));
  t.advance(1);
  // The box counts at its displayed size, 1600 x 0.5 = 800 by 600. The new scale replaces the 0.5;
  // multiplying the two would give about 0.52.
  EXPECT_DOUBLE_EQ(movie->scaleX(), 600.0 / 576);
  const rt::Rect shown = host.loader()->content()->bounds(page.get());
  EXPECT_NEAR(shown.width, 750, 1e-9);
  EXPECT_NEAR(shown.height, 600, 1e-9);
}

TEST_F(GameLoaderTest, LeavingWhileLoadingShowsNothingLater) {
  showPage(800, 600);
  GameLoader host(*page);
  host.init(gameFile(720, 576, "main"));
  // Leaves before the loop has turned, with the completion still to come. The later advance must
  // neither attach the module, nor change the scale, nor log an error.
  host.exit();
  EXPECT_FALSE(host.loader());
  t.advance(100);
  EXPECT_EQ(movie->numChildren(), 1);
  EXPECT_DOUBLE_EQ(movie->scaleX(), 1);
  EXPECT_FALSE(t.logs().contains("game started"));
  EXPECT_FALSE(t.logs().containsSubstring("Error"));
}

TEST_F(GameLoaderTest, AFileThatCannotBeReadThrowsAndLoadsNothing) {
  showPage(800, 600);
  GameLoader host(*page);
  // The file is read inside init, so the failure reaches the caller directly and not as a later
  // event.
  EXPECT_ANY_THROW(host.init(folder / "missing.lmod"));
  t.advance(100);
  EXPECT_EQ(movie->numChildren(), 1);
  EXPECT_DOUBLE_EQ(movie->scaleX(), 1);
  host.exit();  // after a failed read: nothing to remove
  EXPECT_FALSE(host.loader());
}

TEST_F(GameLoaderTest, BytesThatAreNoModuleShowNothing) {
  showPage(800, 600);
  GameLoader host(*page);
  // The file itself can be read, so init does not throw here. The load fails afterwards, and
  // mc_movie keeps its art and its scale.
  host.init(writeFile("broken.lmod", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}));
  t.advance(100);
  EXPECT_EQ(movie->numChildren(), 1);
  EXPECT_DOUBLE_EQ(movie->scaleX(), 1);
}

TEST_F(GameLoaderTest, ExitRemovesAndUnloadsTheModuleAndSilencesIt) {
  showPage(800, 600);
  GameLoader host(*page);
  host.init(gameFile(720, 576, "main"));
  t.advance(1);
  ASSERT_EQ(sounds.playingChannels(), 1);
  // Keeps a reference of its own, because the host drops its pointer on exit and the unloaded
  // module could not be checked otherwise.
  auto loader = host.loader();
  host.exit();
  EXPECT_EQ(movie->numChildren(), 1);
  EXPECT_FALSE(loader->module());
  EXPECT_FALSE(host.loader());
  // SoundingGame never stops its tune, so the drop from one channel to none is the work of the
  // host's exit.
  EXPECT_EQ(sounds.playingChannels(), 0);
}

}  // namespace
}  // namespace lectern::games
