#include "runtime/render/tree_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/color.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/media/video_view.h"
#include "runtime/render/device_bounds.h"
#include "runtime/render/graphics_painter.h"

namespace lectern::rt {
namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t c = cairoMatrix(m);
  cairo_set_matrix(cr, &c);
}

// The device rectangle that cr's clip lets through.
PixelRect clipPixels(cairo_t* cr) {
  double x1, y1, x2, y2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  return pixelsAround({x1, y1, x2, y2});
}

// Limits cr's clip (and so the size of groups pushed next) to a device rectangle.
void clipTo(cairo_t* cr, const PixelRect& r) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_restore(cr);
  cairo_clip(cr);
}

// Everything a text field's look depends on, folded into one number. The text itself is not
// read: every change of it is a new edit version.
std::uint64_t textVersion(const TextField& f) {
  const TextStyle& st = f.style();
  std::uint64_t h = std::hash<std::string>{}(st.font);
  auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  auto bits = [](double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  mix(bits(st.size));
  mix(bits(st.leading));
  mix(bits(st.letterSpacing));
  mix((st.bold ? 1u : 0u) | (st.italic ? 2u : 0u) | (st.underline ? 4u : 0u) |
      (f.multiline() ? 8u : 0u) | (f.wordWrap() ? 16u : 0u) |
      (static_cast<unsigned>(st.align) << 5));
  mix(f.textColor());
  mix(bits(f.boxWidth()));
  mix(bits(f.boxHeight()));
  mix(f.editVersion());  // text, caret, selection, composition, scrolling and focus
  return h;
}

}  // namespace

void TreePainter::draw(cairo_t* cr, const DisplayObject& o, const Matrix& parentToDevice,
                       const ColorTransform& parentColor) {
  cairo_save(cr);
  drawNode(cr, o, parentToDevice, parentColor, Mode::Normal);
  cairo_restore(cr);
}

void TreePainter::drawAsRoot(cairo_t* cr, const DisplayObject& o, const Matrix& toDevice,
                             const ColorTransform& color) {
  if (!o.visible() || !usableOnDevice(toDevice) || !paintsSomething(color)) return;
  cairo_save(cr);
  drawMaskedOrPlain(cr, o, toDevice, color, Mode::Normal);
  cairo_restore(cr);
}

void TreePainter::drawNode(cairo_t* cr, const DisplayObject& o, const Matrix& parent,
                           const ColorTransform& parentColor, Mode mode) {
  if (!o.visible()) return;
  if (mode == Mode::Normal && o.isMask()) return;
  const Matrix m = parent * o.matrix();
  if (!usableOnDevice(m)) return;  // scaled to nothing
  const ColorTransform ct = parentColor.concat(o.colorTransform());
  if (mode == Mode::Normal && !paintsSomething(ct)) return;
  if (skip_ && skip_(o)) return;
  if (mode == Mode::Normal && !o.filters().empty()) {
    drawFiltered(cr, o, m, ct);
  } else {
    drawMaskedOrPlain(cr, o, m, ct, mode);
  }
}

void TreePainter::drawMaskedOrPlain(cairo_t* cr, const DisplayObject& o, const Matrix& m,
                                    const ColorTransform& ct, Mode mode) {
  const auto& mask = o.mask();
  if (!mask) {
    drawBody(cr, o, m, ct, mode);
    return;
  }
  const PixelRect area =
      pixelsAround(subtreeDeviceBox(o, m, filterScale_, false)).intersect(clipPixels(cr));
  if (area.empty()) return;
  cairo_save(cr);
  clipTo(cr, area);
  // A popped group is placed by the matrix current at the pop: pop (and use) both groups under
  // the identity so they land where they were drawn.
  cairo_push_group(cr);
  drawBody(cr, o, m, ct, mode);
  cairo_identity_matrix(cr);
  PatternPtr content(cairo_pop_group(cr));
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  // The mask counts where it paints, whatever its own visibility, alpha or colours.
  drawBody(cr, *mask, maskToDevice(o, m, *mask), {}, Mode::Coverage);
  cairo_identity_matrix(cr);
  PatternPtr coverage(cairo_pop_group(cr));
  cairo_set_source(cr, content.get());
  cairo_mask(cr, coverage.get());
  cairo_restore(cr);
}

