#pragma once
// Text as XML 1.0 can carry it in UTF-8. Every part that is not well-formed UTF-8 becomes
// U+FFFD (one for each maximal ill-formed part, as Unicode recommends), and the characters that
// XML excludes (C0 controls other than tab, line feed and carriage return; U+FFFE and U+FFFF)
// are dropped. Well-formed text that XML can carry comes back unchanged.
#include <string>
#include <string_view>

namespace lectern::rt {

// `changed`, when given, tells whether anything was replaced or dropped.
std::string xmlCarriableText(std::string_view text, bool* changed = nullptr);

}  // namespace lectern::rt
