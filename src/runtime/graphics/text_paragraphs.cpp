#include "runtime/graphics/text_paragraphs.h"

namespace lectern::rt {
namespace {

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the paragraph break at `i`, or 0.
int breakAt(std::string_view text, std::size_t i) {
  char c = text[i];
  if (c == '\n') return 1;
  if (c == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
      static_cast<unsigned char>(text[i + 1]) == 0x80 &&
      static_cast<unsigned char>(text[i + 2]) == 0xA9)
    return 3;  // U+2029 PARAGRAPH SEPARATOR
  return 0;
}

// Where a chunk of text[start, end) that may be at most `limit` long ends: after the last space
// in its second half, or else on a character boundary.
int chunkEnd(std::string_view text, int start, int limit) {
  int cut = start + limit;
  for (int i = cut - 1; i >= start + limit / 2; --i)
    if (text[static_cast<std::size_t>(i)] == ' ') return i + 1;
  while (cut > start + 1 && isContinuation(text[static_cast<std::size_t>(cut)])) --cut;
  return cut;
}

void addPiece(std::string_view text, int start, int length, int breakBytes, int chunkBytes,
              std::vector<ParagraphSpan>& out) {
  while (chunkBytes > 0 && length > chunkBytes) {
    int end = chunkEnd(text, start, chunkBytes);
    out.push_back({start, end - start, 0});
    length -= end - start;
    start = end;
  }
  out.push_back({start, length, static_cast<std::uint8_t>(breakBytes)});
}

}  // namespace

void splitParagraphs(std::string_view text, int from, int to, bool multiline,
                     std::vector<ParagraphSpan>& out, int chunkBytes) {
  if (!multiline) {
    out.push_back({from, to - from, 0});
    return;
  }
  int start = from;
  for (std::size_t i = static_cast<std::size_t>(from); i < static_cast<std::size_t>(to);) {
    char c = text[i];
    if (c != '\n' && c != '\r' && static_cast<unsigned char>(c) != 0xE2) {
      ++i;
      continue;
    }
    int bytes = breakAt(text, i);
    if (bytes == 0) {
      ++i;
      continue;
    }
    addPiece(text, start, static_cast<int>(i) - start, bytes, chunkBytes, out);
    i += static_cast<std::size_t>(bytes);
    start = static_cast<int>(i);
  }
  // The last piece: what follows the last break, or an empty last line after a final break
  // of the whole text.
  if (start < to || static_cast<std::size_t>(to) == text.size())
    addPiece(text, start, to - start, 0, chunkBytes, out);
}

}  // namespace lectern::rt
