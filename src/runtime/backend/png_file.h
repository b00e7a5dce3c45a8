#pragma once
// PNG pictures of rendered frames (screenshots).
#include <cairo.h>

#include <string>

namespace lectern::rt {

// Writes an ARGB32 or RGB24 image surface as a PNG file (premultiplied pixels are written
// straight). False, with the reason in `error`, when the file cannot be written.
bool writePng(cairo_surface_t* image, const std::string& path, std::string& error);

}  // namespace lectern::rt
