/*
 * Maps the option text to a dispatch form, and a form to its row count.
 */
#include "content/dispatch_form.h"

namespace lectern::content {

std::optional<DispatchForm> parseDispatchForm(std::string_view option) {
  if (option.empty() || option == "3") return DispatchForm::Third;
  if (option == "1") return DispatchForm::First;
  if (option == "2") return DispatchForm::Second;
  // Unknown text gives nothing, leaving the fallback to the caller.
  return std::nullopt;
}

int rowsKnown(DispatchForm form) {
  switch (form) {
    case DispatchForm::First:
      return 32;
    case DispatchForm::Second:
      return 33;
    case DispatchForm::Third:
      return 35;
  }
  // Reached just by a value outside the enumerators.
  return 0;
}

}  // namespace lectern::content
