#pragma once
// An exercise page on the headless stage: a content page whose art is built in code (clips with
// painted rectangles, frames as states), its library of feedback sounds, and the stand-in shell
// it can be loaded into.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/content_page.h"
#include "runtime/display/graphics.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/display/timeline_def.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"
#include "shell/resolve_path.h"
#include "support/build_kinds.h"
#include "support/test_stage.h"

namespace lectern::exercises::testing {

inline std::shared_ptr<const rt::SoundData> tone(const std::string& name, double ms) {
  const auto frames = static_cast<std::size_t>(rt::kSampleRate * ms / 1000);
  return std::make_shared<rt::SoundData>(std::vector<float>(frames * 2, 0.25f), name);
}

struct Box {
  double x, y, w, h;
};

// A shape filling the boxes (in its own space).
inline std::shared_ptr<rt::Shape> filled(std::initializer_list<Box> boxes) {
  auto shape = rt::make<rt::Shape>();
  shape->graphics().beginFill(0x3366CC);
  for (const Box& b : boxes) shape->graphics().drawRect(b.x, b.y, b.w, b.h);
  shape->graphics().endFill();
  return shape;
}

// A clip of `frames` frames at (x, y) painting the boxes on every frame.
inline std::shared_ptr<rt::MovieClip> clip(const std::string& name, double x, double y,
                                           std::initializer_list<Box> boxes, int frames = 6) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = frames;
  auto c = rt::make<rt::MovieClip>(def);
  c->setName(name);
  c->setPosition(x, y);
  c->addChild(filled(boxes));
  c->gotoAndStop(1);
  return c;
}

class ExerciseTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<rt::Library> library = std::make_shared<rt::Library>();
  std::shared_ptr<content::testing::FakeShell> shell = rt::make<content::testing::FakeShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();
  std::shared_ptr<content::ContentPage> page;
  std::map<std::string, std::string> options;  // module options beyond the form

  void SetUp() override {
    shell::ResolvePath::configure("/app", {}, test::desktopBuild());
    t.stage().addChild(shell);
    shell->addChild(holder);
  }

  void addSounds(std::initializer_list<const char*> names, double ms = 3000) {
    for (const char* n : names) library->addSound(n, tone(n, ms));
  }

  // Builds the page with its hidden fields and the children (bottom to top) and shows it: in the
  // shell's module holder, or alone on the stage.
  void show(const std::string& attribute, std::vector<std::shared_ptr<rt::DisplayObject>> children,
            bool loadedByShell = false, const std::string& loadItem = "content4") {
    rt::ClassArgs args;
    args.options = options;
    args.options["form"] = "C";
    args.library = library;
    page = rt::make<content::ContentPage>(args);
    page->addChild(filled({{0, 0, 800, 600}}));
    for (auto [name, text] :
         {std::pair{"loadTxt", loadItem}, std::pair{"attributeTxt", attribute}}) {
      auto f = rt::make<rt::TextField>();
      f->setName(name);
      f->setText(text);
      page->addChild(f);
    }
    for (auto& c : children) page->addChild(c);
    if (loadedByShell)
      holder->addChild(page);
    else
      t.stage().addChild(page);
  }
  template <class T>
  T& controller() {
    auto* c = dynamic_cast<T*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  rt::MovieClip& at(const std::string& name) {
    auto c = page->childAs<rt::MovieClip>(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Presses the named control at its centre, moves the pointer to (x, y) and releases there.
  void dragTo(const std::string& name, double x, double y) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.move(x, y);
    t.release(x, y);
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(799, 599);
  }
  int logCount(const std::string& line) {
    int n = 0;
    for (const auto& l : t.logs().lines()) n += l == line;
    return n;
  }
};

}  // namespace lectern::exercises::testing
