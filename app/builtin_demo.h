#pragma once
// A page built in code, shown when no demo module can be loaded: it exercises what the renderer
// draws (shapes, strokes, curves, pictures, Chinese text, colour transforms, masks, shadows) and
// what the window feeds (presses, the hand cursor, button looks).
#include "runtime/display/stage.h"

namespace lectern::app {

// Fills an 800 x 600 stage.
void buildDemoPage(rt::Stage& stage);

}  // namespace lectern::app
