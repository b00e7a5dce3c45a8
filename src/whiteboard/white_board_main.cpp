#include "whiteboard/white_board_main.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/print_job.h"
#include "whiteboard/board_record.h"
#include "whiteboard/board_shell.h"
#include "whiteboard/main_text_class.h"
#include "whiteboard/note_printing.h"
#include "whiteboard/record_store.h"
#include "whiteboard/scroll_class.h"
#include "whiteboard/tap_container_class.h"

namespace lectern::whiteboard {
namespace {

std::function<std::time_t()>& clock() {
  static std::function<std::time_t()> c;
  return c;
}

std::time_t now() {
  return clock() ? clock()() : std::time(nullptr);
}

}  // namespace

ClassWide<whiteBoardMain> whiteBoardMain::instance;

LECTERN_MODULE_CLASS("book", "whiteBoardMain", whiteBoardMain);
LECTERN_MODULE_CLASS("book", "tapClass", tapClass);
LECTERN_MODULE_CLASS("book", "tapContainerClass", tapContainerClass);
LECTERN_MODULE_CLASS("book", "mainTextClass", mainTextClass);
LECTERN_MODULE_CLASS("book", "scrollClass", scrollClass);

void whiteBoardMain::setClockForTests(std::function<std::time_t()> c) {
  clock() = std::move(c);
}

whiteBoardMain::whiteBoardMain(const rt::ClassArgs& args) : ModuleClip(args) {
  instance.set(this);
  if (stage()) {
    _init();
  } else {
    on(rt::Event::kAddedToStage, this, &whiteBoardMain::_init);
  }
}

tapContainerClass* whiteBoardMain::tapContainer() const {
  return dynamic_cast<tapContainerClass*>(childByName("tapContainer").get());
}

mainTextClass* whiteBoardMain::mainText() const {
  return dynamic_cast<mainTextClass*>(childByName("mainText").get());
}

scrollClass* whiteBoardMain::scrollBar() const {
  return dynamic_cast<scrollClass*>(childByName("sb_bar").get());
}

void whiteBoardMain::_init() {
  if (started_) return;
  started_ = true;
  off(rt::Event::kAddedToStage, this, &whiteBoardMain::_init);
  std::unique_ptr<BoardShell> shell = boardShellOf(*this);
  std::string xmlName = shell ? shell->xmlName() : std::string();
  rt::log("xmlName:" + xmlName);
  shell::RecordPlaces places = shell ? shell->recordPlaces() : shell::RecordPlaces{};
  rt::log(shell && rt::fileExists(places.file) ? "true" : "false");
  // Before anything is read, so that the board works whatever the record holds.
  on(rt::Event::kClick, this, &whiteBoardMain::_clk);
  if (!shell) return;  // no book code, no record
  RecordOpening opening = openRecord(places);
  if (opening.source) loadXml(opening.rows);

  record_ = std::make_shared<BoardRecord>(
      shell->recordWriter(), std::move(opening.keepAside), [] { return now(); },
      std::move(opening.seen));
  updateRecord(false);
  // Every change of a name or a note reaches the board as one of these.
  on(rt::Event::kChange, this, &whiteBoardMain::onChange);
  on(rt::Event::kFocusOut, this, "record", [this](rt::Event&) { updateRecord(false); });
  on(rt::Event::kMouseDown, this, "record", [this](rt::Event&) { updateRecord(false); });
  if (auto* app = rt::ApplicationExit::current()) {
    exitSave_ = app->addExitSave([this, record = record_](bool onLoopThread) {
      if (onLoopThread) {
        saveOnExit();  // the board is there: it runs on the loop
      } else {
        rt::log("whiteboard: saving the notes as last seen before the program ends");
        record->save();
      }
    });
  }
}

void whiteBoardMain::loadXml(const std::vector<shell::RecordRow>& entries) {
  tapContainerClass* strip = tapContainer();
  if (!strip || entries.empty()) return;
  // As if each later entry were added as a tab (named, selected, brought into view) and then
  // given its name and note; the tabs are selected and laid out once, at the end, so that a
  // record of many tabs costs each tab once.
  std::vector<tapClass*> made{strip->tabAt(0)};
  for (std::size_t i = 1; i < entries.size(); ++i) {
    std::shared_ptr<tapClass> tab = strip->newTab();
    if (!tab) break;
    strip->appendTab(tab);
    made.push_back(tab.get());
  }
  if (made.size() > 1) {
    made.back()->selected(true);  // with its note still empty, as a tab just added
    const int count = static_cast<int>(made.size());
    strip->setIndex(count > tapContainerClass::kSlots ? count - tapContainerClass::kSlots : 0);
    strip->resortChild();
  }
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i]) made[i]->setContent(entries[i].name, entries[i].text);
  if (mainTextClass* text = mainText()) {
    text->setContent(made.back() ? made.back()->textContent : entries.back().text);
    text->fitScrollBar();  // a long note shows its bar from the start, not from its first edit
  }
}

