#pragma once
// The pause list: the controller classes whose sounds and media the content page pauses on a
// focus loss and resumes on the focus return that follows. It is a list of classes, tested by
// the class the page built, never by which operations a controller happens to offer.
#include <span>
#include <string_view>

namespace lectern::content {

std::span<const std::string_view> pauseList();
bool onPauseList(std::string_view controllerClass);

}  // namespace lectern::content
