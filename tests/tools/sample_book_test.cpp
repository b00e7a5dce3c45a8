// The sample book as the build packs it into the application folder: its hand-written demo
// movie loads through a loader and plays on a headless stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/module/library.h"
#include "runtime/module/loader.h"
#include "runtime/module/module.h"
#include "runtime/module/module_extension.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

std::vector<std::uint8_t> readApp(const std::string& rel) {
  std::ifstream in(std::filesystem::path(LECTERN_APP_DIR) / rel, std::ios::binary);
  EXPECT_TRUE(in) << rel;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleBook, DemoMovieLoadsAndPlays) {
  test::TestStage ts;
  auto loader = make<Loader>();
  int completes = 0;
  loader->on(Event::kComplete, [&](Event&) { ++completes; });
  loader->loadBytes(readApp("swf/demo" + std::string(kModuleExtension)));
  ts.loop().runDue();
  ASSERT_EQ(completes, 1) << (ts.logs().lines().empty() ? "" : ts.logs().lines().back());
  EXPECT_EQ(loader->contentWidth(), 800);
  EXPECT_EQ(loader->frameCount(), 48);
  const auto* sections = loader->module()->prop("startFrameAry");
  ASSERT_TRUE(sections);
  EXPECT_EQ(std::get<std::vector<double>>(*sections), (std::vector<double>{1, 25}));
  EXPECT_TRUE(loader->module()->library()->has("sound_beep", SymbolKind::Sound));

  ts.stage().addChild(loader);
  auto root = loader->content();
  for (const char* name : {"sky", "ground", "disc", "ball", "title", "loadTxt", "btn_beep"})
    EXPECT_TRUE(root->childByName(name)) << name;
  EXPECT_FALSE(root->childByName("starA"));  // from frame 25
  EXPECT_TRUE(root->childAs<SimpleButton>("btn_beep"));
  EXPECT_FALSE(root->childByName("loadTxt")->visible());

  // Half way through the first section the ball has moved right along its tween.
  auto ball = root->childAs<MovieClip>("ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->x(), 100);
  EXPECT_EQ(ball->currentFrame(), 1);
  ts.frames(1);                     // the first tick gives every clip its frame 1 and runs its code
  EXPECT_FALSE(ball->isPlaying());  // its own <stop/>
  ts.frames(12);
  EXPECT_EQ(root->currentFrame(), 13);
  EXPECT_NEAR(root->childByName("ball")->x(), 100 + 600.0 * 12 / 23, 1e-9);
  EXPECT_EQ(root->childByName("ball").get(), ball.get());  // one object over its span

  // The section end dispatches a bubbling event the player can hear at the loader.
  int ends = 0;
  loader->on("sectionEnd", [&](Event&) { ++ends; });
  ts.frames(11);
  EXPECT_EQ(root->currentFrame(), 24);
  EXPECT_EQ(ends, 1);
  ts.frames(1);
  EXPECT_TRUE(root->childByName("starA"));
  root->gotoAndStop("second");
  EXPECT_EQ(root->currentFrame(), 25);
}

}  // namespace
}  // namespace lectern::rt
