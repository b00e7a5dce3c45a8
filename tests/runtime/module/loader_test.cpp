/*
 * Packs small XML modules in memory, loads them through a Loader and checks what arrives on the
 * loop: the built content, its library, load errors, and what is left after an unload. The fixture
 * registers the page classes that the modules name, and those classes report back through a global
 * log because the loader, not the test, constructs them. Most tests go through load(), which runs
 * the loop once and counts completions and errors. Tests that care about the state between
 * loadBytes() and its delivery drive the loop themselves. One test swaps in a real-clock loop, and
 * another shows a Module without a Loader.
 */
#include "runtime/module/loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/display/timeline_sound_sink.h"
#include "runtime/module/module.h"
#include "runtime/module/module_clip.h"
#include "runtime/module/module_sounds.h"
#include "runtime/module/module_source.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using module::Bytes;
using module::testing::bytesOf;

// The 20 x 10 size is what the library test later reads back as the bitmap's width.
constexpr const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' "
    "height='10'/></svg>";

// Packing errors are reported as test failures without ending the test, and the bytes fall back to
// empty. Empty bytes are themselves a load error, so a badly written test module shows up twice:
// here and in the load that follows.
Bytes packed(const std::string& xml, module::testing::MediaFiles media = {}) {
  auto r = module::testing::pack(xml, media);
  for (const auto& e : r.errors) ADD_FAILURE() << e;
  return r.bytes.value_or(Bytes{});
}

// A document class that records what it saw when constructed and registers, when it reaches
// the stage, a stage listener and a delay, as page code does.
struct PageLog {
  std::vector<std::string> childrenAtConstruction;
  bool onStageAtConstruction = true;
  std::string form;
  int stagePresses = 0;
  int delaysFired = 0;
  int removedFromStage = 0;
};
// Points at the running fixture's log. The class factories receive just ClassArgs, so a page has
// no other way to reach the test; it is null outside a LoaderTest, and a TestPage must not be
// constructed then.
PageLog* gPageLog = nullptr;

// Logs in three phases: construction, arrival on the stage and removal from it. The stage is not
// there yet in the constructor, so anything that needs stage() waits for kAddedToStage.
class TestPage : public ModuleClip {
 public:
  explicit TestPage(const ClassArgs& args) : ModuleClip(args) {
    for (const auto& c : children()) gPageLog->childrenAtConstruction.push_back(c->name());
    gPageLog->onStageAtConstruction = stage() != nullptr;
    gPageLog->form = option("form");
    on(Event::kAddedToStage, this, &TestPage::start);
    on(Event::kRemovedFromStage, this, &TestPage::leave);
  }
  void start() {
    stage()->on(Event::kMouseDown, this, &TestPage::onStagePress);
    // Handing over the owner scope ties the delay to the module, which is how an unload can cancel
    // it. The tests advance by 1000 after unloading, past these 500, so a delay that survived
    // would be counted.
    Loop::current().delay(
        500, [] { ++gPageLog->delaysFired; }, ownerScope().get());
  }
  void leave() { ++gPageLog->removedFromStage; }
  void onStagePress() { ++gPageLog->stagePresses; }
};

// Adds no behaviour; a distinct type is enough for the tests to tell by a cast that a symbol was
// built through its registered class.
class Tab : public ModuleClip {
 public:
  using ModuleClip::ModuleClip;
};

class LoaderTest : public ::testing::Test {
 protected:
  // Registered under "book", the family in which a module that names no family has its class
  // looked up: kPage gives just class="TestPage" and still finds this factory.
  LoaderTest()
      : page_("book", "TestPage", [](const ClassArgs& a) { return make<TestPage>(a); }),
        tab_("book", "Tab", [](const ClassArgs& a) { return make<Tab>(a); }) {
    gPageLog = &log_;
  }
  ~LoaderTest() override { gPageLog = nullptr; }

