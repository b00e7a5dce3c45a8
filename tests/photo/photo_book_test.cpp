// The sample book's photo page driven through the shell: opened from its section page, it shows
// the drum photo with its narration, plays each photo's sound from the sound button, shows the
// drummer movie stretched over the second photo's placeholder, and is left for the section page;
// the photo pages of chapters 1 and 2, one for each edition, open, turn and show their overlays.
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
  EXPECT_EQ(pixel(second.get(), 240, 200), 0xfdebd0u);  // the movie's sky
  EXPECT_EQ(pixel(second.get(), 240, 380), 0xa9dfbfu);  // and its grass, stretched to the box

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

// The photo pages of chapters 1 and 2, one for each edition: each opens without an error, turns
// to its second photo, and its overlay, where it has one, plays to its end and gives the gallery
// back on photo 1.
TEST_F(PhotoBookTest, ThePhotoPagesOfChaptersOneAndTwo) {
  struct Case {
    const char* dir;
    const char* section;
    const char* content;
    Edition edition;
    int photos;
    bool overlay;
    bool soundOnTurn;  // the second photo speaks by itself
  };
  const Case cases[] = {
      {"dir1", "section1", "content5", Edition::SoundButton, 8, false, false},
      {"dir1", "section2", "content1", Edition::PlainFixedOnOverlayPages, 4, true, false},
      {"dir1", "section2", "content4", Edition::Plain, 4, false, false},
      {"dir2", "section1", "content2", Edition::PlainArrowsAlwaysShown, 4, false, false},
      {"dir2", "section1", "content3", Edition::PlainBothAfterOverlay, 3, true, false},
      {"dir2", "section1", "content5", Edition::PlainFixedOnOverlayPagesOnePhotoRule, 1, true,
       false},
      {"dir2", "section2", "content2", Edition::FullAutoOnOverlayPages, 5, true, true},
      {"dir2", "section2", "content5", Edition::FullUntrackedSounds, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.section + " " + c.content);
    changePages({c.dir, c.section});
    t.logs().clear();
    changePages({c.content});
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->edition(), c.edition);
    EXPECT_EQ(viewer()->maxFrame(), c.photos);
    if (c.photos > 1) {
      press("btn_right");
      EXPECT_EQ(viewer()->nowFrame(), 2);
      EXPECT_EQ(viewer()->photoSoundPlaying(), c.soundOnTurn);
    }
    if (c.overlay) {
      press("btn_ani");
      EXPECT_FALSE(viewer()->galleryShown());
      t.advance(6000);
      EXPECT_FALSE(viewer()->overlayRunning());  // the overlay said "overAni" at its end
      press("btn_ani");
      EXPECT_TRUE(viewer()->galleryShown());
      EXPECT_EQ(viewer()->nowFrame(), 1);
    }
    EXPECT_FALSE(t.logs().containsSubstring("Error"));
  }
}

}  // namespace
}  // namespace lectern::photo
