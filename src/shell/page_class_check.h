#pragma once
// Only a page module is installed as a page: its root must be a Page (any form, any subclass),
// or, on the whiteboard's own page, the whiteboard. The shell's class, a game's or any other
// made to stand in for a page would take the page's place without the page's way back.
#include <optional>
#include <string>
#include <string_view>

namespace lectern::rt {
class Module;
}

namespace lectern::shell {

// The reason a loaded module may not be shown as the page `pageName`, or nothing.
std::optional<std::string> pageClassRefusal(const rt::Module& module, std::string_view pageName);

}  // namespace lectern::shell