  // Loads and runs the loop until completion or error; returns the loader.
  std::shared_ptr<Loader> load(const Bytes& bytes) {
    // The listeners go on before loadBytes() so no outcome can be missed. Both counters belong to
    // the fixture and add up over several loads in one test, so a test that loops over cases has
    // to clear them itself.
    auto loader = make<Loader>();
    loader->on(Event::kComplete, [this](Event&) { ++completes_; });
    loader->on(Loader::kLoadError,
               [this](Event& e) { errors_.push_back(static_cast<LoadErrorEvent&>(e).message()); });
    loader->loadBytes(bytes);
    // One pass is enough on the test loop: the load has completed or failed by the time this
    // returns, and callers look at the loader straight away.
    ts_.loop().runDue();
    return loader;
  }

  // Members are built in this order and destroyed in reverse, so the test stage and its loop are
  // there before the classes are registered and outlast them.
  test::TestStage ts_;
  PageLog log_;
  ScopedModuleClass page_, tab_;
  int completes_ = 0;
  std::vector<std::string> errors_;
};

// The page most tests share. Its frame ranges are chosen so that each of the three frames shows a
// different set of children, and the stop on frame 1 holds the timeline there until a test moves
// it. The library has one symbol of each kind the tests ask for: clips with and without a class, a
// picture and a sound.
const char* kPage = R"(<module class="TestPage" width="640" height="480" fps="12" length="3">
  <options form="B"/>
  <prop name="startFrameAry" numbers="1 2"/>
  <prop name="title" text="Ponds"/>
  <prop name="level" number="4"/>
  <library>
    <clip id="TabArt" class="Tab"><shape rect="0 0 10 10"/><text name="name_txt">tab</text></clip>
    <clip id="Sticker"><picture symbol="pic"/></clip>
    <picture id="pic" src="art/p.svg"/>
    <sound id="sound_btn" src="s.wav"/>
  </library>
  <shape name="bg" rect="0 0 640 480" fill="#eee"/>
  <clip name="tab1" symbol="TabArt" frames="1-2" x="5" y="6"/>
  <text name="loadTxt" frames="2-" visible="false">movie.lmod</text>
  <button name="btn_go" frames="3"><up><shape rect="0 0 40 20"/></up></button>
  <stop frame="1"/>
</module>)";

// The sound is four bytes and not a playable file; without a sound decoder set, the module still
// loads.
Bytes pageBytes() {
  return packed(kPage, {{"art/p.svg", bytesOf(kSvg)}, {"s.wav", bytesOf("RIFF")}});
}

// Does by hand what load() does, to look at the loader between the call and the delivery.
TEST_F(LoaderTest, CompletesOnALaterTurnWithTheDocumentClassBuilt) {
  auto loader = make<Loader>();
  loader->on(Event::kComplete, [this](Event&) { ++completes_; });
  loader->loadBytes(pageBytes());
  EXPECT_EQ(completes_, 0);  // never inside the call
  EXPECT_TRUE(loader->loading());
  EXPECT_FALSE(loader->content());
  ts_.loop().runDue();
  ASSERT_EQ(completes_, 1);
  EXPECT_FALSE(loader->loading());

  auto root = std::dynamic_pointer_cast<TestPage>(loader->content());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->parent(), loader.get());
  EXPECT_EQ(loader->contentWidth(), 640);
  EXPECT_EQ(loader->contentHeight(), 480);
  EXPECT_EQ(loader->frameCount(), 3);
  EXPECT_EQ(loader->module()->frameRate(), 12);
  // The constructor ran off the stage, after frame 1's children, bottom to top.
  EXPECT_EQ(log_.childrenAtConstruction, (std::vector<std::string>{"bg", "tab1"}));
  EXPECT_FALSE(log_.onStageAtConstruction);
  EXPECT_EQ(log_.form, "B");
}

