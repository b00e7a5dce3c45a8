#pragma once
// The sample book's whiteboard loaded into a stand-in shell on a headless stage, with the
// teaching record in a temporary documents folder and its spares in temporary folders of their
// own. The stand-in writes the record as the shell does and notes the pages asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "runtime/display/text_input_keys.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_pack.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/temp_folder.h"
#include "shell/record_file.h"
#include "shell/teaching_record.h"
#include "support/folder_platform.h"
#include "support/test_stage.h"
#include "whiteboard/board_shell.h"
#include "whiteboard/main_text_class.h"
#include "whiteboard/record_store.h"
#include "whiteboard/scroll_class.h"
#include "whiteboard/tap_container_class.h"
#include "whiteboard/white_board_main.h"

namespace lectern::whiteboard::testing {

using shell::RecordRow;

// It is a Container so that it can stand on the stage and be the parent of the loader.
class StandInShell : public rt::Container, public BoardShell {
 public:
  explicit StandInShell(std::shared_ptr<test::FolderPlatform> platform)
      : platform(std::move(platform)) {}
  const std::string& xmlName() const override { return xmlName_; }
  bool saveXml(std::vector<RecordRow>& rows) override {
    // The copy is taken before the rows are passed on, so saves holds them just as the board gave
    // them, even when the saving fails.
    saves.push_back(rows);
    return shell::saveTeachingRecord(rows, recordPlaces(), *platform).has_value();
  }
  shell::RecordPlaces recordPlaces() const override {
    return shell::recordPlaces(*platform, xmlName_);
  }
  shell::RecordWriter recordWriter() const override {
    return shell::recordWriter(platform, recordPlaces());
  }
  void changePage(std::string_view name) override { pages.emplace_back(name); }

  std::shared_ptr<test::FolderPlatform> platform;
  std::vector<std::vector<RecordRow>> saves;
  std::vector<std::string> pages;

 private:
  std::string xmlName_ = "marn5";
};

// Packed on the first call and kept for the rest of the run. Packing errors are therefore reported
// in the first test that opens the board, and later tests get the same bytes, which are empty if
// packing gave none.
inline const rt::module::Bytes& whiteboardModule() {
  static const rt::module::Bytes bytes = [] {
    std::filesystem::path source =
        std::filesystem::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "book" / "WhiteBoard";
    std::ifstream in(source / "module.xml", std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto packed = rt::module::packModule(xml, "module.xml", [&](const std::string& path) {
      auto b = rt::readWholeFile(source / path);
      return b ? std::optional<rt::module::Bytes>(b.value()) : std::nullopt;
    });
    for (const auto& e : packed.errors) ADD_FAILURE() << e;
    return packed.bytes.value_or(rt::module::Bytes{});
  }();
  return bytes;
}

class WhiteboardTest : public ::testing::Test {
 protected:
  WhiteboardTest() {
    whiteBoardMain::setClockForTests([] { return std::time_t{1798712100}; });
    // The order of the two spare folders here is the one that spareFile counts by.
    shellObject = rt::make<StandInShell>(std::make_shared<test::FolderPlatform>(
        LECTERN_APP_DIR, docs.path(),
        std::vector<std::filesystem::path>{spares / "data", spares / "temp"}));
    ts.stage().addChild(shellObject);
  }
  // The clock is static and would outlast this test, so the fixed one is taken away again.
  ~WhiteboardTest() override { whiteBoardMain::setClockForTests(nullptr); }

  std::filesystem::path recordFile() const { return docs / "marn5.xml"; }
  // The record's spare copy in the first spare folder (1) or the second (2).
  std::filesystem::path spareFile(int n) const {
    return spares / (n == 1 ? "data" : "temp") / "marn5.xml";
  }
  void writeRecord(const std::vector<RecordRow>& rows) {
    // The escaping is done on a copy, so tests pass plain text and can compare their own rows with
    // the board's afterwards.
    auto escaped = rows;
    for (auto& row : escaped) {
      row.name = shell::escapeRecordText(row.name);
      row.text = shell::escapeRecordText(row.text);
    }
    rt::testing::writeFile(recordFile(), shell::buildRecordXml(escaped));
  }

  // Loads the board into the stand-in shell (a new visit: the old module is unloaded).
  whiteBoardMain& open() {
    if (loader) loader->unloadAndStop();
    loader = rt::make<rt::Loader>();
    shellObject->addChild(loader);
    loader->loadBytes(whiteboardModule());
    ts.loop().runDue();
    board = std::dynamic_pointer_cast<whiteBoardMain>(loader->content());
    EXPECT_TRUE(board) << "the whiteboard did not load";
    return *board;
  }

  tapContainerClass& strip() { return *board->tapContainer(); }
  rt::TextField& textArea() { return *board->mainText()->textArea(); }
  scrollClass& bar() { return *board->scrollBar(); }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (tapClass* tab : strip().tabs()) out.push_back(tab->label());
    return out;
  }
  std::string selectedLabel() {
    tapClass* tab = tapClass::nowTap.get();
    // The marker keeps "no tab selected" apart from a selected tab whose name is empty, which a
    // rename can leave behind.
    return tab ? tab->label() : "<none>";
  }
  tapClass& tab(int position) { return *strip().tabAt(position); }
  rt::DisplayObject& part(tapClass& t, std::string_view name) { return *t.childByName(name); }

  void pressAt(const rt::DisplayObject& object) {
    // The centre is taken once, before the press, because the press may hide the object, as it
    // does with a tab's name when a rename starts.
    rt::Point c = ts.centreOf(object);
    ts.press(c.x, c.y);
    ts.release(c.x, c.y);
  }
  // The object is found by its name alone. Names such as cls_btn occur in every tab, so those
  // parts are pressed through part and pressAt.
  void click(std::string_view name) { ASSERT_TRUE(ts.clickNamed(name)); }
  void key(int code, bool ctrl = false) {
    rt::Stage::KeyInput k;
    k.keyCode = code;
    k.ctrl = ctrl;
    ts.backend().keyDown(k);
    ts.backend().keyUp(k);
  }
  // Types numbered lines into the text area (after a press on it), Return between them.
  void typeLines(int count, std::string_view before = "", std::string_view after = "") {
    pressAt(textArea());
    for (int i = 1; i <= count; ++i) {
      if (i > 1) key(rt::keys::kReturn);
      ts.type(std::string(before) + std::to_string(i) + std::string(after));
    }
  }

  rt::testing::TempFolder docs;
  rt::testing::TempFolder spares;
  test::TestStage ts;
  std::shared_ptr<StandInShell> shellObject;
  std::shared_ptr<rt::Loader> loader;
  std::shared_ptr<whiteBoardMain> board;
};

}  // namespace lectern::whiteboard::testing
