/*
 * Draws a one-page handout of 595 by 842 points with Cairo, a white title on a blue band over a
 * cream ground, then the subtitle and a fixed paragraph laid out by Pango, and completes the PDF
 * when the last reference to its surface goes.
 */
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <string>
static void put(cairo_t* cr, const char* font, const std::string& s, double x, double y) {
  PangoLayout* l = pango_cairo_create_layout(cr);
  PangoFontDescription* d = pango_font_description_from_string(font);
  pango_layout_set_font_description(l, d);
  // Pango counts in 1/PANGO_SCALE of a point, so text wraps within 480 points, from x = 56 to 536.
  pango_layout_set_width(l, 480 * PANGO_SCALE);
  pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(l, s.c_str(), -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, l);
  pango_font_description_free(d);
  g_object_unref(l);
}
int main(int argc, char** argv) {
  // argv: out title subtitle
  cairo_surface_t* s = cairo_pdf_surface_create(argv[1], 595, 842);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.99, 0.96, 0.89); cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.29, 0.56, 0.85); cairo_rectangle(cr, 0, 0, 595, 120); cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1); put(cr, "WenQuanYi Micro Hei Bold 30", argv[2], 56, 36);
  cairo_set_source_rgb(cr, 0.23, 0.23, 0.23);
  put(cr, "WenQuanYi Micro Hei 16", argv[3], 56, 170);
  put(cr, "WenQuanYi Micro Hei 13",
      "這是範例課本的章節講義。老師可以在上課時開啟,和學生一起閱讀本節的重點、歌詞與練習。", 56, 220);
  cairo_show_page(cr);
  cairo_destroy(cr); cairo_surface_destroy(s);
}
