// The sample book as the build packs it into the application folder: its demo movie (the school
// band in three sections) loads through a loader and plays on a headless stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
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
  EXPECT_EQ(loader->frameCount(), 288);
  const auto* sections = loader->module()->prop("startFrameAry");
  ASSERT_TRUE(sections);
  EXPECT_EQ(std::get<std::vector<double>>(*sections), (std::vector<double>{1, 97, 193}));
  EXPECT_TRUE(loader->module()->library()->has("sound_drum", SymbolKind::Sound));

  ts.stage().addChild(loader);
  auto root = loader->content();
  for (const char* name : {"sky", "ground", "drummer", "drum"})
    EXPECT_TRUE(root->childByName(name)) << name;
  EXPECT_FALSE(root->childByName("dancer"));  // from the second section on

  // The drum shrinks along its tween onto the first beat.
  auto drum = root->childAs<MovieClip>("drum");
  ASSERT_TRUE(drum);
  EXPECT_DOUBLE_EQ(drum->scaleY(), 0.8);
  ts.frames(7);
  EXPECT_EQ(root->currentFrame(), 7);
  EXPECT_NEAR(root->childByName("drum")->scaleY(), 0.76, 1e-9);
  ts.frames(6);
  EXPECT_NEAR(root->childByName("drum")->scaleY(), 0.72, 1e-9);
  EXPECT_EQ(root->childByName("drum").get(), drum.get());  // one object over its span

  // The section end dispatches a bubbling event the player can hear at the loader.
  int ends = 0;
  loader->on("sectionEnd", [&](Event&) { ++ends; });
  ts.frames(83);
  EXPECT_EQ(root->currentFrame(), 96);
  EXPECT_EQ(ends, 1);
  ts.frames(1);
  EXPECT_TRUE(root->childByName("dancer"));
  root->gotoAndStop("second");
  EXPECT_EQ(root->currentFrame(), 97);
}

}  // namespace
}  // namespace lectern::rt
