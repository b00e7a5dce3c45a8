#pragma once
// What an SVG document will cost to draw, read from its markup before librsvg draws it. Every
// element drawn through a filter or a mask costs whole-picture layers, however small the
// element is, so the number of such passes (a filter's steps, each mask, multiplied out
// through <use> and patterns) is what makes a few hundred bytes take a minute. Pictures it
// embeds as data are measured from their headers.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lectern::rt {

struct SvgCost {
  // Non-empty when the document's cost cannot be told from its markup (entities that hide
  // markup, includes, references outside the document, nesting past any art, filters inside
  // markers, embedded pictures of an unknown kind): such a picture is refused.
  std::string unknown;
  // Weighted filter steps and masks drawn, over every element that draws them.
  double passes = 0;
  // The drawing work, multiplied out through references like the passes: elements drawn, the
  // characters of their texts (each a glyph laid out and drawn) and the points of their paths.
  double elements = 0;
  double glyphs = 0;
  double pathPoints = 0;
  // The largest reach and work of single filter steps.
  double largestBlur = 0;        // stdDeviation
  double largestMorphology = 0;  // radius
  int mostOctaves = 0;           // feTurbulence
  int largestKernel = 0;         // feConvolveMatrix cells
  // The sizes of the raster pictures it embeds as data (each once, however often drawn).
  struct Size {
    std::uint32_t width = 0, height = 0;
  };
  std::vector<Size> embedded;
};

SvgCost measureSvg(std::span<const std::uint8_t> bytes);

// The pixel size a PNG, JPEG or GIF header declares; false for other bytes.
bool rasterHeaderSize(std::span<const std::uint8_t> bytes, std::uint32_t& width,
                      std::uint32_t& height);

}  // namespace lectern::rt
