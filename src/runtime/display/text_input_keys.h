#pragma once
// The key codes that editable text acts on. Key events carry the window system's key symbol;
// these are SDL's values for the keys, so the window backend can pass its symbols through.
#include <cstdint>

namespace lectern::rt::keys {

inline constexpr int kBackspace = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kDelete = 0x7F;
inline constexpr int kLetterV = 'v';

// Keys without a character: the scan code with bit 30 set.
constexpr int fromScanCode(int scanCode) {
  return scanCode | (1 << 30);
}
inline constexpr int kHome = fromScanCode(74);
inline constexpr int kPageUp = fromScanCode(75);
inline constexpr int kEnd = fromScanCode(77);
inline constexpr int kPageDown = fromScanCode(78);
inline constexpr int kRight = fromScanCode(79);
inline constexpr int kLeft = fromScanCode(80);
inline constexpr int kDown = fromScanCode(81);
inline constexpr int kUp = fromScanCode(82);
inline constexpr int kKeypadEnter = fromScanCode(88);

}  // namespace lectern::rt::keys
