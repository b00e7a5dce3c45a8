// The whiteboard with a long note: opening the board on a record whose note is 1.5 MB (or
// 200,000 short lines, or 66 MB) and drawing its first frame, and one key press in that note
// with the frame that shows it; opening it on a record of many tabs or of a huge tab name. Drawn as
// the window does, the 800x600 stage stretched to 1920x1080.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backend/headless.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "runtime/display/text_input_keys.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/module/loader.h"
#include "runtime/platform/file_io.h"
#include "runtime/render/stage_renderer.h"
#include "shell/teaching_record.h"
#include "whiteboard/board_shell.h"
#include "whiteboard/main_text_class.h"
#include "whiteboard/record_store.h"
#include "whiteboard/white_board_main.h"

namespace {

using namespace lectern;

// A teacher's long note: numbered headings, short lines, Chinese paragraphs that wrap over
// several lines, English sentences and blank lines, to about `bytes` bytes.
std::string longNote(std::size_t bytes) {
  const std::string_view paragraph =
      "在教學的過程中，老師把學生的想法寫在白板上，大家一起討論每一個步驟為什麼這樣做，"
      "再把重點整理成筆記，讓下一堂課可以接著用。";
  const std::string_view sentence =
      "Read the story again and underline every word that tells you how the weather changed.";
  std::string note;
  note.reserve(bytes + 512);
  for (int n = 1; note.size() < bytes; ++n) {
    note += "第 " + std::to_string(n) + " 課\n";
    note += paragraph;
    note += '\n';
    note += sentence;
    note += "\n- ";
    note += std::to_string(n * 7 % 97);
    note += " 題\n\n";
  }
  return note;
}

// 200,000 lines of a few characters each.
std::string manyLines() {
  std::string note;
  for (int n = 1; n <= 200000; ++n) note += (n > 1 ? "\n" : "") + std::to_string(n);
  return note;
}

// The board's shell, its record in `folder`; what the board saves is not written.
class StandInShell : public rt::Container, public whiteboard::BoardShell {
 public:
  explicit StandInShell(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::string& xmlName() const override { return name_; }
  bool saveXml(std::vector<shell::RecordRow>&) override { return true; }
  shell::RecordPlaces recordPlaces() const override { return {folder_ / (name_ + ".xml"), {}, {}}; }
  shell::RecordWriter recordWriter() const override {
    return [](std::vector<shell::RecordRow>) { return true; };
  }
  void changePage(std::string_view) override {}

 private:
  std::filesystem::path folder_;
  std::string name_ = "marn5";
};

// A headless stage drawn into a full-screen frame, with a record holding one note.
class Board {
 public:
  explicit Board(const std::string& note) : Board(std::vector<shell::RecordRow>{{"1", note}}) {}
  explicit Board(std::vector<shell::RecordRow> rows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lectern-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    for (auto& row : rows) {
      row.name = shell::escapeRecordText(row.name);
      row.text = shell::escapeRecordText(row.text);
    }
    (void)rt::replaceFile(folder_ / "marn5.xml", shell::buildRecordXml(rows));
    auto bytes = rt::readWholeFile(std::filesystem::path(LECTERN_APP_DIR) / "WhiteBoard.lmod");
    if (bytes) module_ = bytes.value();
    shell_ = rt::make<StandInShell>(folder_);
    backend_.stage().addChild(shell_);
  }
  ~Board() {
    if (loader_) loader_->unloadAndStop();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  bool ready() const { return !module_.empty(); }

  // A new visit: the board's module loaded, the record read, the first frame drawn.
  void open() {
    if (loader_) loader_->unloadAndStop();
    loader_ = rt::make<rt::Loader>();
    shell_->addChild(loader_);
    loader_->loadBytes(module_);
    backend_.loop().runDue();
    draw();
  }

  rt::TextField* textArea() {
    auto* board = whiteboard::whiteBoardMain::instance.get();
    return board && board->mainText() ? board->mainText()->textArea() : nullptr;
  }

  void key(int code) {
    rt::Stage::KeyInput k;
    k.keyCode = code;
    backend_.keyDown(k);
    backend_.keyUp(k);
  }
  void type(const std::string& text) { backend_.textInput(text); }
  void focusTextArea() { backend_.stage().setFocus(textArea()); }

  void draw() {
    renderer_.render(backend_.stage(), frame_.get(),
                     rt::Matrix{1920.0 / 800, 0, 0, 1080.0 / 600, 0, 0});
  }

  rt::LogCapture& logs() { return quiet_; }

 private:
  rt::LogCapture quiet_;
  std::filesystem::path folder_;
  std::vector<std::uint8_t> module_;
  rt::HeadlessBackend backend_;
  std::shared_ptr<StandInShell> shell_;
  std::shared_ptr<rt::Loader> loader_;
  rt::StageRenderer renderer_;
  rt::SurfacePtr frame_ = rt::makeImageSurface(1920, 1080);
};

// note:0 a 1.5 MB note, note:1 200,000 short lines, note:2 a record of 66 MB.
std::string noteFor(int kind) {
  switch (kind) {
    case 0:
      return longNote(1500 * 1000);
    case 1:
      return manyLines();
    default:
      return longNote(66 * 1000 * 1000);
  }
}

// Each benchmark on each note of noteFor, in milliseconds of real time.
void onEveryNote(benchmark::internal::Benchmark* b) {
  b->ArgName("note")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Opens the board on the record's rows at every iteration.
void openBoardEachTime(benchmark::State& state, std::vector<shell::RecordRow> rows) {
  Board board(std::move(rows));
  if (!board.ready()) {
    state.SkipWithError("no whiteboard module in the application folder");
    return;
  }
  for (auto _ : state) {
    board.open();
    board.logs().clear();
  }
}

void BM_OpenBoardWithLongNote(benchmark::State& state) {
  openBoardEachTime(state, {{"1", noteFor(static_cast<int>(state.range(0)))}});
}
BENCHMARK(BM_OpenBoardWithLongNote)->Apply(onEveryNote);

// One key press in the middle of the note and the frame after it: a character typed, then
// taken away again, by turns, so the note stays the same length.
void BM_KeyPressInLongNote(benchmark::State& state) {
  Board board(noteFor(static_cast<int>(state.range(0))));
  if (!board.ready()) {
    state.SkipWithError("no whiteboard module in the application folder");
    return;
  }
  board.open();
  rt::TextField* field = board.textArea();
  if (!field) {
    state.SkipWithError("the whiteboard has no text area");
    return;
  }
  board.focusTextArea();
  int middle = static_cast<int>(field->text().size() / 2);
  field->setSelection(middle, middle);
  board.draw();
  const std::size_t size = field->text().size();
  board.type("字");
  if (field->text().size() != size + std::string_view("字").size()) {
    state.SkipWithError("the key press did not reach the text area");
    return;
  }
  board.draw();
  bool typed = true;
  for (auto _ : state) {
    if (typed) {
      board.key(rt::keys::kBackspace);
    } else {
      board.type("字");
    }
    typed = !typed;
    board.draw();
    board.logs().clear();
  }
}
BENCHMARK(BM_KeyPressInLongNote)->Apply(onEveryNote);

// Opening the board on a record of as many tabs as it holds (tabs:0), or on a damaged one whose
// only tab name is 10 MB long (tabs:1), and drawing its first frame.
void BM_OpenBoardWithManyTabsOrAHugeName(benchmark::State& state) {
  openBoardEachTime(state,
                    state.range(0) == 0
                        ? std::vector<shell::RecordRow>(shell::kMostRecordEntries, {"t", "n"})
                        : std::vector<shell::RecordRow>{{std::string(10'000'000, 'n'), "n"}});
}
BENCHMARK(BM_OpenBoardWithManyTabsOrAHugeName)
    ->ArgName("tabs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