void TreePainter::drawFiltered(cairo_t* cr, const DisplayObject& o, const Matrix& m,
                               const ColorTransform& ct) {
  const ShadowReach reach = filterReach(o.filters(), filterScale_);
  // Only the part that can reach the clip matters: the content within the clip grown by the
  // filters' reach.
  PixelRect clip = clipPixels(cr);
  clip = {clip.x - reach.right, clip.y - reach.bottom, clip.width + reach.left + reach.right,
          clip.height + reach.top + reach.bottom};
  const PixelRect content =
      pixelsAround(subtreeDeviceBox(o, m, filterScale_, false)).intersect(clip);
  if (content.empty()) return;
  const int ox = content.x - reach.left, oy = content.y - reach.top;
  SurfacePtr image = makeImageSurface(content.width + reach.left + reach.right,
                                      content.height + reach.top + reach.bottom);
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  {
    // Parts outside the redrawn area still cast shadows into it: draw the subtree whole.
    auto skip = std::exchange(skip_, nullptr);
    ContextPtr sub = makeContext(image.get());
    drawMaskedOrPlain(sub.get(), o, Matrix::translation(-ox, -oy) * m, ct, Mode::Normal);
    skip_ = std::move(skip);
  }
  cairo_surface_flush(image.get());
  const FilterList& filters = o.filters();
  for (std::size_t i = 0; i < filters.size(); ++i) {
    const auto* shadow = std::get_if<DropShadowFilter>(&filters[i]);
    if (!shadow) continue;
    const ShadowParams p = shadowParamsOf(*shadow);
    if (i + 1 == filters.size()) {
      paintWithDropShadow(cr, image.get(), ox, oy, p, filterScale_);
      return;
    }
    SurfacePtr next = makeImageSurface(cairo_image_surface_get_width(image.get()),
                                       cairo_image_surface_get_height(image.get()));
    {
      ContextPtr sub = makeContext(next.get());
      paintWithDropShadow(sub.get(), image.get(), 0, 0, p, filterScale_);
    }
    cairo_surface_flush(next.get());
    image = std::move(next);
  }
  // The last filter was of a kind not drawn here: show the result as it stands.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, image.get(), ox, oy);
  cairo_paint(cr);
  cairo_restore(cr);
}

void TreePainter::drawBody(cairo_t* cr, const DisplayObject& o, const Matrix& m,
                           const ColorTransform& ct, Mode mode) {
  if (!bare_ || mode == Mode::Coverage || !bare_(o)) drawContent(cr, o, m, ct, mode);
  if (const Container* c = o.asContainer()) {
    for (const auto& child : c->children()) drawNode(cr, *child, m, ct, mode);
  }
}

void TreePainter::drawContent(cairo_t* cr, const DisplayObject& o, const Matrix& m,
                              const ColorTransform& ct, Mode mode) {
  const bool coverage = mode == Mode::Coverage;
  // Containers first: they are most of a tree, and none is any of the leaf kinds below.
  if (const Container* container = o.asContainer()) {
    // A container's own drawing lies below its children.
    const Graphics* drawing = container->drawing();
    if (!drawing || drawing->empty()) return;
    setMatrix(cr, m);
    paintGraphics(cr, *drawing, ct, coverage, cullStrokes_);
  } else if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    if (shape->graphics().empty()) return;
    auto paint = [&](cairo_t* target, const Matrix& dm) {
      setMatrix(target, dm);
      paintGraphics(target, shape->graphics(), ct, coverage, cullStrokes_);
    };
    if (leaves_ && !coverage && !LeafCache::drawsAsFastDirectly(shape->graphics())) {
      leaves_->draw(cr, o, shape->graphics().changeCount(), m, ct,
                    pixelsAround(ownDeviceBox(o, m, filterScale_)), paint);
    } else {
      paint(cr, m);
    }
  } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
    if (!bitmap->picture()) return;
    setMatrix(cr, m);
    if (coverage) {
      bitmap->picture()->paint(cr, bitmap->smoothing(), 1);
    } else {
      pictures_.draw(cr, bitmap->picture(), ct, bitmap->smoothing());
    }
  } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
    // An empty input field still shows its caret while it has the focus.
    if (field->text().empty() && field->composition().empty() &&
        field->type() != TextFieldType::Input)
      return;
    auto paint = [&](cairo_t* target, const Matrix& dm) {
      cairo_save(target);
      setMatrix(target, dm);
      cairo_rectangle(target, 0, 0, field->boxWidth(), field->boxHeight());
      cairo_clip(target);
      if (coverage) {
        cairo_translate(target, TextField::kGutter - field->scrollH(),
                        TextField::kGutter - field->scrollOffset());
        cairo_new_path(target);
        field->layout().addToPath(target);
        cairo_set_source_rgba(target, 0, 0, 0, 1);
        cairo_fill(target);
      } else {
        field->drawContent(target, transformColor(ct, rgbaFromRgb(field->textColor())));
      }
      cairo_restore(target);
    };
    if (leaves_ && !coverage) {
      leaves_->draw(cr, o, textVersion(*field), m, ct, pixelsAround(m.applyBox(o.contentBox())),
                    paint);
    } else {
      paint(cr, m);
    }
  } else if (const auto* video = dynamic_cast<const VideoView*>(&o)) {
    // Every frame is a new picture: drawn straight, never through the picture cache.
    if (tellsVideoSizes_ && !coverage) {
      video->drawnOver(static_cast<int>(std::lround(video->boxWidth() * std::hypot(m.a, m.b))),
                       static_cast<int>(std::lround(video->boxHeight() * std::hypot(m.c, m.d))));
      if (std::none_of(videosDrawn_.begin(), videosDrawn_.end(),
                       [&](const auto& w) { return w.lock().get() == &o; }))
        videosDrawn_.push_back(o.self());
    }
    const auto& frame = video->frame();
    if (!frame) return;
    setMatrix(cr,
              onWholePixels(m * video->frameMatrix(), frame->pixelWidth(), frame->pixelHeight()));
    const double alpha = coverage ? 1 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    // Decoded pictures are opaque: copied over what lies below rather than blended with it.
    cairo_save(cr);
    if (alpha >= 1) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    frame->paint(cr, video->smoothing(), alpha);
    cairo_restore(cr);
  } else if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
    if (const auto& look = button->shownLook()) drawNode(cr, *look, m, ct, mode);
  }
}

}  // namespace lectern::rt
