#pragma once
// What modules call of the shell, by operation name. The shell's document class implements it;
// a page reaches it as the parent of the module holder that loaded the page, and only then.
#include <string>
#include <string_view>
#include <vector>

#include "shell/record_file.h"
#include "shell/teaching_record.h"

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::shell {

class ShellApi {
 public:
  virtual ~ShellApi() = default;
  virtual void changePage(std::string_view name) = 0;
  // The name is spelled so by the pages that call it.
  virtual void changePageWtihFunc(std::string_view name, int kind) = 0;
  virtual void exitALL() = 0;
  virtual void openPDF() = 0;
  // Escapes the rows in place and replaces the teaching record (or writes a spare of it);
  // false when the rows could be written nowhere.
  virtual bool saveXml(std::vector<RecordRow>& rows) = 0;
  // Where the teaching record lies (the documents folder's file and its spares), and a writer
  // of it that any thread may call, for an exit that the loop cannot answer.
  virtual RecordPlaces recordPlaces() const = 0;
  virtual RecordWriter recordWriter() const = 0;
  virtual double nowVolume() const = 0;
  virtual void setNowVolume(double volume) = 0;
  virtual const std::string& xmlName() const = 0;
  virtual const std::string& os() const = 0;
  virtual const std::string& folderPath() const = 0;
};

// The shell of a page: the parent of the page's module holder, when the page was loaded by
// one into the shell; null for a module shown alone.
ShellApi* shellOf(const rt::DisplayObject& page);

}  // namespace lectern::shell
