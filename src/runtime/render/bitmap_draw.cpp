/*
 * An object tree is painted once, straight into an image surface, through a painter made for that
 * call. The bitmap entry point adds a size check and the change notice around the surface one,
 * which does the clipping, painting and blending.
 */
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/picture_cache.h"
#include "runtime/render/renderer.h"
#include "runtime/render/tree_painter.h"

namespace lectern::rt {

void drawIntoBitmap(BitmapData& target, const DisplayObject& source,
                    const BitmapDrawOptions& options) {
  if (target.width() <= 0 || target.height() <= 0) return;
  drawIntoSurface(target.surface(), source, options);
  target.changed();
}

void drawIntoSurface(cairo_surface_t* target, const DisplayObject& source,
                     const BitmapDrawOptions& options) {
  const PixelRect whole{0, 0, cairo_image_surface_get_width(target),
                        cairo_image_surface_get_height(target)};
  if (whole.empty()) return;
  ContextPtr cr = makeContext(target);
  if (options.clip) {
    // Cut to the surface first; a clip wholly outside it ends the call before a painter is made.
    const PixelRect c = options.clip->intersect(whole);
    if (c.empty()) return;
    cairo_rectangle(cr.get(), c.x, c.y, c.width, c.height);
    cairo_clip(cr.get());
  }
  // A cache of its own: pictures drawn into bitmaps are one-offs, not frames.
  PictureCache pictures(std::size_t{16} << 20);
  TreePainter painter(pictures);
  painter.setFilterScale(deviceScale(options.matrix));
  painter.setCullStrokes(options.cullStrokes);
  const bool difference = options.blend == BlendMode::Difference;
  // Difference needs the finished picture: the tree is gathered in a group and then combined with
  // the target once, so overlapping children don't difference against each other. A channel of 200
  // over 50, both opaque, gives 150.
  if (difference) cairo_push_group(cr.get());
  painter.drawAsRoot(cr.get(), source, options.matrix, options.color);
  if (difference) {
    cairo_pop_group_to_source(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_DIFFERENCE);
    cairo_paint(cr.get());
  }
  cr.reset();
  cairo_surface_flush(target);
}

}  // namespace lectern::rt
