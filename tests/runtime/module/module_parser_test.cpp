/*
 * Feeds module XML from string literals to parseModuleXml and checks either the ModuleDesc it
 * fills or the Diagnostics it collects. Good documents go through parseOk, which turns each
 * diagnostic into a test failure and hands the description back. Bad ones call the parser
 * directly, because there a false return and a message on the right line are what is wanted. Each
 * parse starts with a fresh ModuleDesc and Diagnostics, so no case sees the results of another.
 */
#include "runtime/module/module_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern::rt::module {
namespace {

// Uses ADD_FAILURE and EXPECT because a gtest ASSERT returns without a value, which does not
// compile in a function that returns one. After a failed parse the caller therefore goes on with
// whatever was filled in.
ModuleDesc parseOk(const std::string& xml) {
  ModuleDesc d;
  Diagnostics diags;
  bool ok = parseModuleXml(xml, d, diags);
  for (const auto& line : diags.format("module.xml")) ADD_FAILURE() << line;
  EXPECT_TRUE(ok);
  return d;
}

// The checks below find placed elements by index, in the order written: picture 0, section1 1,
// versionTxt 2, initAni 3, btn_ok 4. Options, props, library, sound and dispatch are kept
// elsewhere and take no index. A new placed element belongs after the button, or the indexes must
// be moved along.
TEST(ModuleParser, ReadsAHandWrittenPage) {
  auto d = parseOk(R"(<module class="ContentPage" family="book" width="1024" height="768" fps="30">
  <options form="A" kind="loadSwf"/>
  <prop name="startFrameAry" numbers="1 50"/>
  <prop name="title" text="Frogs"/>
  <prop name="level" number="3"/>
  <library>
    <sound id="sound_btn" src="sounds/hover.ogg"/>
    <picture id="bg" src="art/bg.png"/>
    <clip id="SectionButton" class="Tab">
      <shape frames="1" fill="#4a90d9" rect="0 0 160 48" radius="12"/>
      <shape frames="2" fill="#f5a623" rect="0 0 160 48"/>
      <stop/>
    </clip>
  </library>
  <picture symbol="bg"/>
  <clip name="section1" symbol="SectionButton" x="300" y="200" frames="2-"/>
  <text name="versionTxt" x="10" y="570" width="200" size="14" color="#333" align="right">v1</text>
  <clip name="initAni" frames="1-48" alpha="0" tween="linear">
    <key frame="24" alpha="1"/>
    <shape fill="none" stroke="#000" strokeWidth="2" caps="square" joints="bevel" d="M0 0 L10 10"/>
    <gotoAndPlay frame="3" to="loop"/>
    <label name="loop" frame="2"/>
  </clip>
  <button name="btn_ok">
    <up><shape rect="0 0 10 10"/></up>
    <down><shape rect="0 0 12 12"/></down>
  </button>
  <sound symbol="sound_btn" frames="5-9"/>
  <dispatch frame="60" event="overAni"/>
</module>)");
  EXPECT_EQ(d.width, 1024);
  EXPECT_EQ(d.height, 768);
  EXPECT_EQ(d.fps, 30);
  EXPECT_EQ(d.root.className, "ContentPage");
  EXPECT_EQ(d.family, "book");
  EXPECT_EQ(d.options, (std::map<std::string, std::string>{{"form", "A"}, {"kind", "loadSwf"}}));
  // The attribute used on <prop> picks the type held: numbers gives a vector, text a string,
  // number a double. std::get throws on a wrong type, which gtest reports as a failure of this
  // test.
  EXPECT_EQ(std::get<std::vector<double>>(d.props.at("startFrameAry")),
            (std::vector<double>{1, 50}));
  EXPECT_EQ(std::get<std::string>(d.props.at("title")), "Frogs");
  EXPECT_EQ(std::get<double>(d.props.at("level")), 3);

  ASSERT_EQ(d.library.size(), 3u);
  EXPECT_EQ(d.library.at("sound_btn").kind, SymbolKind::Sound);
  EXPECT_EQ(d.library.at("bg").media.src, "art/bg.png");
  const auto& button = d.library.at("SectionButton").clip;
  EXPECT_EQ(button.className, "Tab");
  EXPECT_EQ(button.timeline.frameCount, 2);  // the last frame anything names
  ASSERT_EQ(button.timeline.objects.size(), 2u);
  const auto& look = std::get<ShapeDesc>(button.timeline.objects[0].body).parts.at(0);
  EXPECT_EQ(look.radiusX, 12);
  // Six hex digits carry no alpha, so it comes out as 1.
  EXPECT_EQ(look.fill, (Rgb{0x4a90d9, 1}));

  // The root runs to frame 60 (the dispatch); open spans close there.
  const auto& root = d.root.timeline;
  EXPECT_EQ(root.frameCount, 60);
  ASSERT_EQ(root.objects.size(), 5u);
  EXPECT_EQ(root.objects[0].lastFrame, 60);
  EXPECT_EQ(root.objects[1].firstFrame, 2);
  EXPECT_EQ(root.objects[1].lastFrame, 60);
  // An object without <key> elements still has one key, and that is where its placement is kept.
  EXPECT_EQ(root.objects[1].keys.at(0).props.x, 300);

  const auto& text = std::get<TextDesc>(root.objects[2].body);
  EXPECT_EQ(text.text, "v1");
  // Three-digit colours double each digit: #333 becomes 0x333333.
  EXPECT_EQ(text.color.rgb, 0x333333u);
  EXPECT_EQ(text.align, TextAlign::Right);
  EXPECT_EQ(text.width, 200);
  EXPECT_EQ(text.height, 0);  // none written: one line of its faces, measured when built

  const auto& ani = root.objects[3];
  // One <key> element gives two keys, since the clip's own attributes form key 0, tween included,
  // and frame 24 is key 1.
  ASSERT_EQ(ani.keys.size(), 2u);
  EXPECT_TRUE(ani.keys[0].tween);
  EXPECT_EQ(ani.keys[1].frame, 24);
  // A clip written in place is not stored in the object itself: its body is a ClipRef whose
  // inlineIndex leads into the inlineClips of the whole module.
  const auto& inlineClip = d.inlineClips.at(std::get<ClipRef>(ani.body).inlineIndex);
  ASSERT_EQ(inlineClip.timeline.actions.size(), 1u);
  // The gotoAndPlay stands before the label it names, so the name can be turned into a frame only
  // once the later elements have been read.
  EXPECT_EQ(inlineClip.timeline.actions[0].action.targetFrame, 2);  // the label's frame
  const auto& stroke = *std::get<ShapeDesc>(inlineClip.timeline.objects[0].body).parts[0].stroke;
  EXPECT_EQ(stroke.width, 2);
  EXPECT_EQ(stroke.caps, LineCaps::Square);
  EXPECT_EQ(stroke.joints, LineJoints::Bevel);
  // fill="none" leaves the optional empty; it is not stored as a transparent colour.
  EXPECT_FALSE(std::get<ShapeDesc>(inlineClip.timeline.objects[0].body).parts[0].fill);

  // Looks left out repeat the one before; the hit area is the up look.
  const auto& b = std::get<ButtonDesc>(root.objects[4].body);
  EXPECT_EQ(b.over, b.up);
  EXPECT_NE(b.down, b.up);
  EXPECT_EQ(b.hit, b.up);

  // Placed sounds have a list of their own on the timeline, which is why the object count above
  // stays at five.
  ASSERT_EQ(root.sounds.size(), 1u);
  EXPECT_EQ(root.sounds[0].firstFrame, 5);
  EXPECT_EQ(root.sounds[0].lastFrame, 9);
  // The dispatch is action 0 of the root because the goto inside initAni belongs to that clip's
  // own timeline.
  EXPECT_EQ(root.actions.at(0).action.kind, FrameAction::Kind::Dispatch);
  EXPECT_EQ(root.actions.at(0).action.eventName, "overAni");
}

TEST(ModuleParser, DefaultsNeedNothingWritten) {
  auto d = parseOk("<module/>");
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.height, 600);
  EXPECT_EQ(d.fps, 24);
  EXPECT_EQ(d.root.className, "");
  EXPECT_EQ(d.family, kBookFamily);
  // A timeline with nothing on it still has one frame, not zero.
  EXPECT_EQ(d.root.timeline.frameCount, 1);
}

