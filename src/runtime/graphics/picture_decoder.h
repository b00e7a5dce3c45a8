#pragma once
// Turns the bytes of a picture file into a picture, once per module: the module loader hands
// every picture of a module file through here and shares the result.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/graphics/cairo_picture.h"

namespace lectern::rt {

enum class PictureKind { Png, Svg };

// The kind named by a file name's extension (".png", ".svg", any case); nothing for others.
std::optional<PictureKind> pictureKindOf(std::string_view fileName);

// Null, with the reason in *error, when the bytes are not a picture of that kind.
std::shared_ptr<const CairoPicture> decodePicture(std::span<const std::uint8_t> bytes,
                                                  PictureKind kind, std::string* error = nullptr);

}  // namespace lectern::rt
