/*
 * One substring search decides; the position found is ignored, and no match means Movie.
 */
#include "content/photo_rule.h"

namespace lectern::content {

PhotoFolder photoFolderFor(std::string_view loadItem, std::string_view moduleExtension) {
  return loadItem.find(moduleExtension) != std::string_view::npos ? PhotoFolder::Swf
                                                                  : PhotoFolder::Movie;
}

}  // namespace lectern::content