// The span 3- names no frame beyond 3, so the 10 can come only from length, and the open end
// follows it.
TEST(ModuleParser, LengthFixesTheFrameCount) {
  auto d = parseOk(R"(<module length="10"><shape rect="0 0 1 1" frames="3-"/></module>)");
  EXPECT_EQ(d.root.timeline.frameCount, 10);
  EXPECT_EQ(d.root.timeline.objects[0].lastFrame, 10);
}

// Names must differ only among objects that share a frame. The two called a sit on frames 1-2 and
// 3 and never meet, so parseOk must see no diagnostic. The mask m and the shape b that uses it are
// both on frame 3, and the description keeps the mask by name.
TEST(ModuleParser, SameNameOnFramesThatDoNotOverlap) {
  auto d = parseOk(R"(<module>
    <shape name="a" frames="1-2" rect="0 0 1 1"/>
    <shape name="a" frames="3" rect="0 0 1 1"/>
    <shape name="m" frames="3" rect="0 0 1 1"/>
    <shape name="b" frames="3" mask="m" rect="0 0 1 1"/>
  </module>)");
  EXPECT_EQ(d.root.timeline.objects[3].mask, "m");
}

// Every problem is reported with the line of module.xml it concerns.
TEST(ModuleParser, ProblemsNameTheirLine) {
  // Lines count from 1, and the \n in each xml string is what puts elements on different lines.
  // The says text is only a part of the message, so the wording around it may change freely.
  struct Case {
    const char* xml;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"<module>\n<shape rect='0 0 1 1'>", 2, "not well-formed XML"},
      {"<page/>", 1, "must be <module>"},
      {"<module>\n<circle r='3'/></module>", 2, "<circle> is not allowed here"},
      {"<module>\n\n<shape rect='0 0 1 1' colour='#fff'/></module>", 3, "no attribute colour"},
      {"<module width='wide'/>", 1, "width=\"wide\": expected a number"},
      {"<module fps='0'/>", 1, "fps=\"0\""},
      {"<module>\n<shape rect='0 0 1'/></module>", 2, "4 numbers"},
      {"<module>\n<shape fill='blue' rect='0 0 1 1'/></module>", 2, "a colour"},
      {"<module>\n<shape/></module>", 2, "draws nothing"},
      {"<module>\n<shape rect='0 0 -1 1'/></module>", 2, "must not be negative"},
      {"<module>\n<shape d='M0 0 Q1'/></module>", 2, "d: missing or bad number"},
      {"<module>\n<shape strokeWidth='2' rect='0 0 1 1'/></module>", 2, "without a stroke"},
      {"<module>\n<shape rect='0 0 1 1' frames='0'/></module>", 2, "frames=\"0\""},
      {"<module length='3'>\n<shape rect='0 0 1 1' frames='2-5'/></module>", 2,
       "frame 5 of a clip of 3 frames"},
      {"<module>\n<shape name='a' rect='0 0 1 1'/>\n<text name='a'/></module>", 3,
       "instance name \"a\" is already used on these frames (line 2)"},
      {"<module>\n<shape rect='0 0 1 1' frames='1-3'>\n<key frame='5' x='1'/></shape></module>", 2,
       "a key on frame 5 lies outside frames 1-3"},
      {"<module>\n<shape rect='0 0 1 1' frames='1-9' tween='linear'/></module>", 2,
       "nowhere to go"},
      {"<module>\n<shape rect='0 0 1 1' frames='1-9'>\n<key frame='1' x='2'/></shape></module>", 3,
       "a key on the first frame"},
      {"<module>\n<shape rect='0 0 1 1' scale='2' scaleX='1'/></module>", 2, "not both"},
      {"<module>\n<shape rect='0 0 1 1' alpha='2'/></module>", 2, "alpha=\"2\""},
      {"<module>\n<shape rect='0 0 1 1' mask='nobody'/></module>", 2, "mask=\"nobody\""},
      {"<module>\n<library>\n<sound id='s' src='a.ogg'/>\n<picture id='s' src='a.png'/>"
       "</library></module>",
       4, "linkage name \"s\" is used twice"},
      {"<module>\n<library>\n<sound id='s' src='../secret.ogg'/></library></module>", 3,
       "a relative path inside the module folder"},
      {"<module>\n<library>\n<picture id='p' src='a.gif'/></library></module>", 3, ".png or .svg"},
      {"<module>\n<library>\n<sound src='a.ogg'/></library></module>", 3, "needs id"},
      {"<module>\n<library>\n<shape id='x' rect='0 0 1 1'/></library></module>", 3,
       "not a library symbol"},
      {"<module>\n<gotoAndStop to='nowhere'/></module>", 2, "no such label"},
      {"<module>\n<dispatch/></module>", 2, "needs event"},
      {"<module>\nloose text</module>", 1, "text belongs in a <text> element"},
      {"<module>\n<button><over><shape rect='0 0 1 1'/></over></button></module>", 2,
       "needs an <up> look"},
      {"<module>\n<button><up><stop/></up></button></module>", 2, "<stop> is not allowed here"},
      {"<module>\n<clip symbol='X' length='3'/></module>", 2, "takes its class and length"},
      {"<module class='my page'/>", 1, "a class name is"},
      {"<module>\n<prop name='a' number='1' text='b'/></module>", 2, "one of number, text"},
      {"<module>\n<prop name='a' number='1'/>\n<prop name='a' number='2'/></module>", 3,
       "property \"a\" given twice"},
      {"<module>\n<options a='1'/>\n<options b='2'/></module>", 3, "one <options>"},
      {"<module>\n<label name='x' frame='2'/>\n<label name='x' frame='3'/></module>", 3,
       "label \"x\" given twice"},
  };
  for (const auto& c : cases) {
    ModuleDesc d;
    Diagnostics diags;
    EXPECT_FALSE(parseModuleXml(c.xml, d, diags)) << c.xml;
    // Has to be an ASSERT: the failure text further down takes the front of the formatted list,
    // which needs at least one entry.
    ASSERT_FALSE(diags.list().empty()) << c.xml;
    // One document may give several diagnostics, so a match anywhere in the list will do, but line
    // and text must match in the same one.
    bool found = false;
    for (const auto& p : diags.list())
      found = found || (p.line == c.line && p.message.find(c.says) != std::string::npos);
    EXPECT_TRUE(found) << c.xml << "\nwanted line " << c.line << ": " << c.says
                       << "\ngot: " << diags.format("module.xml").front();
  }
}

