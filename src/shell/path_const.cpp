#include "shell/path_const.h"

namespace lectern::shell {

std::string BuildConstants::volumeDigit() const {
  if (xmlName.empty()) return {};
  // Step back over UTF-8 continuation bytes so a non-ASCII last character stays whole.
  size_t start = xmlName.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(xmlName[start]) & 0xC0) == 0x80) --start;
  return xmlName.substr(start);
}

}  // namespace lectern::shell
