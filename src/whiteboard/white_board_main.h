#pragma once
// The whiteboard page: a notepad of tabs. At start-up it reads the teaching record back into
// tabs; its buttons add a tab (`add_btn`), move the strip (`left_btn`, `right_btn`), print the
// selected note (`print_btn`, through the hidden print surface `printTxt`) and close the board
// (`close_wb`: every tab's name and note go to the shell's saveXml, then the page "close_wb";
// when the notes could be saved nowhere, not even to a spare, the board stays open with them).
// An exit of the program while the board is open (a stop signal, the window closed) saves the
// notes first, from a copy kept up to date after every change when the loop cannot run.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/module/module_clip.h"
#include "runtime/platform/application_exit.h"
#include "shell/teaching_record.h"
#include "whiteboard/class_wide.h"

namespace lectern::whiteboard {

class BoardRecord;
class mainTextClass;
class scrollClass;
class tapContainerClass;

class whiteBoardMain : public rt::ModuleClip {
 public:
  explicit whiteBoardMain(const rt::ClassArgs& args);

  static ClassWide<whiteBoardMain> instance;

  tapContainerClass* tapContainer() const;
  mainTextClass* mainText() const;
  scrollClass* scrollBar() const;

  // The rows that a close hands to the shell: one per tab, in strip order.
  std::vector<shell::RecordRow> rows() const;

  // The clock that stamps the copies kept aside (tests fix it).
  static void setClockForTests(std::function<std::time_t()> clock);

 private:
  void _init();
  void loadXml(const std::vector<shell::RecordRow>& entries);
  void _clk(rt::Event& e);
  void print();
  void close();
  void finishRenames();
  void saveOnExit();
  // Brings the record's copy of the notes up to date; `noteEdited`: only the selected note may
  // have changed.
  void updateRecord(bool noteEdited);
  void onChange(rt::Event& e);

  bool started_ = false;
  std::shared_ptr<BoardRecord> record_;
  rt::ApplicationExit::SaveHandle exitSave_;
  // The tabs and names that record_ holds, to tell what changed.
  std::vector<std::weak_ptr<rt::DisplayObject>> recordTabs_;
  std::vector<std::string> recordNames_;
};

}  // namespace lectern::whiteboard