TEST_F(LoaderTest, TimelineChildrenByNameOnEachFrame) {
  auto loader = load(pageBytes());
  auto root = loader->content();
  ASSERT_TRUE(root);
  struct Frame {
    int frame;
    std::vector<std::string> names;
  };
  // Follows from the ranges in kPage: bg has none and is on all three frames, tab1 has 1-2,
  // loadTxt has 2- and so runs to the end, btn_go has 3. On frame 2 that leaves bg, tab1 and
  // loadTxt, listed bottom to top.
  const Frame frames[] = {
      {1, {"bg", "tab1"}}, {2, {"bg", "tab1", "loadTxt"}}, {3, {"bg", "loadTxt", "btn_go"}}};
  for (const auto& f : frames) {
    root->gotoAndStop(f.frame);
    std::vector<std::string> names;
    for (const auto& c : root->children()) names.push_back(c->name());
    EXPECT_EQ(names, f.names) << "frame " << f.frame;
  }
  // Goes back from frame 3, where tab1 is gone, so the clip has to be there again with its class
  // and its placed position.
  root->gotoAndStop(2);
  auto tab = root->childAs<Tab>("tab1");
  ASSERT_TRUE(tab);  // a placed symbol bound to a class
  EXPECT_EQ(tab->x(), 5);
  EXPECT_EQ(tab->y(), 6);
  auto txt = root->childAs<TextField>("loadTxt");
  ASSERT_TRUE(txt);
  EXPECT_EQ(txt->text(), "movie.lmod");
  EXPECT_FALSE(txt->visible());
  EXPECT_TRUE(root->childAs<Shape>("bg"));
  root->gotoAndStop(3);
  EXPECT_TRUE(root->childAs<SimpleButton>("btn_go"));
}

TEST_F(LoaderTest, RootPropertiesAndOptions) {
  auto loader = load(pageBytes());
  auto& m = *loader->module();
  ASSERT_TRUE(m.prop("startFrameAry"));
  // A list of numbers is read from the module, as a variant holding a vector; std::get throws if
  // the property was stored as another type.
  EXPECT_EQ(std::get<std::vector<double>>(*m.prop("startFrameAry")), (std::vector<double>{1, 2}));
  EXPECT_EQ(m.prop("missing"), nullptr);
  EXPECT_EQ(m.options().at("form"), "B");
  EXPECT_EQ(m.className(), "TestPage");
  // Numbers and texts are in the root's property bag too.
  EXPECT_EQ(loader->content()->prop("title").text(), "Ponds");
  EXPECT_EQ(loader->content()->prop("level").number(), 4);
}

TEST_F(LoaderTest, LibraryCreatesANewInstanceEachTime) {
  auto loader = load(pageBytes());
  const auto& lib = *loader->module()->library();
  EXPECT_EQ(lib.kindOf("TabArt"), SymbolKind::Clip);
  EXPECT_EQ(lib.kindOf("sound_btn"), SymbolKind::Sound);
  EXPECT_EQ(lib.kindOf("pic"), SymbolKind::Picture);
  EXPECT_FALSE(lib.has("nothing"));

  auto a = lib.createClip("TabArt");
  auto b = lib.createClip("TabArt");
  ASSERT_TRUE(a && b);
  // Two separate clips, yet each belongs to the module's own scope, so unloading the module covers
  // instances made from code as well as those placed on the timeline.
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::dynamic_pointer_cast<Tab>(a));  // bound to its class
  EXPECT_TRUE(a->childByName("name_txt"));
  EXPECT_EQ(a->ownerScope(), loader->module()->scope());

  auto sticker = lib.createClip("Sticker");
  ASSERT_TRUE(sticker);
  // The sticker's single child is the placed picture, which becomes a Bitmap of the SVG's own
  // width.
  auto bitmap = std::dynamic_pointer_cast<Bitmap>(sticker->childAt(0));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width(), 20);
  EXPECT_EQ(lib.createBitmap("pic")->picture(), bitmap->picture());  // decoded once

  // Missing names and names of another kind give nothing.
  EXPECT_FALSE(lib.createClip("nothing"));
  EXPECT_FALSE(lib.createClip("pic"));
  EXPECT_FALSE(lib.createBitmap("TabArt"));
  EXPECT_FALSE(lib.picture("sound_btn"));
}

