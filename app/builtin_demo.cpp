/*
 * Builds one fixed page of display objects and hooks up its small interactions. Helpers in the
 * unnamed namespace make loose shapes, labels, a picture and tabs; `buildDemoPage` places them
 * under a single page clip, where the order of adding is the order of stacking. After that the
 * page runs on events: the tabs react to the pointer, a click on the button recolours the star,
 * and a tick hook turns it. The handlers hold raw pointers to objects that the page keeps, so
 * those objects must stay on the page while the stage runs.
 */
#include "builtin_demo.h"

#include <cmath>
#include <numbers>

#include "runtime/display/bitmap.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/raster_picture.h"

namespace lectern::app {
namespace {

using namespace lectern::rt;

// The outline is drawn when `lineWidth` is above 0; with the defaults the shape is a plain fill
// and `line` has no effect.
std::shared_ptr<Shape> roundRect(double w, double h, double r, std::uint32_t fill,
                                 std::uint32_t line = 0, double lineWidth = 0) {
  auto s = make<Shape>();
  if (lineWidth > 0) s->graphics().lineStyle(lineWidth, line);
  s->graphics().beginFill(fill);
  s->graphics().drawRoundRect(0, 0, w, h, r);
  s->graphics().endFill();
  return s;
}

// Makes a static text field that wraps inside a fixed box of `w` by `h`; centring works within
// that width, so callers give the box the width of what lies behind it.
std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color,
                                 double w, double h, TextAlign align = TextAlign::Left) {
  auto t = make<TextField>(TextFieldType::Static);
  TextStyle style;
  style.size = size;
  style.align = align;
  t->setStyle(style);
  t->setTextColor(color);
  t->setBoxSize(w, h);
  t->setMultiline(true);
  t->setWordWrap(true);
  t->setText(text);
  return t;
}

// A picture made in code: a little landscape, as a PNG from the book would be.
std::shared_ptr<const RasterPicture> landscape() {
  // Cairo paints in call order with the current source colour, so each colour is set just before
  // its fill: sky, then sun, then hills over both. `cairo_fill` also clears the path, which keeps
  // the sun's circle out of the hills' outline.
  SurfacePtr s = makeImageSurface(160, 100);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 0.55, 0.8, 0.95);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 1, 0.85, 0.2);
  cairo_arc(cr.get(), 125, 28, 16, 0, 2 * std::numbers::pi);
  cairo_fill(cr.get());
  cairo_set_source_rgb(cr.get(), 0.3, 0.6, 0.3);
  cairo_move_to(cr.get(), 0, 100);
  cairo_line_to(cr.get(), 0, 70);
  cairo_line_to(cr.get(), 50, 40);
  cairo_line_to(cr.get(), 100, 75);
  cairo_line_to(cr.get(), 160, 55);
  cairo_line_to(cr.get(), 160, 100);
  cairo_fill(cr.get());
  return std::make_shared<RasterPicture>(std::move(s));
}

// A five-pointed star centred on its own origin, so that setting the rotation spins it in place.
std::shared_ptr<Shape> star(double outer, double inner, std::uint32_t fill) {
  auto s = make<Shape>();
  Graphics& g = s->graphics();
  g.lineStyle(3, 0x9A6A00);
  g.beginFill(fill);
  // Points lie 36 degrees apart, starting straight up, with even ones on the outer radius and odd
  // ones on the inner. Eleven steps for ten corners: point 10 lands on point 0 again and closes
  // the outline for the stroke.
  for (int i = 0; i <= 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 ? inner : outer;
    if (i == 0) {
      g.moveTo(r * std::cos(a), r * std::sin(a));
    } else {
      g.lineTo(r * std::cos(a), r * std::sin(a));
    }
  }
  g.endFill();
  return s;
}

// A tab of the page's tab row: a clip with a shadow that lights up under the pointer.
std::shared_ptr<MovieClip> tab(const std::string& text, std::uint32_t colour) {
  auto clip = make<MovieClip>();
  clip->addChild(roundRect(150, 56, 16, colour, 0xFFFFFF, 2));
  auto t = label(text, 22, 0xFFFFFF, 150, 40, TextAlign::Center);
  t->setY(12);
  clip->addChild(t);
  DropShadowFilter shadow;
  shadow.distance = 4;
  shadow.angle = 45;
  shadow.alpha = 0.45;
  shadow.blurX = shadow.blurY = 6;
  shadow.quality = 2;
  clip->setFilters({shadow});
  clip->setHandCursor(true);
  // The background and label are children of the clip; with the mouse turned off for them, the
  // clip itself takes the pointer.
  clip->setMouseChildren(false);
  // A raw pointer, because a shared one held by the clip's own handler would keep the clip alive
  // for ever.
  auto* raw = clip.get();
  clip->on(Event::kMouseOver, [raw](Event&) {
    ColorTransform light;
    light.redOffset = light.greenOffset = light.blueOffset = 40;
    raw->setColorTransform(light);
  });
  // A default transform has no offsets, so this undoes the lightening of 40 per channel.
  clip->on(Event::kMouseOut, [raw](Event&) { raw->setColorTransform({}); });
  return clip;
}

}  // namespace

