#pragma once
// What the text code of graphics/ shares of Pango: a layout set up for a style (the process's
// one context, fonts with their fallbacks, attributes, line spacing) and Pango's units.
typedef struct _PangoLayout PangoLayout;

namespace lectern::rt {

struct TextStyle;

// A new layout (the caller owns the reference) with no text yet.
PangoLayout* newStyledLayout(const TextStyle& style);

double fromPango(int units);
int toPango(double px);

}  // namespace lectern::rt
