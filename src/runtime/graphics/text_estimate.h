#pragma once
// Line counts, heights and widths of paragraphs that have not been laid out. A long text is
// laid out only where it is shown or edited; its other paragraphs are measured from the
// advance of each character on its own (shaped once per style, a whole batch of new characters
// in one layout) and wrapped greedily at the usual break opportunities: after spaces and
// around ideographs, not before closing punctuation nor after opening punctuation. The result
// is close to Pango's, not equal to it: kerning, ligatures and the finer line-breaking rules
// are left out. Units are Pango's (1/1024 pixel).
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/graphics/text_layout.h"

namespace lectern::rt {

struct ParagraphEstimate {
  int lines = 1;
  int lineHeight = 0;  // of each line, the spacing between lines excluded
  int width = 0;       // of the widest line
};

class TextEstimator {
 public:
  explicit TextEstimator(const TextStyle& style);

  // The estimator shared by every text of one font, size and weight.
  static std::shared_ptr<TextEstimator> forStyle(const TextStyle& style);

  // Shapes the characters of `utf8` (valid UTF-8) that have not been seen yet.
  void learn(std::string_view utf8);
  // `wrapWidth` below 0: no wrapping. Characters not learnt count as empty.
  ParagraphEstimate estimate(std::string_view utf8, int wrapWidth) const;

 private:
  struct Glyph {
    int advance = 0;
    int height = 0;  // of the font it is shown in
    std::uint8_t flags = 0;
  };
  const Glyph* find(char32_t c) const;
  Glyph& slot(char32_t c);

  TextStyle style_;
  int emptyHeight_ = 0;
  std::vector<Glyph> basic_;  // the Basic Multilingual Plane, by code point
  std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace lectern::rt