void buildDemoPage(Stage& stage) {
  auto page = make<MovieClip>();
  page->setName("demoPage");
  stage.addChild(page);

  auto sky = make<Shape>();
  sky->graphics().beginFill(0xF7F1E3);
  sky->graphics().drawRect(0, 0, 800, 600);
  sky->graphics().endFill();
  sky->graphics().beginFill(0xBFE3C0);
  sky->graphics().moveTo(0, 520);
  // The control point at y 440 pulls the curve only halfway: at x 400 the hill's top is at y 480,
  // between 520 and 440.
  sky->graphics().curveTo(400, 440, 800, 520);
  sky->graphics().lineTo(800, 600);
  sky->graphics().lineTo(0, 600);
  sky->graphics().endFill();
  page->addChild(sky);

  auto title = label("我們的課本 · 示範頁", 36, 0x2B3A55, 560, 56);
  title->setPosition(30, 24);
  page->addChild(title);
  auto body =
      label("點一點下面的按鈕，看看顏色的變化。手指或滑鼠都可以操作。", 20, 0x44506A, 420, 70);
  body->setPosition(30, 90);
  page->addChild(body);

  const std::pair<const char*, std::uint32_t> tabs[] = {
      {"第一課", 0x4A90D9}, {"第二課", 0xE0734A}, {"白板", 0x5BAA5B}};
  for (int i = 0; i < 3; ++i) {
    auto t = tab(tabs[i].first, tabs[i].second);
    // Tabs are 150 wide and 170 apart, which leaves gaps of 20: they start at x 30, 200 and 370.
    t->setPosition(30 + i * 170, 170);
    t->setName("tab" + std::to_string(i + 1));
    page->addChild(t);
  }

  // A picture, shown at its size and, smoothed, scaled and turned.
  auto pic = landscape();
  auto plain = make<Bitmap>(pic);
  plain->setPosition(30, 270);
  page->addChild(plain);
  // Both bitmaps share one picture. This one measures 224 x 120 before it is turned by 6 degrees.
  auto turned = make<Bitmap>(pic, true);
  turned->setPosition(230, 262);
  turned->setScaleX(1.4);
  turned->setScaleY(1.2);
  turned->setRotation(6);
  page->addChild(turned);

  // Stripes seen through a round mask.
  auto stripes = make<MovieClip>();
  for (int i = 0; i < 8; ++i) {
    auto s = make<Shape>();
    s->graphics().beginFill(i % 2 ? 0x7E57C2 : 0xFFCA28);
    // Eight stripes of 20 make a square of 160; the mask's circle, centred at 80, 80 with radius
    // 70, stays 10 inside its edges.
    s->graphics().drawRect(i * 20, 0, 20, 160);
    s->graphics().endFill();
    stripes->addChild(s);
  }
  stripes->setPosition(560, 250);
  auto hole = make<Shape>();
  hole->graphics().beginFill(0);
  hole->graphics().drawCircle(80, 80, 70);
  hole->graphics().endFill();
  // The mask is a sibling of the stripes, not a child, so it needs the same position to line up;
  // move one and the other must follow.
  hole->setPosition(560, 250);
  page->addChild(stripes);
  page->addChild(hole);
  stripes->setMask(hole);

  // A button with three looks; a press tints the turning star.
  auto up = roundRect(180, 60, 30, 0xF5A623, 0x8A5A00, 3);
  auto over = roundRect(180, 60, 30, 0xFFC04D, 0x8A5A00, 3);
  auto down = roundRect(180, 60, 30, 0xD9860B, 0x8A5A00, 3);
  auto button = make<SimpleButton>(up, over, down, roundRect(180, 60, 30, 0));
  button->setName("btn_colour");
  button->setPosition(30, 460);
  page->addChild(button);
  auto buttonText = label("換顏色", 24, 0x3A2600, 180, 40, TextAlign::Center);
  buttonText->setPosition(30, 474);
  // The text lies over the button as a separate object, so it must let presses through to the
  // button below.
  buttonText->setMouseEnabled(false);
  page->addChild(buttonText);

  auto spinner = star(60, 26, 0xFFD54F);
  spinner->setPosition(380, 490);
  page->addChild(spinner);
  auto* raw = spinner.get();
  button->on(Event::kClick, [raw](Event&) {
    ColorTransform ct = raw->colorTransform();
    // The star's own transform is the record of its state: a red multiplier below 1 means tinted.
    // The first click turns the fill 255, 213, 79 into about 102, 85, 182; the next one restores
    // it.
    const bool tinted = ct.redMultiplier < 1;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = tinted ? 1 : 0.4;
    ct.blueOffset = tinted ? 0 : 150;
    raw->setColorTransform(ct);
  });
  // Four degrees a tick is a full turn in 90 ticks, or 3.75 seconds at 24 frames a second.
  stage.addTickHook(Stage::TickPhase::Advance, [raw] { raw->setRotation(raw->rotation() + 4); });
}

}  // namespace lectern::app
