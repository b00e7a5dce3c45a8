// The whiteboard in a damaged module: a part of its art missing is logged once and that part's
// feature is left out, never used (the scroll bar without its thumb's decal crashed the program
// when a long note was opened or typed).
#include <string>

#include "whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

// The sample whiteboard with the clip `name` (and what it holds) taken out of its art.
rt::module::Bytes whiteboardWithout(const std::string& name) {
  std::filesystem::path source =
      std::filesystem::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "book" / "WhiteBoard";
  std::ifstream in(source / "module.xml", std::ios::binary);
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string open = "<clip name=\"" + name + "\"";
  const auto start = xml.find(open);
  EXPECT_NE(start, std::string::npos) << name;
  if (start == std::string::npos) return {};
  std::size_t at = start + open.size();
  for (int depth = 1; depth > 0;) {
    const auto next = xml.find("<clip", at), close = xml.find("</clip>", at);
    if (next < close) {
      ++depth;
      at = next + 5;
    } else {
      --depth;
      at = close + 7;
    }
  }
  xml.erase(start, at - start);
  auto packed = rt::module::packModule(
      xml, "module.xml", [](const std::string&) { return std::optional<rt::module::Bytes>(); });
  for (const auto& e : packed.errors) ADD_FAILURE() << e;
  return packed.bytes.value_or(rt::module::Bytes{});
}

class MissingArtTest : public WhiteboardTest {
 protected:
  whiteBoardMain& openDamaged(const std::string& missing) {
    loader = rt::make<rt::Loader>();
    shellObject->addChild(loader);
    loader->loadBytes(whiteboardWithout(missing));
    ts.loop().runDue();
    board = std::dynamic_pointer_cast<whiteBoardMain>(loader->content());
    EXPECT_TRUE(board) << "the whiteboard did not load";
    return *board;
  }
};

TEST_F(MissingArtTest, AScrollBarWithoutItsDecalIsNeverShownAndTheNotesStayUsable) {
  std::string note;
  for (int i = 1; i <= 60; ++i) note += "line " + std::to_string(i) + "\n";
  writeRecord({{"1", note}});
  openDamaged("decal");
  ASSERT_TRUE(board);
  EXPECT_TRUE(ts.logs().contains("Error : scrollClass needs sb_btn with bg and decal"));
  EXPECT_EQ(textArea().text(), note);
  EXPECT_FALSE(bar().visible());
  // Typing past the lines shown, where the bar would appear.
  ts.stage().setFocus(&textArea());
  for (int i = 0; i < 30; ++i) {
    ts.type("more");
    key(13);
  }
  ts.frames(2);
  EXPECT_FALSE(bar().visible());
  EXPECT_NE(textArea().text().find("more"), std::string::npos);
}

}  // namespace
}  // namespace lectern::whiteboard::testing
