/*
 * Chooses a decoder from the file extension and hands it the bytes; the decoder's result, null
 * included, goes back to the caller unchanged.
 */
#include "runtime/graphics/picture_decoder.h"

#include <algorithm>
#include <cctype>

#include "runtime/graphics/raster_picture.h"
#include "runtime/graphics/svg_picture.h"

namespace lectern::rt {

std::optional<PictureKind> pictureKindOf(std::string_view fileName) {
  auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // Only what follows the last dot counts: "a.b.PNG" gives "png" once folded, and "a." gives an
  // empty extension that matches no kind.
  std::string ext(fileName.substr(dot + 1));
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return PictureKind::Png;
  if (ext == "svg") return PictureKind::Svg;
  return std::nullopt;
}

std::shared_ptr<const CairoPicture> decodePicture(std::span<const std::uint8_t> bytes,
                                                  PictureKind kind, std::string* error) {
  switch (kind) {
    case PictureKind::Png:
      return RasterPicture::fromPng(bytes, error);
    case PictureKind::Svg:
      return SvgPicture::fromBytes(bytes, error);
  }
  return nullptr;
}

}  // namespace lectern::rt
