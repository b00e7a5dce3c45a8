// The sample book's photo page driven through the shell: opened from its section page, it shows
// the drum photo with its narration, plays each photo's sound from the sound button, shows the
// drummer movie stretched over the second photo's placeholder, and is left for the section page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/content_page.h"
#include "photo/photo_viewer.h"
#include "runtime/backend/png_file.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/standard_folders.h"
#include "runtime/render/stage_renderer.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "shell/system_platform.h"
#include "support/test_stage.h"

namespace lectern::photo {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

class TestPlatform : public shell::SystemPlatform {
 public:
  std::filesystem::path applicationFolder() const override { return kApp; }
  std::filesystem::path documentsFolder() const override {
    return std::filesystem::path(LECTERN_BUILD_DIR) / "photo_book_documents";
  }
  bool openWithDefaultApp(const std::filesystem::path&) override { return true; }
};

class PhotoBookTest : public ::testing::Test {
 protected:
  rt::ApplicationExit app;
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::unique_ptr<shell::ShellHost> host;

  void SetUp() override {
    rt::setModuleSoundDecoder([](std::span<const std::uint8_t> bytes, const std::string& path) {
      return rt::SoundData::decode(std::as_bytes(bytes), path);
    });
    rt::overrideApplicationFolder(kApp);
    shell::Main::usePlatform(std::make_shared<TestPlatform>());
    shell::Main::useBuildConstants(shell::BuildConstants::fromBuild());
    host = std::make_unique<shell::ShellHost>(t.stage(), shell::BuildConstants::fromBuild());
    ASSERT_TRUE(host->start(kApp));
    t.frames(80);  // past the opening animation, on the home page
    for (const char* name : {"dir3", "section4"}) pressAndLoad(name);
  }
  void TearDown() override {
    host.reset();
    shell::Main::usePlatform(nullptr);
    shell::Main::useBuildConstants(std::nullopt);
    rt::overrideApplicationFolder(std::nullopt);
    rt::setModuleSoundDecoder(nullptr);
  }
  shell::Main& shell() { return dynamic_cast<shell::Main&>(*host->shellRoot()); }
  const std::string& nowPage() { return shell().cycle()->navigation().nowPage; }
  PhotoViewer* viewer() {
    auto holder = shell().shownHolder();
    auto* page = holder ? dynamic_cast<content::ContentPage*>(holder->content().get()) : nullptr;
    return page ? dynamic_cast<PhotoViewer*>(page->controller()) : nullptr;
  }
  void press(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.releaseNamed(name);
  }
  void pressAndLoad(const char* name) {
    press(name);
    t.frames(3);
  }
  // The whole stage drawn afresh, kept as a PNG beside the tests for a look.
  rt::SurfacePtr snapshot(const std::string& name) {
    rt::SurfacePtr s = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(s.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    cairo_surface_flush(s.get());
    std::string error;
    EXPECT_TRUE(rt::writePng(
        s.get(), (std::filesystem::path(LECTERN_BUILD_DIR) / (name + ".png")).string(), error))
        << error;
    return s;
  }
  static std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

TEST_F(PhotoBookTest, ThePhotoPageFromItsSectionPageOnward) {
  t.logs().clear();
  pressAndLoad("content3");
  ASSERT_EQ(nowPage(), "content3");
  EXPECT_TRUE(t.logs().contains("photoViewer"));
  EXPECT_TRUE(t.logs().contains("loadImageSound"));
  ASSERT_NE(viewer(), nullptr);
  EXPECT_EQ(viewer()->maxFrame(), 3);
  EXPECT_EQ(viewer()->photoSoundCount(), 3);
  EXPECT_TRUE(viewer()->vocalPlaying());
  ASSERT_NE(viewer()->currentClip(), nullptr);
  EXPECT_EQ(viewer()->currentClip()->name(), "sticks");
  EXPECT_FALSE(t.find("btn_left")->visible());
  auto first = snapshot("photo_book_1");
  EXPECT_EQ(pixel(first.get(), 400, 300), 0xc0392bu);  // the drum

  press("btn_Sound");
  ASSERT_NE(viewer()->photoChannel(), nullptr);
  EXPECT_TRUE(viewer()->photoChannel()->playing());

  t.logs().clear();
  pressAndLoad("btn_right");
  EXPECT_EQ(viewer()->nowFrame(), 2);
  EXPECT_TRUE(t.logs().contains("onComplete"));
  EXPECT_TRUE(t.logs().contains("ori:400&240"));
  EXPECT_TRUE(t.logs().contains("ani:800&480"));
  ASSERT_NE(viewer()->movie(), nullptr);
  auto second = snapshot("photo_book_2");
  EXPECT_EQ(pixel(second.get(), 210, 170), 0xfdebd0u);  // the movie's sky
  EXPECT_EQ(pixel(second.get(), 210, 360), 0xa9dfbfu);  // and its grass, stretched to the box

  pressAndLoad("btn_right");
  EXPECT_EQ(viewer()->nowFrame(), 3);
  EXPECT_FALSE(t.find("btn_right")->visible());
  snapshot("photo_book_3");

  t.deactivate();
  EXPECT_TRUE(t.logs().contains("stopMusic"));
  t.activate();
  EXPECT_TRUE(t.logs().contains("continueMusic"));

  pressAndLoad("backDir");
  EXPECT_NE(nowPage(), "content3");
  EXPECT_EQ(viewer(), nullptr);
}

}  // namespace
}  // namespace lectern::photo
