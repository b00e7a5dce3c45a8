#pragma once
// The whiteboard page: a notepad of tabs. At start-up it reads the teaching record back into
// tabs; its buttons add a tab (`add_btn`), move the strip (`left_btn`, `right_btn`), print the
// selected note (`print_btn`, through the hidden print surface `printTxt`) and close the board
// (`close_wb`: every tab's name and note go to the shell's saveXml, then the page "close_wb").
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/module/module_clip.h"
#include "shell/teaching_record.h"
#include "whiteboard/class_wide.h"

namespace lectern::whiteboard {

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

  // The clock that stamps the copy of an unreadable record (tests fix it).
  static void setClockForTests(std::function<std::time_t()> clock);

 private:
  void _init();
  void loadXml(const std::vector<shell::RecordRow>& entries);
  void _clk(rt::Event& e);
  void print();
  void close();
  void keepUnreadableRecordAside();

  bool started_ = false;
  // A record that existed but could not be read, until a copy of it is kept.
  std::optional<std::filesystem::path> unreadableRecord_;
};

}  // namespace lectern::whiteboard
