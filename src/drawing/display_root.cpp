/*
 * Answers questions about an object's place in the display tree for the overlap test: its topmost
 * ancestor within its module, its transform to window pixels, and a text label by type. Each is
 * worked out afresh from the tree, so results hold until an object is moved or reparented.
 */
#include "drawing/display_root.h"

#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/module/loader.h"

namespace lectern::drawing {

const rt::DisplayObject* moduleRoot(const rt::DisplayObject& object) {
  const rt::Stage* stage = object.stage();
  if (!stage) return nullptr;
  const rt::DisplayObject* node = &object;
  while (const rt::Container* parent = node->parent()) {
    // The nearest loader wins, so an object in a nested module gets the inner module's root.
    if (parent == stage || dynamic_cast<const rt::Loader*>(parent)) return node;
    node = parent;
  }
  return node;  // the stage
}

rt::Matrix screenMatrix(const rt::DisplayObject& object) {
  const rt::Matrix tree = object.concatenatedMatrix();
  const rt::Stage* stage = object.stage();
  // Without usable stage sizes the divisions below would have no meaning.
  if (!stage || stage->stageWidth() <= 0 || stage->stageHeight() <= 0) return tree;
  const double sx = stage->windowWidth() / stage->stageWidth();
  const double sy = stage->windowHeight() / stage->stageHeight();
  // Negated comparisons also catch NaN.
  if (!(sx > 0) || !(sy > 0)) return tree;
  // The window scale stands on the left so that it applies after the tree's transform: an 800 wide
  // stage in a 1600 wide window doubles the final x.
  return rt::Matrix{sx, 0, 0, sy, 0, 0} * tree;
}

std::string defaultText(const rt::DisplayObject& object) {
  const char* kind = "DisplayObject";
  if (dynamic_cast<const rt::Stage*>(&object)) {
    kind = "Stage";
  } else if (dynamic_cast<const rt::Loader*>(&object)) {
    kind = "Loader";
  } else if (dynamic_cast<const rt::MovieClip*>(&object)) {
    // Stage, Loader and MovieClip are containers too, so they must be tested before the general
    // container case.
    kind = "MovieClip";
  } else if (object.asContainer()) {
    kind = "Container";
  } else if (dynamic_cast<const rt::Shape*>(&object)) {
    kind = "Shape";
  } else if (dynamic_cast<const rt::Bitmap*>(&object)) {
    kind = "Bitmap";
  } else if (dynamic_cast<const rt::TextField*>(&object)) {
    kind = "TextField";
  } else if (dynamic_cast<const rt::SimpleButton*>(&object)) {
    kind = "SimpleButton";
  }
  return std::string("[object ") + kind + "]";
}

}  // namespace lectern::drawing
