#pragma once
// What one module may cost once read, decoded and drawn, in one place. A few hundred bytes of
// PNG, SVG or OGG can declare gigabytes of pixels, filter passes or samples; a module that
// passes these limits is refused whole (its load fails with the reason) and the page on show
// stays.
//
// The numbers are meant for a book shown on a 1920 x 1080 screen: a full-screen picture is 2 M
// pixels and a song a few minutes. A module loads while the one on show stays, so two modules'
// worth are in memory at once.
#include <cstdint>

namespace lectern::rt {

struct CostLimits {
  // The whole-file read before a load: a module's entries may inflate to 256 MB in all (the
  // archive's cap), so a larger file is no module; it is refused before it is read.
  std::uint64_t moduleFileBytes = std::uint64_t{256} << 20;

  // Decoded pixels, 4 bytes each. A picture: 8192 a side and 32 M pixels (128 MB; an 8192 x
  // 4096 panorama). A module's pictures in all: 64 M pixels (256 MB, 32 full screens). An
  // SVG's document is held to the side (it is drawn at the size it is shown); the pictures it
  // embeds count as pictures.
  std::uint32_t pictureSide = 8192;
  std::uint64_t picturePixels = std::uint64_t{32} << 20;
  std::uint64_t modulePixels = std::uint64_t{64} << 20;

  // SVG filters and masks. Each filtered or masked element costs whole-picture layers when it
  // is drawn, whatever its own size: a pass. A picture may make 64 passes (weighted by how
  // hard its filter steps are); a blur or morphology reach, a turbulence's octaves and a
  // convolution's kernel are held to what art uses.
  double svgPasses = 64;
  double svgBlur = 500;       // stdDeviation, in the picture's units
  double svgMorphology = 32;  // radius, in the picture's units
  int svgOctaves = 10;
  int svgKernelCells = 225;  // 15 x 15
  // When drawn: a picture that makes passes is drawn through a raster of at most 4 M pixels
  // (2 full screens) and at most 16 M pixels for all its passes together (about a second of
  // work at worst), finer only as far as that allows.
  std::uint64_t svgLayerPixels = std::uint64_t{4} << 20;
  std::uint64_t svgPassPixels = std::uint64_t{16} << 20;
  // SVG drawing work, multiplied out through references: art draws a few thousand elements,
  // a text or two and paths of some thousand points; a tenth of a second's drawing each.
  // The markup, inflated when it is compressed, is held to 16 MB.
  double svgElements = 20000;
  double svgGlyphs = 20000;
  double svgPathPoints = 200000;
  std::uint64_t svgMarkupBytes = std::uint64_t{16} << 20;

  // Decoded sound: stereo float at 44.1 kHz, 21 MB a minute. A sound: 10 minutes (a long
  // song or a listening piece). A module's sounds in all: 15 minutes (318 MB); every sample
  // decoded counts, also those of a sound refused for its length.
  double soundSeconds = 600;
  double moduleSoundSeconds = 900;
  // A sound's own rate: at most 384 kHz, the highest that recordings use. Converting from a
  // rate far past it builds a filter of gigabytes before one sample comes out.
  int soundSampleRate = 384000;

  // Video is decoded as it plays (a few pictures and two seconds of sound ahead), so its length
  // costs no memory; what its headers declare still sets the work, and is weighed before any
  // of it. Pictures: 4096 a side and 4096 x 2160 pixels (4K), at most 120 a second. A clip: 3
  // hours. Its sound may start at most 10 minutes after its pictures (the silence before it
  // is made as it plays).
  std::uint32_t videoSide = 4096;
  std::uint64_t videoPixels = std::uint64_t{4096} * 2160;
  double videoFrameRate = 120;
  double videoSeconds = 3 * 3600;
  double videoSoundDelay = 600;
};

// The limits in force (the defaults above unless a test narrowed them).
const CostLimits& costLimits();

// While alive, costLimits() gives `limits` (tests make the costly cases small).
class ScopedCostLimits {
 public:
  explicit ScopedCostLimits(const CostLimits& limits);
  ~ScopedCostLimits();
  ScopedCostLimits(const ScopedCostLimits&) = delete;
  ScopedCostLimits& operator=(const ScopedCostLimits&) = delete;

 private:
  CostLimits previous_;
};

}  // namespace lectern::rt