// The tags are balanced, so depth is the only thing to object to, and the message must be the
// first in the list. Going 5 past the limit keeps the test independent of whether <module> counts
// as a level.
TEST(ModuleParser, DeepNestingIsRefused) {
  std::string xml = "<module>";
  for (int i = 0; i < kMaxNesting + 5; ++i) xml += "<clip>";
  for (int i = 0; i < kMaxNesting + 5; ++i) xml += "</clip>";
  xml += "</module>";
  ModuleDesc d;
  Diagnostics diags;
  EXPECT_FALSE(parseModuleXml(xml, d, diags));
  EXPECT_NE(diags.list().at(0).message.find("nested deeper"), std::string::npos);
}

TEST(ModuleParser, ManyProblemsAreCappedInTheReport) {
  std::string xml = "<module>";
  for (int i = 0; i < 200; ++i) xml += "<bogus/>";
  xml += "</module>";
  ModuleDesc d;
  Diagnostics diags;
  EXPECT_FALSE(parseModuleXml(xml, d, diags));
  auto lines = diags.format("m.xml");
  EXPECT_EQ(lines.size(), Diagnostics::kMax + 1);
  // The last line sums up what was left out: 200 problems with 50 kept leaves 150. The number is
  // written out here, so it has to change along with Diagnostics::kMax.
  EXPECT_EQ(lines.back(), "m.xml: 150 more problems");
}

TEST(ModuleParser, SafeMediaPaths) {
  for (const char* ok : {"a.png", "art/a.png", "a b/c.ogg"}) EXPECT_TRUE(isSafeMediaPath(ok)) << ok;
  // Covers the empty path, absolute paths, empty, . and .. segments, a trailing slash,
  // backslashes, a drive letter and a line break. The path a/../b.png would end up inside the
  // folder, yet it is refused too: the segment itself is what counts, not where it leads.
  for (const char* bad : {"", "/etc/passwd", "../a.png", "a/../b.png", "a//b.png", "./a.png",
                          "a\\b.png", "c:a.png", "a/", "a\nb.png"})
    EXPECT_FALSE(isSafeMediaPath(bad)) << bad;
}

}  // namespace
}  // namespace lectern::rt::module
