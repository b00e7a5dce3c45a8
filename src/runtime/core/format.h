#pragma once
// Value formatting and text helpers used by every log line and by code that handles names.
// Numbers print the way the book's lines expect: shortest round-trip digits, no trailing ".0",
// "NaN", "Infinity", exponents only for very large or very small magnitudes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::rt {

// 2 -> "2", 0.1 + 0.2 -> "0.30000000000000004", 1e21 -> "1e+21", 1e-7 -> "1e-7", NaN -> "NaN".
std::string formatNumber(double value);
std::string formatInt(std::int64_t value);
// "true" / "false".
std::string formatBool(bool value);
// Fixed decimals, halves away from zero on the exact value: (1.5, 3) -> "1.500",
// (2.5, 0) -> "3". Magnitudes from 1e21 up print as formatNumber does; digits is taken in 0..100.
std::string formatFixed(double value, int digits);

// Truncates toward zero and wraps into 32 bits as the book's integer conversion does;
// NaN and the infinities give 0. Never undefined behaviour.
std::int32_t toInt(double value);
// The same wrapped into an unsigned 32-bit value (colours, counters).
std::uint32_t toUint(double value);
// Text to number: surrounding blanks ignored, "" -> 0, anything that is not a whole decimal or
// hexadecimal ("0x1F") number -> NaN.
double parseNumber(std::string_view text);

// Text by character (UTF-8 code points; a byte that starts no valid sequence counts as one).
std::size_t charCount(std::string_view text);
// The character at `index`, or "" when out of range.
std::string charAt(std::string_view text, long index);
// Characters [begin, end); negative positions count from the end; end defaults to the end.
std::string sliceChars(std::string_view text, long begin, long end = 0x7fffffff);
// `length` characters from `start` (negative start counts from the end).
std::string substrChars(std::string_view text, long start, long length = 0x7fffffff);
// Characters between two positions, either order; negative positions count as 0.
std::string substringChars(std::string_view text, long a, long b = 0x7fffffff);
// Splits at every occurrence of `separator`; an empty separator splits into characters.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);
// Character index of the first `needle` at or after character `from`, or -1.
long indexOfText(std::string_view text, std::string_view needle, long from = 0);
bool startsWith(std::string_view text, std::string_view prefix);

}  // namespace lectern::rt
