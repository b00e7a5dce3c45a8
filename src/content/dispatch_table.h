#pragma once
// The dispatch table as data: which activity kind (the text of `attributeTxt`) builds which
// controller class, what is logged first and how the load item becomes the start call's
// argument. Kinds match exactly and case-sensitively; a form knows a prefix of the rows.
#include <span>
#include <string_view>

#include "content/dispatch_form.h"

namespace lectern::content {

// How the start call's argument comes from the load item.
enum class StartRule {
  None,          // init()
  TwoFileSwf,    // init(first, second?) by the two-file rule, files under swf/
  TwoFileMovie,  // the same under video/
  GameFile,      // init(file) under game/; logs "path:" + the file's URL form before building
  PhotoFile,     // init(file) under swf/ or video/ by the photo rule, resolved before building
  LoadItemText,  // init(text): the load item as typed
};

struct DispatchRow {
  int number;                        // 1 to 35
  std::string_view kind;             // the activity kind
  std::string_view controllerClass;  // the class built, as the registry names it
  std::string_view logLine;          // written before anything else; empty for none
  StartRule start;
};

std::span<const DispatchRow> dispatchTable();

// The row of `kind` among the rows the form knows, or null.
const DispatchRow* findDispatchRow(std::string_view kind, DispatchForm form);

}  // namespace lectern::content
