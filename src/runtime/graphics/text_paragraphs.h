#pragma once
// A text cut into the pieces that are laid out one at a time: its paragraphs, which end at a
// line feed, a carriage return, CR LF or U+2029 (the breaks Pango starts a new paragraph at),
// and which may be cut again between characters when longer than a chunk, so that no edit
// lays out more than one chunk's worth of text.
#include <cstdint>
#include <string_view>
#include <vector>

namespace lectern::rt {

struct ParagraphSpan {
  int start = 0;                // first byte, in the whole text
  int length = 0;               // bytes of text, the break excluded
  std::uint8_t breakBytes = 0;  // the break after it: 0 (a chunk cut, or the text's end), 1-3
  int end() const { return start + length + breakBytes; }
};

// Chunks of a long paragraph hold at most this many bytes, and at least half as many.
inline constexpr int kParagraphChunkBytes = 8192;

// Appends the pieces of text[from, to) (which starts a paragraph or a chunk) to `out`. A text
// that ends with a break ends with an empty paragraph, as it shows an empty last line.
// Without `multiline` the whole range is one piece; with `chunkBytes` 0 no paragraph is cut.
void splitParagraphs(std::string_view text, int from, int to, bool multiline,
                     std::vector<ParagraphSpan>& out, int chunkBytes = kParagraphChunkBytes);

}  // namespace lectern::rt