TEST_F(LoaderTest, BytesThatAreNoModuleGiveALoadError) {
  // In order: no bytes at all, bytes that are no archive, a class nobody registered, a picture
  // that does not decode, and two pictures over the size limits. The checks on `why` below use
  // these positions, so a new case belongs at the end.
  const Bytes cases[] = {
      {},
      bytesOf("not a zip"),
      packed("<module class='Nobody'/>"),
      packed("<module><picture src='p.png'/></module>", {{"p.png", bytesOf("not a png")}}),
      // A PNG header declaring 30000 x 30000 pixels is refused before anything is decoded.
      packed("<module><picture src='huge.png'/></module>",
             {{"huge.png",
               Bytes{0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                     'R',  0,   0,   0x75, 0x30, 0,    0,    0x75, 0x30, 8, 6, 0,  0,   0}}}),
      packed("<module><picture src='huge.svg'/></module>",
             {{"huge.svg", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='90000' "
                                   "height='10'/>")}}),
  };
  std::vector<std::string> why;
  for (const auto& bytes : cases) {
    // Both are emptied for each case, so the comparisons below see one error and one log line.
    // completes_ is left alone: it must stay 0 through all of them.
    ts_.logs().clear();
    errors_.clear();
    auto loader = load(bytes);
    EXPECT_EQ(completes_, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(loader->content());
    EXPECT_EQ(ts_.logs().lines(),
              std::vector<std::string>{"Error: module load failed: " + errors_[0]});
    why.push_back(errors_[0]);
  }
  // An owner that reports the reason in its own line: the loader adds none.
  ts_.logs().clear();
  auto reported = make<Loader>();
  reported->setLogsFailures(false);
  reported->loadBytes(cases[1]);
  ts_.loop().runDue();
  EXPECT_TRUE(ts_.logs().lines().empty());
  EXPECT_NE(why[3].find("picture \"p.png\" does not decode"), std::string::npos) << why[3];
  // Two limits apply, on each side and on the total. The total equals 8192 x 4096, so a picture of
  // 8192 x 8192 passes the first and still breaks the second. Here 30000 breaks the side limit
  // already.
  EXPECT_EQ(why[4],
            "picture \"huge.png\" refused: 30000 x 30000 pixels, more than a picture may have "
            "(8192 a side, 33554432 in all)");
  // A side of 90000 is enough for a refusal although the other is 10; for an SVG the message gives
  // the side limit alone.
  EXPECT_EQ(why[5],
            "picture \"huge.svg\" refused: 90000 x 10, more than a picture may have (8192 a side)");
}

