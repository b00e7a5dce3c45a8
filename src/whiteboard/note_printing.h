#pragma once
// The printout of a note: the print surface's text as the surface lays it out (its width, font
// and wrapping), scaled down to the page's width when the surface is wider, and split between
// lines over as many pages as the text needs, so that a long note prints whole. A note that
// fits prints as one page of the surface's own size. The text stays text.
#include "runtime/display/text_field.h"
#include "runtime/platform/print_job.h"

namespace lectern::whiteboard {

// The scale that fits a surface of `width` into the page (1 when it is not wider).
double printScale(double width, double pageWidth);

// Adds the pages to a started job; the job's reason when it refused one.
rt::Status<rt::PrintError> addNotePages(rt::PrintJob& job, const rt::TextField& surface);

}  // namespace lectern::whiteboard
