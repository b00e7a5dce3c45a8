/*
 * Cuts at the first two underscores and copies the pieces: "a_b_c" gives "a" and "b", "_b" an
 * empty first name.
 */
#include "content/two_file_rule.h"

namespace lectern::content {

TwoFileNames splitTwoFiles(std::string_view loadItem) {
  const std::size_t cut = loadItem.find('_');
  if (cut == std::string_view::npos) return {std::string(loadItem), std::nullopt};
  std::string_view rest = loadItem.substr(cut + 1);
  const std::size_t end = rest.find('_');
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  return {std::string(loadItem.substr(0, cut)), std::string(rest)};
}

}  // namespace lectern::content
