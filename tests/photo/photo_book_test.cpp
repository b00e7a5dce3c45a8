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
#include "runtime/media/sound_channel.h"
#include "runtime/module/loader.h"
#include "runtime/render/stage_renderer.h"
#include "support/book_session.h"

namespace lectern::photo {
namespace {

class PhotoBookTest : public test::BookSessionTest {
 protected:
  PhotoBookTest()
      : BookSessionTest({.documents = "photo_book_documents",
                         .open = {"dir3", "section4"},
                         .releaseOnButton = true,
                         .loadFrames = 3}) {}

  PhotoViewer* viewer() { return controllerAs<PhotoViewer>(); }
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