TEST_F(LoaderTest, SoundsGoThroughTheProgramsDecoder) {
  std::vector<std::string> heard;
  // The decoder is set for the whole program and receives the path as written in the module along
  // with the raw bytes. An empty result means failure, and the load ends with an error that names
  // the path.
  setModuleSoundDecoder([&](std::span<const std::uint8_t> bytes, const std::string& path, double) {
    heard.push_back(path + ":" + std::string(bytes.begin(), bytes.end()));
    return DecodedModuleSound{};  // as for bytes that are no sound
  });
  load(packed("<module><library><sound id='s' src='a.wav'/></library></module>",
              {{"a.wav", bytesOf("RIFF")}}));
  // The decoder holds a reference to the local `heard`, so it has to be taken out before this test
  // returns; later tests also count on none being set.
  setModuleSoundDecoder({});
  EXPECT_EQ(heard, (std::vector<std::string>{"a.wav:RIFF"}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "sound \"a.wav\" does not decode");
}

TEST_F(LoaderTest, UnknownClassNamesItsFamily) {
  load(packed("<module family='game.dice' class='main'/>"));
  ASSERT_EQ(errors_.size(), 1u);
  // The family is part of the message because a class name alone can be ambiguous: the next test
  // registers "main" twice.
  EXPECT_EQ(errors_[0], "class \"main\" is not in the program (family \"game.dice\")");
}

TEST_F(LoaderTest, ClassNamesAreScopedByFamily) {
  struct Main : MovieClip {
    // The number stored as "which" tells the test which of the two factories ran, since both build
    // the same type.
    Main(const ClassArgs& a, int n) : MovieClip(a.timeline) { setProp("which", n); }
  };
  ScopedModuleClass dice("game.dice", "main", [](const ClassArgs& a) { return make<Main>(a, 1); });
  ScopedModuleClass spray("game.spray", "main",
                          [](const ClassArgs& a) { return make<Main>(a, 2); });
  auto one = load(packed("<module family='game.dice' class='main'/>"));
  auto two = load(packed("<module family='game.spray' class='main'/>"));
  ASSERT_TRUE(one->content() && two->content());
  EXPECT_EQ(one->content()->prop("which").number(), 1);
  EXPECT_EQ(two->content()->prop("which").number(), 2);
  // The book's family does not see them.
  load(packed("<module class='main'/>"));
  // errors_ adds up over the three loads, so a size of 1 also shows that the first two gave none.
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(LoaderTest, UnloadEndsWhatTheModuleRegistered) {
  auto loader = load(pageBytes());
  ts_.stage().addChild(loader);
  // A press before the unload proves the stage listener was live; without it, the unchanged count
  // at the end would prove nothing.
  ts_.press(1, 1);
  ts_.release(1, 1);
  EXPECT_EQ(log_.stagePresses, 1);
  EXPECT_EQ(ts_.stage().hasListener(Event::kMouseDown), true);

  auto root = loader->content();
  // The page stopped itself on frame 1, so it is set playing again to give the unload something to
  // stop. `root` also keeps the page alive, so the later silence comes from the unload and not
  // from the page having been destroyed.
  root->play();
  loader->unloadAndStop();
  EXPECT_EQ(log_.removedFromStage, 1);  // its clean-up ran
  EXPECT_FALSE(loader->content());
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_FALSE(root->isPlaying());
  ts_.press(1, 1);
  ts_.release(1, 1);
  ts_.advance(1000);
  EXPECT_EQ(log_.stagePresses, 1);
  EXPECT_EQ(log_.delaysFired, 0);
  EXPECT_FALSE(ts_.stage().hasListener(Event::kMouseDown));
}

TEST_F(LoaderTest, UnloadStopsNestedTimelines) {
  auto loader = load(packed(R"(<module length="2">
    <clip name="outer" length="4"><clip name="inner" length="4"><shape rect="0 0 1 1"/></clip></clip>
  </module>)"));
  ts_.stage().addChild(loader);
  ts_.frames(2);
  auto outer = loader->content()->childAs<MovieClip>("outer");
  ASSERT_TRUE(outer);
  // These pointers keep both clips alive past the unload, so they can still be asked whether they
  // play.
  auto inner = outer->childAs<MovieClip>("inner");
  ASSERT_TRUE(inner && inner->isPlaying());
  loader->unloadAndStop();
  EXPECT_FALSE(outer->isPlaying());
  EXPECT_FALSE(inner->isPlaying());
}

// Writes cues and stops into one list, so a test can check their order as well as their number: a
// cue becomes symbol@frame, a stop gives the sound's index.
struct SinkLog : TimelineSoundSink {
  std::vector<std::string> heard;
  void soundAtFrame(const TimelineSoundCue& cue) override {
    heard.push_back(cue.sound->symbol + "@" + std::to_string(cue.frame));
  }
  void soundStopped(std::uint64_t, std::size_t index) override {
    heard.push_back("stopped " + std::to_string(index));
  }
};

TEST_F(LoaderTest, UnloadStopsTheTimelineSounds) {
  auto sink = std::make_shared<SinkLog>();
  setTimelineSoundSink(sink);
  auto loader =
      load(packed("<module length='10'><library><sound id='sound_loop' src='a.wav'/></library>"
                  "<sound symbol='sound_loop' frames='2-10'/></module>",
                  {{"a.wav", bytesOf("RIFF")}}));
  ts_.stage().addChild(loader);
  // The sound starts on frame 2, and the playhead ends on frame 3: cues for 2 and 3 are heard,
  // none for 4. The unload then stops the module's one timeline sound, index 0.
  ts_.frames(3);
  loader->unloadAndStop();
  // The sink is shared by the whole program, so it is removed before the check, and a failing
  // expectation cannot leave it in place for other tests.
  setTimelineSoundSink(nullptr);
  EXPECT_EQ(sink->heard, (std::vector<std::string>{"sound_loop@2", "sound_loop@3", "stopped 0"}));
}

TEST_F(LoaderTest, SupersededOrAbandonedLoadsNeverComplete) {
  auto loader = make<Loader>();
  std::vector<int> widths;
  // Captures the loader by reference. A copy of the shared pointer inside the loader's own
  // listener would keep the loader alive forever.
  loader->on(Event::kComplete,
             [&](Event&) { widths.push_back(static_cast<int>(loader->contentWidth())); });
  loader->loadBytes(packed("<module width='100'/>"));
  // Replaces the load of 100 before the loop has turned, so a single completion comes, with 200.
  loader->loadBytes(packed("<module width='200'/>"));
  ts_.loop().runDue();
  EXPECT_EQ(widths, (std::vector<int>{200}));

  loader->loadBytes(packed("<module width='300'/>"));
  // close() drops the pending load and leaves the shown module alone; unloadAndStop() further down
  // drops both.
  loader->close();
  ts_.advance(1000);
  EXPECT_EQ(widths, (std::vector<int>{200}));
  EXPECT_EQ(loader->contentWidth(), 200);  // the module shown stays

  loader->loadBytes(packed("<module width='400'/>"));
  loader->unloadAndStop();
  ts_.advance(1000);
  EXPECT_EQ(widths, (std::vector<int>{200}));
  EXPECT_FALSE(loader->content());

  // A loader dropped while loading delivers nothing and leaves no task behind.
  auto gone = make<Loader>();
  gone->loadBytes(packed("<module/>"));
  gone.reset();
  ts_.advance(1000);
}

// On the real clock the module is read and decoded on a worker thread while the loop goes on:
// the same deliveries, superseded loads and dropped loaders included, and failures with their
// reason.
TEST_F(LoaderTest, OnTheRealClockTheLoopGoesOnWhileAModuleIsPrepared) {
  // The loader is not handed a loop, yet its events arrive by running this one, so it has to be in
  // place before the loads start.
  Loop real(Loop::ClockKind::Real);
  auto loader = make<Loader>();
  std::vector<std::string> ends;
  loader->on(Event::kComplete, [&](Event&) {
    ends.push_back("complete " + std::to_string(static_cast<int>(loader->contentWidth())));
  });
  loader->on(Loader::kLoadError,
             [&](Event& e) { ends.push_back(static_cast<LoadErrorEvent&>(e).message()); });
  // Turns the loop until `count` deliveries have come in total, counted from the start of the
  // test: 1, then 2, then 3. The deadline keeps a lost delivery from hanging the run; the helper
  // then returns quietly and the check after it fails.
  auto turnUntil = [&](std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ends.size() < count && std::chrono::steady_clock::now() < deadline) {
      real.runDue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  loader->loadBytes(packed("<module width='100'/>"));
  EXPECT_TRUE(loader->loading());
  loader->loadBytes(packed("<module width='200'/>"));
  turnUntil(1);
  // If the first load were delivered after all, "complete 100" would be in this list.
  EXPECT_EQ(ends, (std::vector<std::string>{"complete 200"}));
  EXPECT_FALSE(loader->loading());

  loader->loadBytes(packed("<module><picture src='p.png'/></module>", {{"p.png", bytesOf("x")}}));
  turnUntil(2);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NE(ends[1].find("picture \"p.png\" does not decode"), std::string::npos) << ends[1];
  EXPECT_EQ(loader->contentWidth(), 200);  // the module shown stays

  // Dropped while its module is prepared: nothing is delivered, nothing is left to run.
  auto gone = make<Loader>();
  gone->loadBytes(packed("<module/>"));
  gone.reset();
  // The next load gives the loop time to turn after the drop; once it has completed, a task left
  // over from the dropped loader would still show in the pending count.
  loader->loadBytes(packed("<module width='300'/>"));
  turnUntil(3);
  EXPECT_EQ(ends.back(), "complete 300");
  EXPECT_EQ(real.pendingCount(), 0u);
}

TEST_F(LoaderTest, ANewModuleReplacesTheOneShown) {
  auto loader = load(pageBytes());
  ts_.stage().addChild(loader);
  // Holding the old root matters for the comparison below: while it is alive, the new root cannot
  // be given the same address.
  auto first = loader->content();
  loader->loadBytes(packed("<module width='10'/>"));
  ts_.loop().runDue();
  EXPECT_EQ(log_.removedFromStage, 1);
  EXPECT_EQ(loader->numChildren(), 1);
  EXPECT_NE(loader->content(), first);
  ts_.advance(1000);
  EXPECT_EQ(log_.delaysFired, 0);  // the first module's delay went with it
}

// A page that loads a movie into a loader of its own: unloading the page cancels that load.
class HostPage : public ModuleClip {
 public:
  // Static because the factory passes just ClassArgs. A test must fill `movie` before the page is
  // built, since the constructor starts loading it, and reset `completes`, which carries over
  // between loads.
  static inline Bytes movie;
  static inline int completes = 0;
  explicit HostPage(const ClassArgs& args) : ModuleClip(args) {
    auto holder = make<Loader>();
    holder->setName("holder");
    addChild(holder);
    holder->on(Event::kComplete, [](Event&) { ++completes; });
    holder->loadBytes(movie);
  }
};

TEST_F(LoaderTest, UnloadCancelsNestedLoads) {
  ScopedModuleClass host("book", "HostPage", [](const ClassArgs& a) { return make<HostPage>(a); });
  HostPage::movie = packed("<module class='TestPage'/>");
  HostPage::completes = 0;
  // The nested load is still pending when the page is unloaded.
  auto loader = make<Loader>();
  loader->loadBytes(packed("<module class='HostPage'/>"));
  ts_.loop().runDue();
  ASSERT_TRUE(loader->content());
  EXPECT_EQ(HostPage::completes, 1);  // posted after the page's own completion, same turn

  // Now with the nested module shown: unloading the page unloads the movie and its code.
  ts_.stage().addChild(loader);
  auto holder = loader->content()->childAs<Loader>("holder");
  ASSERT_TRUE(holder && holder->content());
  loader->unloadAndStop();
  EXPECT_FALSE(holder->content());
  // This count comes from the nested TestPage, as HostPage logs nothing: unloading the outer page
  // also took the inner one off the stage properly.
  EXPECT_EQ(log_.removedFromStage, 1);
  ts_.advance(1000);
  EXPECT_EQ(log_.delaysFired, 0);

  // A nested load still pending at unload (unloaded in the page's own completion turn) never
  // completes.
  HostPage::completes = 0;
  auto again = make<Loader>();
  // Unloads from inside the loader's own completion event, which comes before the nested load's.
  // The advance that follows gives that nested load ample time to complete if it were still
  // pending.
  again->on(Event::kComplete, [&](Event&) { again->unloadAndStop(); });
  again->loadBytes(packed("<module class='HostPage'/>"));
  ts_.advance(1000);
  EXPECT_FALSE(again->content());
  EXPECT_EQ(HostPage::completes, 0);
}

TEST_F(LoaderTest, AModuleShownAloneOnTheStage) {
  std::string error;
  // Builds the module directly, without a Loader: the result is there on return, and a null result
  // leaves its reason in `error`.
  auto m = Module::fromBytes(pageBytes(), error);
  ASSERT_TRUE(m) << error;
  ts_.stage().addChild(m->root());
  ts_.press(1, 1);
  EXPECT_EQ(log_.stagePresses, 1);
  // The test does not remove the root itself; stop() alone has to end the page's stage listener
  // and its delay, which the press and the advance after it would otherwise set off.
  m->stop();
  ts_.press(1, 1);
  ts_.advance(1000);
  EXPECT_EQ(log_.stagePresses, 1);
  EXPECT_EQ(log_.delaysFired, 0);
}

}  // namespace
}  // namespace lectern::rt