void whiteBoardMain::_clk(rt::Event& e) {
  rt::DisplayObject* clicked = e.target();
  if (!clicked) return;
  const std::string& name = clicked->name();
  tapContainerClass* strip = tapContainer();
  if (name == "add_btn") {
    rt::log("add");
    if (strip && strip->tabCount() >= static_cast<int>(shell::kMostRecordEntries)) {
      // A record of more tabs would not read back.
      rt::log("whiteboard: the board holds at most " + std::to_string(shell::kMostRecordEntries) +
              " tabs; no tab was added");
      return;
    }
    if (mainTextClass* text = mainText()) text->setNowLines(2);
    if (strip) strip->addTab(strip->newTab());
    updateRecord(false);
  } else if (name == "left_btn") {
    rt::log("left");
    if (strip && strip->index() < strip->tabCount() - 1) {
      strip->setIndex(strip->index() + 1);
      strip->resortChild();
    }
  } else if (name == "right_btn") {
    rt::log("right");
    if (strip && strip->index() > 0) {
      strip->setIndex(strip->index() - 1);
      strip->resortChild();
    }
  } else if (name == "print_btn") {
    print();
  } else if (name == "close_wb") {
    close();
  }
}

void whiteBoardMain::print() {
  auto surface = childAs<rt::TextField>("printTxt");
  mainTextClass* text = mainText();
  if (!surface || !text || !text->textArea()) return;
  int place = indexOf(surface.get());
  auto page = rt::make<rt::Container>();
  surface->setText(text->textArea()->text());
  surface->setVisible(true);
  page->addChild(surface);

  rt::PrintJob job;
  if (job.start()) {
    auto sent = addNotePages(job, *surface);
    if (sent) sent = job.send();
    if (!sent) rt::log("Error : print failed: " + sent.error().message);
    surface->setVisible(false);
    addChild(surface);  // in front of the board's other controls
  } else {
    surface->setVisible(false);
    addChildAt(surface, place);
  }
}

std::vector<shell::RecordRow> whiteBoardMain::rows() const {
  std::vector<shell::RecordRow> out;
  if (tapContainerClass* strip = tapContainer())
    for (tapClass* tab : strip->tabs()) out.push_back({tab->label(), tab->textContent});
  return out;
}

void whiteBoardMain::finishRenames() {
  // A rename still being typed keeps its name.
  if (tapContainerClass* strip = tapContainer())
    for (tapClass* tab : strip->tabs()) tab->finishRename();
}

void whiteBoardMain::close() {
  finishRenames();
  std::unique_ptr<BoardShell> shell = boardShellOf(*this);
  if (!shell) return;
  std::vector<shell::RecordRow> list = rows();
  if (record_) record_->keepAside();
  if (!shell->saveXml(list)) {
    // Leaving would drop the notes; the board and its exit save stay, and the next close (or
    // the program's exit) tries again.
    rt::log("whiteboard: the notes could not be saved; the whiteboard stays open with them");
    return;
  }
  exitSave_.reset();  // saved here, and the board leaves
  shell->changePage("close_wb");
}

void whiteBoardMain::saveOnExit() {
  finishRenames();
  recordTabs_.clear();  // the board is there: take all of it afresh
  updateRecord(false);
  rt::log("whiteboard: saving the notes before the program ends");
  if (record_) record_->save();
}

void whiteBoardMain::onChange(rt::Event& e) {
  mainTextClass* text = mainText();
  updateRecord(text && e.target() == text->textArea());
}

void whiteBoardMain::updateRecord(bool noteEdited) {
  tapContainerClass* strip = tapContainer();
  if (!record_ || !strip) return;
  const std::vector<tapClass*> tabs = strip->tabs();
  bool sameTabs = tabs.size() == recordTabs_.size();
  for (std::size_t i = 0; sameTabs && i < tabs.size(); ++i)
    sameTabs = recordTabs_[i].lock().get() == tabs[i];
  std::vector<std::string> names;
  for (tapClass* tab : tabs) names.push_back(tab->pendingName());
  if (!sameTabs) {
    std::vector<shell::RecordRow> all;
    recordTabs_.clear();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      all.push_back({names[i], tabs[i]->textContent});
      recordTabs_.push_back(tabs[i]->self());
    }
    record_->setRows(std::move(all));
    recordNames_ = std::move(names);
    return;
  }
  if (names != recordNames_) {
    record_->setNames(names);
    recordNames_ = std::move(names);
  }
  // Only the selected note takes edits: one note is copied, however long the others are.
  tapClass* selected = tapClass::nowTap.get();
  auto at = std::find(tabs.begin(), tabs.end(), selected);
  if (noteEdited && at != tabs.end())
    record_->setNote(static_cast<std::size_t>(at - tabs.begin()), selected->textContent);
}

}  // namespace lectern::whiteboard
