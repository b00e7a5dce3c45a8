// Writes one of the sample book's video files: 1280x720 pictures drawn with Cairo at 24 frames
// a second, encoded as H.264, with their sound in AAC, in an MP4 file.
//   g++ -std=c++20 video.cpp -o video $(pkg-config --cflags --libs libavformat libavcodec
//   libavutil libswscale cairo)
//   ./video OUT.mp4 VARIANT
// VARIANT 1: a sunny morning, three children walk to school and sing the morning song;
// 2: the same school at dusk, the children wave goodbye and go home under the first stars;
// 3: the morning song's notes passing on a staff, a ball hopping onto each note as a recorder
// plays it; 4: a conductor's baton beating four in a bar, a click on each beat; 5: a metronome
// swinging at 100 beats a minute, ticking on each swing.
// Variants 3 and 4 open with two seconds of count-in: their pages rest at 2 s after the end, so a
// replay starts with the first note. The encoder runs on one thread, so the files are the same
// at every run.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kW = 1280, kH = 720, kFps = 24, kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr const char* kFont = "Noto Sans CJK TC";

// FFmpeg reports failure as a negative number, so zero and positive results pass. A failure ends
// the process at once with status 1, and callers need no way back.
void check(int err, const char* what) {
  if (err < 0) {
    std::fprintf(stderr, "video: %s failed\n", what);
    std::exit(1);
  }
}

// One encoder and the container stream it feeds. open() fills both pointers; main frees the
// context, while the stream goes with the format context that owns it.
struct Encoder {
  AVCodecContext* ctx = nullptr;
  AVStream* stream = nullptr;
  // Hands over one frame, then writes every packet that is ready: perhaps none, as an encoder may
  // hold frames back, perhaps several. A null frame starts the drain, and the loop then collects
  // what was held.
  void send(AVFormatContext* out, AVFrame* frame) {
    check(avcodec_send_frame(ctx, frame), "send");
    AVPacket* pkt = av_packet_alloc();
    while (avcodec_receive_packet(ctx, pkt) == 0) {
      // Set in ticks of the encoder's time base, so before the rescaling. It gives the last
      // picture a length too, which has no later one to measure it by.
      if (pkt->duration == 0 && ctx->codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
      // Writing the header may change the stream's time base, so it is read for each packet. With
      // 1/12288, say, picture 3 goes from 3 to 1536.
      av_packet_rescale_ts(pkt, ctx->time_base, stream->time_base);
      pkt->stream_index = stream->index;
      // The call takes over the packet's data and leaves pkt blank, ready for the next round.
      check(av_interleaved_write_frame(out, pkt), "write");
    }
    av_packet_free(&pkt);
  }
};

// ---- drawing helpers -------------------------------------------------------------------------

void rgb(cairo_t* cr, unsigned hex, double alpha = 1) {
  // The colour is 0xRRGGBB: 0x4a90d9 splits into 74, 144 and 217, or 0.29, 0.56 and 0.85.
  cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0,
                        (hex & 255) / 255.0, alpha);
}

void circle(cairo_t* cr, double x, double y, double r, unsigned hex, double alpha = 1) {
  // cairo_arc draws a straight line from any current point to its start, so a leftover path would
  // be filled along with the circle.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  rgb(cr, hex, alpha);
  cairo_fill(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, unsigned hex, double radius = 0) {
  cairo_new_path(cr);
  // The arcs run clockwise from the top right corner, and Cairo joins them with the straight
  // sides. The radius must stay within half the shorter side, or the corners overlap.
  if (radius > 0) {
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 1.5 * kPi);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, x, y, w, h);
  }
  rgb(cr, hex);
  cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, unsigned hex) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rgb(cr, hex);
  cairo_stroke(cr);
}

// Text centred on x, its baseline at y.
void label(cairo_t* cr, const std::string& s, double x, double y, double size, unsigned hex,
           double alpha = 1) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Half the advance, not half the inked width, is taken off, so spaces at either end count in the
  // centring.
  cairo_move_to(cr, x - e.x_advance / 2, y);
  rgb(cr, hex, alpha);
  cairo_show_text(cr, s.c_str());
}

// A title on a rounded band at the top of the picture, over whatever the sky holds.
void banner(cairo_t* cr, const std::string& s, unsigned band) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 340, 28, 600, 92);
  rgb(cr, band, 0.8);
  cairo_fill(cr);
  label(cr, s, 640, 96, 60, 0xffffff);
}

// A vertical gradient that stops at the horizon. Callers must cover what lies below, since one
// surface serves all the pictures and would still show the previous one there.
void sky(cairo_t* cr, unsigned top, unsigned bottom, double horizon) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0,
                                   (top & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 255) / 255.0,
                                   ((bottom >> 8) & 255) / 255.0, (bottom & 255) / 255.0);
  cairo_rectangle(cr, 0, 0, kW, horizon);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void cloud(cairo_t* cr, double x, double y, double s, unsigned hex) {
  // Offsets are for s = 1 from the first puff's centre, so the cloud reaches from x - 40 to x +
  // 135.
  for (auto [dx, dy, r] :
       {std::array<double, 3>{0, 0, 40}, {45, -18, 48}, {95, 0, 40}, {48, 12, 38}})
    circle(cr, x + dx * s, y + dy * s, r * s, hex);
}

void sun(cairo_t* cr, double x, double y, double r, unsigned hex, double spin) {
  for (int k = 0; k < 12; ++k) {
    const double a = spin + k * kPi / 6;
    line(cr, x + std::cos(a) * (r + 12), y + std::sin(a) * (r + 12), x + std::cos(a) * (r + 34),
         y + std::sin(a) * (r + 34), 8, hex);
  }
  circle(cr, x, y, r, hex);
}

// The school: a building with a roof, windows, a door, a clock and a flag.
void school(cairo_t* cr, double x, double y, bool lit) {
  // `x` is the left wall and `y` the ground. The flag reaches x + 600, so a school at 560 needs
  // the picture up to 1160.
  box(cr, x, y - 230, 460, 230, lit ? 0xc9856b : 0xf2d6b3);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 30, y - 230);
  cairo_line_to(cr, x + 230, y - 320);
  cairo_line_to(cr, x + 490, y - 230);
  cairo_close_path(cr);
  rgb(cr, lit ? 0x7b3b34 : 0xc0533f);
  cairo_fill(cr);
  circle(cr, x + 230, y - 262, 24, 0xffffff);
  line(cr, x + 230, y - 262, x + 230, y - 278, 4, 0x333333);
  line(cr, x + 230, y - 262, x + 242, y - 262, 4, 0x333333);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      // The lower row leaves out its two middle windows, at x + 140 and x + 250, because the door
      // covers x + 185 to x + 275.
      if (row == 1 && (col == 1 || col == 2)) continue;
      box(cr, x + 30 + col * 110, y - 205 + row * 100, 70, 60, lit ? 0xffd966 : 0x9fd3f0, 6);
    }
  box(cr, x + 185, y - 110, 90, 110, 0x8b5a2b, 8);
  line(cr, x + 520, y, x + 520, y - 300, 6, 0x777777);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 523, y - 300);
  cairo_line_to(cr, x + 600, y - 278);
  cairo_line_to(cr, x + 523, y - 256);
  cairo_close_path(cr);
  rgb(cr, 0xe53935);
  cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double y, double s, unsigned leaves) {
  box(cr, x - 12 * s, y - 90 * s, 24 * s, 90 * s, 0x8b5a2b);
  circle(cr, x, y - 130 * s, 60 * s, leaves);
  circle(cr, x - 40 * s, y - 100 * s, 40 * s, leaves);
  circle(cr, x + 40 * s, y - 100 * s, 40 * s, leaves);
}

struct Child {
  unsigned shirt;
  bool girl;
};

// A child standing on (x, y), `s` times 100 px tall from the feet to the chin. `walk` moves the
// legs, `wave` raises the right arm, `sing` opens the mouth.
void child(cairo_t* cr, double x, double y, double s, const Child& c, double walk, double wave,
           bool sing) {
  // With s = 1 the body ends 150 px above the feet and the hair 237 px, so s = 1.4 gives a figure
  // of about 332 px.
  const unsigned skin = 0xf6c9a0, hair = 0x3b2a20;
  // `walk` is a phase in radians. The feet move apart and together, between 4 and 60 px at s = 1;
  // a phase of 0 stands still.
  const double swing = std::sin(walk) * 14 * s;
  line(cr, x - 12 * s, y - 60 * s, x - 16 * s - swing, y, 14 * s, 0x34495e);
  line(cr, x + 12 * s, y - 60 * s, x + 16 * s + swing, y, 14 * s, 0x34495e);
  // The body, a dress for a girl.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 26 * s, y - 150 * s);
  cairo_line_to(cr, x + 26 * s, y - 150 * s);
  cairo_line_to(cr, x + (c.girl ? 42 : 30) * s, y - 60 * s);
  cairo_line_to(cr, x - (c.girl ? 42 : 30) * s, y - 60 * s);
  cairo_close_path(cr);
  rgb(cr, c.shirt);
  cairo_fill(cr);
  line(cr, x - 24 * s, y - 140 * s, x - 44 * s, y - 80 * s + swing * 0.5, 11 * s, skin);
  // Angles below 0 point up, as y grows downwards. A waving arm swings from straight up to one
  // radian towards the head; with `wave` at 0 it hangs down, turned slightly outwards.
  const double a = wave > 0 ? -kPi / 2 - 0.5 - 0.5 * std::sin(wave) : kPi / 2 - 0.3;
  line(cr, x + 24 * s, y - 140 * s, x + 24 * s + std::cos(a) * 60 * s,
       y - 140 * s + std::sin(a) * 60 * s, 11 * s, skin);
  // The head.
  circle(cr, x, y - 190 * s, 40 * s, skin);
  cairo_new_path(cr);
  // From pi to 2 pi the arc passes over the top, so the hair covers the upper half of the head.
  // The closed mouth below uses the lower side in the same way, for a smile.
  cairo_arc(cr, x, y - 195 * s, 42 * s, kPi, 2 * kPi);
  rgb(cr, hair);
  cairo_fill(cr);
  if (c.girl) {
    circle(cr, x - 44 * s, y - 185 * s, 12 * s, hair);
    circle(cr, x + 44 * s, y - 185 * s, 12 * s, hair);
  }
  circle(cr, x - 14 * s, y - 190 * s, 4.5 * s, 0x222222);
  circle(cr, x + 14 * s, y - 190 * s, 4.5 * s, 0x222222);
  circle(cr, x - 24 * s, y - 176 * s, 6 * s, 0xf28b82, 0.6);
  circle(cr, x + 24 * s, y - 176 * s, 6 * s, 0xf28b82, 0.6);
  cairo_new_path(cr);
  if (sing) {
    cairo_arc(cr, x, y - 170 * s, 8 * s, 0, 2 * kPi);
    rgb(cr, 0xa83232);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, x, y - 176 * s, 12 * s, 0.2 * kPi, 0.8 * kPi);
    cairo_set_line_width(cr, 3.5 * s);
    rgb(cr, 0xa83232);
    cairo_stroke(cr);
  }
}

// A floating eighth note, for singing.
void note(cairo_t* cr, double x, double y, double s, unsigned hex, double alpha) {
  // The outer save keeps the shift and scale from the caller. The inner one ends before the fill,
  // so the stretch by 1.3 shapes only the head, not the stem and flag.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_save(cr);
  cairo_scale(cr, 1.3, 1);
  cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
  cairo_restore(cr);
  rgb(cr, hex, alpha);
  cairo_fill(cr);
  cairo_rectangle(cr, 10, -46, 4, 46);
  cairo_fill(cr);
  cairo_move_to(cr, 14, -46);
  cairo_curve_to(cr, 30, -36, 34, -26, 26, -14);
  cairo_line_to(cr, 14, -30);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void bird(cairo_t* cr, double x, double y, double flap) {
  // The wing tips go up to 10 px above and below `y` as the phase runs, while the body stays in
  // place.
  const double lift = 10 * std::sin(flap);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 22, y - lift);
  cairo_curve_to(cr, x - 12, y - 10 - lift, x - 4, y - 8, x, y);
  cairo_curve_to(cr, x + 4, y - 8, x + 12, y - 10 - lift, x + 22, y - lift);
  cairo_set_line_width(cr, 4);
  rgb(cr, 0x333333);
  cairo_stroke(cr);
}

// ---- the morning song ------------------------------------------------------------------------

// (semitones above middle C, beats) for the morning song's sixteen beats.
const std::vector<std::pair<int, int>> kSong = {{0, 1}, {4, 1}, {7, 1}, {4, 1}, {5, 1},
                                                {9, 1}, {7, 2}, {4, 1}, {7, 1}, {12, 1},
                                                {9, 1}, {7, 1}, {4, 1}, {0, 2}};
// Indexed by semitones within the octave, with the upper Do as entry 12. The empty entries are
// semitones the song does not use; a new note there would be drawn without a name.
const char* const kSolfege[] = {"Do", "", "", "", "Mi", "Fa", "", "Sol", "", "La", "", "Si", "Do"};

double hz(int semitones) {
  // Twelve semitones double the frequency: 0 gives 261.63 Hz, 7 about 392 and 12 gives 523.26.
  return 261.63 * std::pow(2.0, semitones / 12.0);
}

// The note of the song at `beat` (from 0), its start beat and length; false past the end.
bool songNoteAt(double beat, int& semi, double& start, int& length) {
  // Adds up the lengths until the beat lies before a note's end, so a beat on a border belongs to
  // the later note: 6 and 7.5 give the two-beat note starting at 6, and 8 the one after it. The
  // results are set only on true. A negative beat would give the first note, so callers rule that
  // out first.
  double at = 0;
  for (const auto& [s, b] : kSong) {
    if (beat < at + b) {
      semi = s;
      start = at;
      length = b;
      return true;
    }
    at += b;
  }
  return false;
}

// A soft mallet tone (xylophone-like) and a breathy recorder tone.
double mallet(double f, double in) {
  // After half a second about 8% of the loudness is left. The second sine sounds two octaves up,
  // at four times `f`.
  return std::exp(-5 * in) * (std::sin(2 * kPi * f * in) + 0.3 * std::sin(8 * kPi * f * in));
}
double recorder(double f, double in, double len) {
  // A rise of 40 ms and a fall of 60 ms ending at `len` keep both edges at zero, so notes meet
  // without a crack. A note of 0.5 s is at full strength from 0.04 to 0.44 s.
  const double env = std::min(1.0, in / 0.04) * std::clamp((len - in) / 0.06, 0.0, 1.0);
  return env * (std::sin(2 * kPi * f * in) + 0.15 * std::sin(4 * kPi * f * in) +
                0.05 * std::sin(6 * kPi * f * in));
}
double click(double in, double f) {
  // Dies to a tenth in about 26 ms. The test for negative time lets callers subtract a click's
  // start from t; without it the exponential would be huge before the click.
  return in < 0 ? 0 : std::exp(-90 * in) * std::sin(2 * kPi * f * in);
}

// The song from `from` seconds, `beat` seconds a beat, `voice` 0 mallet / 1 recorder, with
// `transpose` semitones; the rest of the time silence.
double songSample(double t, double from, double beat, int voice, int transpose) {
  if (t < from) return 0;
  int semi, len;
  double start;
  if (!songNoteAt((t - from) / beat, semi, start, len)) return 0;
  // `start` counts beats and becomes seconds here, so each note's tone begins at its own zero.
  // With t = 5.25, from = 2 and beat = 0.5, the beat is 6.5, the note started at 6, and `in` is
  // 0.25 s.
  const double in = t - from - start * beat, f = hz(semi + transpose);
  return voice == 0 ? mallet(f, in) : recorder(f, in, len * beat);
}

// ---- the five videos -------------------------------------------------------------------------

struct Video {
  // Both functions take seconds from the start and depend on nothing else, so all the pictures can
  // be made first and the sound after them.
  double seconds;
  std::function<void(cairo_t*, double)> draw;
  // One sample, used for both channels. The factors in video() keep it between -1 and 1, which a
  // new sound must do too.
  std::function<double(double)> sound;
};

const Child kKids[3] = {{0x4a90d9, false}, {0xe8736c, true}, {0x6aab3c, false}};

void morning(cairo_t* cr, double t) {
  // The sun climbs from (160, 420) to (240, 120) in four seconds and then stays, turning its rays.
  const double rise = std::clamp(t / 4, 0.0, 1.0);
  sky(cr, rise < 1 ? 0x7fb8e6 : 0x6fb6f0, 0xdff1ff, 560);
  sun(cr, 160 + 80 * rise, 420 - 300 * rise, 60, 0xffd23f, t * 0.4);
  // The wrap would take a cloud from x = 1350 to -150, both wholly outside the picture, so the
  // jump is not seen.
  cloud(cr, std::fmod(300 + t * 30, 1500) - 150, 120, 1.0, 0xffffff);
  cloud(cr, std::fmod(900 + t * 18, 1500) - 150, 200, 0.7, 0xffffff);
  box(cr, 0, 560, kW, 160, 0x7cc46a);
  box(cr, 0, 600, kW, 40, 0xd9c09a);
  tree(cr, 120, 580, 1.1, 0x3f9b45);
  tree(cr, 1180, 580, 0.9, 0x4caf50);
  school(cr, 560, 580, false);
  for (int k = 0; k < 3; ++k)
    bird(cr, std::fmod(t * 90 + k * 70, 1600) - 100, 90 + k * 26, t * 9 + k);
  // The children walk in, then stand in front of the school and sing.
  for (int k = 0; k < 3; ++k) {
    // They walk in a line, the first one ahead.
    const double target = 700 - k * 170, walkIn = std::clamp(t / 5, 0.0, 1.0);
    // Each child covers 820 px in five seconds, which keeps the gaps equal: the second goes from
    // -290 to 530 and is at 120 after 2.5 s.
    const double x = -120 - k * 170 + (target + 120 + k * 170) * walkIn, singing = t > 5.5;
    // Adding `k` shifts each child's wave by a radian. The mouths move together, since a whole
    // number is lost in the remainder by 1; they are open for 0.3 s of each half second.
    child(cr, x, 660, 1.0, kKids[k], walkIn < 1 ? t * 8 : 0, singing ? t * 6 + k : 0,
          singing && std::fmod(t * 2 + k, 1) < 0.6);
    if (singing)
      for (int n = 0; n < 2; ++n) {
        // A note rises and fades in about 1.4 s. The two of a child are half a life apart, so one
        // is midway as the other begins.
        const double age = std::fmod(t * 0.7 + k * 0.3 + n * 0.5, 1.0);
        note(cr, x + 30 + 40 * age, 420 - 160 * age, 1.2, 0xc0533f, 1 - age);
      }
  }
  banner(cr, t < 5.5 ? "早安！上學去" : "一起唱〈早安歌〉", 0x2f6fa8);
}

void dusk(cairo_t* cr, double t) {
  const double fall = std::clamp(t / 14, 0.0, 1.0);
  sky(cr, fall < 0.6 ? 0x8e5aa8 : 0x3c3a78, 0xf7a35c, 560);
  // The sun sinks to y = 590, behind the hills and the ground, which must therefore be drawn after
  // it.
  sun(cr, 1050 - 120 * fall, 330 + 260 * fall, 70, 0xff8c42, 0);
  for (int k = 0; k < 14; ++k) {
    // Star `k` starts to show at 8 + 0.3 k seconds and takes one second, so the last is full at
    // 12.9 s.
    const double show = std::clamp((t - 8 - k * 0.3) / 1.0, 0.0, 1.0);
    // The remainders scatter the stars but depend only on `k`, so each keeps its place from
    // picture to picture: star 3 is at (91, 173).
    if (show > 0)
      circle(cr, 60 + (k * 397) % 1160, 40 + (k * 131) % 260, 4 + k % 3, 0xfff6c2, show);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 560);
  for (int x = 0; x <= kW; x += 40) cairo_line_to(cr, x, 520 + 30 * std::sin(x / 180.0));
  cairo_line_to(cr, kW, 560);
  cairo_close_path(cr);
  rgb(cr, 0x6b4f7a);
  cairo_fill(cr);
  box(cr, 0, 560, kW, 160, 0x55804a);
  box(cr, 0, 600, kW, 40, 0xb39b7a);
  tree(cr, 120, 580, 1.1, 0x2e6b35);
  school(cr, 560, 580, true);
  // The children wave goodbye, then walk home to the right.
  for (int k = 0; k < 3; ++k) {
    // Child `k` sets off at 7 + 0.5 k seconds and moves 1000 px in six, enough to take even the
    // leftmost from 360 past the right edge. The clamp makes `leave` exactly 0 until then, which
    // the tests for waving and walking rely on.
    const double leave = std::clamp((t - 7 - k * 0.5) / 6, 0.0, 1.0);
    const double x = 360 + k * 170 + 1000 * leave;
    child(cr, x, 660, 1.0, kKids[k], leave > 0 && leave < 1 ? t * 8 : 0, leave == 0 ? t * 7 + k : 0,
          false);
  }
  banner(cr, t < 7 ? "放學了，說再見！" : "明天見！", 0x5a3f7a);
}

// Shared by the pictures here and the sound in video(), so that notes are seen and heard together.
// The count-in's words and its clicks at 1.0 and 1.5 s are fixed for these values and must be
// changed with them.
constexpr double kStaffBeat = 0.5, kCountIn = 2;

void staff(cairo_t* cr, double t) {
  sky(cr, 0xfff8e7, 0xfdf0d5, kH);
  box(cr, 0, 640, kW, 80, 0xf0a030);
  const double top = 220, gap = 40;
  for (int k = 0; k < 5; ++k) line(cr, 40, top + k * gap, kW - 40, top + k * gap, 3, 0x5b4a3b);
  const double playhead = 330, perBeat = 150;
  box(cr, playhead - 3, top - 80, 6, 4 * gap + 160, 0xf6b04d);
  // Negative during the count-in, which places the first note to the right of the playhead.
  const double beatNow = (t - kCountIn) / kStaffBeat;
  // Staff steps above Do for each semitone; a black key shares the step of the white key below it.
  static const int steps[] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  auto heightOf = [&](int semi) {
    // A step is half a gap, 20 px. Do lies at 420, one gap under the lowest line at 380; semitone
    // 7 is four steps up, at 340, and 12 is seven steps up, at 280.
    return top + 5 * gap - (steps[semi % 12] + 7 * (semi / 12)) * gap / 2;
  };
  double at = 0;
  for (const auto& [semi, beats] : kSong) {
    // A note meets the playhead on its beat and moves left by 150 px a beat. The one at beat 8 is
    // at 1230 when beat 2 starts.
    const double x = playhead + (at - beatNow) * perBeat, y = heightOf(semi);
    const bool now = beatNow >= at && beatNow < at + beats;
    const unsigned ink = now ? 0xd9493b : 0x333333;
    if (x > 60 && x < kW + 40) {
      cairo_save(cr);
      cairo_new_path(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1.35, 1);
      cairo_arc(cr, 0, 0, 18, 0, 2 * kPi);
      // Restored before painting, so the stretch shapes the head but not the pen, and a two-beat
      // note's outline is 7 px wide all round.
      cairo_restore(cr);
      rgb(cr, ink);
      if (beats == 1) {
        cairo_fill(cr);
      } else {
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
      }
      line(cr, x + 22, y, x + 22, y - 120, 5, ink);
      // Do lies below the staff and needs a short line of its own.
      if (semi == 0) line(cr, x - 40, y, x + 40, y, 4, ink);
      // The upper Do leaves remainder 0 like the lower one, so a multiple of 12 above 0 is sent to
      // entry 12.
      label(cr, kSolfege[semi % 12 == 0 && semi ? 12 : semi % 12], x, 560, 44, ink);
    }
    at += beats;
  }
  // The ball sits on each note as it starts and hops on to the next.
  int semi, len;
  double start;
  if (beatNow >= 0 && songNoteAt(beatNow, semi, start, len)) {
    int next = semi, nextLen;
    double nextStart;
    // start + len is where the next note begins. After the last note there is none, and the ball
    // hops on the spot.
    if (!songNoteAt(start + len, next, nextStart, nextLen)) next = semi;
    const double p = (beatNow - start) / len;
    // 4p(1 - p) is 0 at both ends and 1 midway, so the ball rises 110 px above the straight way
    // between two heads. The 36 px are the radii of head and ball, 18 each, so that it rests on
    // top.
    const double y =
        heightOf(semi) + (heightOf(next) - heightOf(semi)) * p - 36 - 110 * 4 * p * (1 - p);
    circle(cr, playhead, y, 18, 0xd9493b);
    label(cr, "跟著小球唱唱名", 640, 110, 56, 0x8a5a1b);
  } else if (t < kCountIn) {
    // Half seconds: 0 and 1 show the call to get ready, 2 and 3 count one and two along with the
    // clicks.
    const int count = static_cast<int>(t / 0.5);
    label(cr, "〈早安歌〉看譜跟著唱", 640, 110, 56, 0x8a5a1b);
    label(cr, count < 2 ? "預備——" : (count == 2 ? "一" : "二"), 640, 690, 44, 0xffffff);
  } else {
    label(cr, "唱得真好！", 640, 110, 56, 0x8a5a1b);
  }
}

constexpr double kBatonBeat = 0.6;

void baton(cairo_t* cr, double t) {
  sky(cr, 0x1c2547, 0x34406e, kH);
  box(cr, 0, 600, kW, 120, 0x7a4a2a);
  // Four points of the four-beat pattern: down, left, right, up, on the right of the picture.
  const double px[4] = {830, 700, 1000, 840}, py[4] = {470, 380, 380, 220};
  const double b = (t - kCountIn) / kBatonBeat;
  // The cast rounds towards zero and would turn -0.5 into beat 0, so the count-in is tested first
  // and lights no point.
  const int beat = b < 0 ? -1 : static_cast<int>(b) % 4;
  for (int k = 0; k < 4; ++k) {
    const bool lit = k == beat;
    circle(cr, px[k], py[k], lit ? 34 : 24, lit ? 0xffd166 : 0x56608a);
    label(cr, std::to_string(k + 1), px[k], py[k] + 14, 36, lit ? 0x1c2547 : 0xdfe3f5);
  }
  // The path's point now: on a beat's point as the beat starts, then on the way to the next.
  double tx = px[3], ty = py[3];
  if (b >= 0) {
    const int k = static_cast<int>(b) % 4;
    // `e` eases the way: it starts and ends with no speed, so the baton lingers at each point. A
    // quarter of the beat gives only 0.16 of the way.
    const double p = b - std::floor(b), e = p * p * (3 - 2 * p);
    tx = px[k] + (px[(k + 1) % 4] - px[k]) * e;
    // The sine lifts the path by up to 50 px midway and is zero at both ends, so the points
    // themselves are met.
    ty = py[k] + (py[(k + 1) % 4] - py[k]) * e - 50 * std::sin(kPi * p);
  }
  circle(cr, tx, ty, 12, 0xffffff, 0.9);
  // The conductor, seen from the front, beats the same path small with the baton's tip.
  child(cr, 330, 600, 1.4, {0x222a3a, false}, 0, 0, false);
  // The tip follows the large path at 0.4 of its size, with (850, 350) moved to (520, 300): the
  // first point, (830, 470), becomes (512, 348). The hand stays still.
  const double hx = 430, hy = 400, bx = 520 + (tx - 850) * 0.4, by = 300 + (ty - 350) * 0.4;
  line(cr, 365, 404, hx, hy, 15, 0xf6c9a0);
  line(cr, hx, hy, bx, by, 6, 0xffffff);
  circle(cr, hx, hy, 12, 0xf6c9a0);
  if (beat >= 0) {
    label(cr, std::to_string(beat + 1), 640, 150, 120, 0xffd166);
    label(cr, "跟著指揮棒數拍子", 640, 690, 40, 0xffffff);
  } else {
    label(cr, "預備——", 640, 150, 96, 0xffd166);
    label(cr, "看指揮棒：向下是第一拍", 640, 690, 40, 0xffffff);
  }
}

// A trapezoid standing on the line through `cx`: `topHalf` each side at `top`, `bottomHalf` at
// `bottom`.
void trapezoid(cairo_t* cr, double cx, double top, double topHalf, double bottom, double bottomHalf,
               unsigned hex) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - topHalf, top);
  cairo_line_to(cr, cx + topHalf, top);
  cairo_line_to(cr, cx + bottomHalf, bottom);
  cairo_line_to(cr, cx - bottomHalf, bottom);
  cairo_close_path(cr);
  rgb(cr, hex);
  cairo_fill(cr);
}

constexpr double kTick = 0.6;  // 100 beats a minute

void metronome(cairo_t* cr, double t) {
  sky(cr, 0xfbf1dc, 0xf3e2c0, kH);
  box(cr, 0, 600, kW, 120, 0xd9b88a);
  const double cx = 640;
  trapezoid(cr, cx, 140, 90, 620, 190, 0x8f4a29);  // the body
  trapezoid(cr, cx, 180, 62, 500, 130, 0xf2e3c6);  // its face
  for (int k = 0; k < 8; ++k) line(cr, cx - 14, 210 + k * 36, cx + 14, 210 + k * 36, 3, 0x8f4a29);
  // The pendulum reaches an end of its swing at each tick.
  const double a = 0.42 * std::sin(kPi * (t + kTick / 2) / kTick - kPi / 2);
  // `a` is the angle from upright, at most 0.42 radians or 24 degrees. The weight below uses the
  // same angle at 240 of the 380 px, so it stays on the rod.
  const double pivotY = 520, tipX = cx + 380 * std::sin(a), tipY = pivotY - 380 * std::cos(a);
  line(cr, cx, pivotY, tipX, tipY, 8, 0x333333);
  const double wx = cx + 240 * std::sin(a), wy = pivotY - 240 * std::cos(a);
  box(cr, wx - 30, wy - 22, 60, 44, 0xb0b3ba, 8);
  circle(cr, cx, pivotY, 14, 0x333333);
  box(cr, cx - 190, 620, 380, 30, 0x6e3a20, 6);
  const double phase = std::fmod(t, kTick);
  if (phase < 0.15) {
    // Even ticks show the word on the right, odd ones on the left, each fading within 0.15 s.
    const bool right = static_cast<int>(t / kTick) % 2 == 0;
    label(cr, "答", right ? 1000 : 280, 260, 110, 0xe07020, 1 - phase / 0.15);
  }
  label(cr, "每分鐘 100 拍", 640, 100, 60, 0x6e3a20);
}

Video video(int variant) {
  // Any number other than 1 to 4 gives the metronome.
  switch (variant) {
    case 1:
      return {16, morning, [](double t) {
                // Sixteen beats of 0.375 s take six seconds: the mallet plays from 1 to 7 s, an
                // octave up, and the recorder from 8 to 14 s.
                return 0.22 * songSample(t, 1, 0.375, 0, 12) + 0.12 * songSample(t, 8, 0.375, 1, 0);
              }};
    case 2:
      return {16, dusk, [](double t) { return 0.22 * songSample(t, 1, 0.6, 0, 0); }};
    case 3:
      // Count-in, sixteen beats of half a second and 1.5 s to close: 11.5 s, or 276 pictures.
      return {kCountIn + 8 + 1.5, staff, [](double t) {
                double s = 0.3 * songSample(t, kCountIn, kStaffBeat, 1, 0);
                for (double c : {1.0, 1.5}) s += 0.4 * click(t - c, 1800);
                return s;
              }};
    case 4:
      return {kCountIn + 16 * kBatonBeat + 0.6, baton, [](double t) {
                if (t < kCountIn) return 0.0;
                const double b = (t - kCountIn) / kBatonBeat;
                if (b >= 16) return 0.0;
                // Seconds since the beat began, so the click restarts on each. At t = 3.5, b is
                // 2.5 and `in` is 0.3, in the third beat of the bar, which has no accent.
                const double in = (b - std::floor(b)) * kBatonBeat;
                const bool accent = static_cast<int>(b) % 4 == 0;
                return (accent ? 0.55 : 0.35) * click(in, accent ? 2400 : 1600);
              }};
    default:
      return {10, metronome, [](double t) { return 0.45 * click(std::fmod(t, kTick), 1600); }};
  }
}

// ---- encoding --------------------------------------------------------------------------------

void writePictures(Encoder& v, AVFormatContext* out, const Video& clip) {
  AVFrame* f = av_frame_alloc();
  f->format = AV_PIX_FMT_YUV420P;
  f->width = kW;
  f->height = kH;
  check(av_frame_get_buffer(f, 0), "picture buffer");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  // Cairo's RGB24 is a 32-bit word per pixel; on a little-endian machine its bytes lie as blue,
  // green, red and an unused one, which matches BGRA.
  SwsContext* sws = sws_getContext(kW, kH, AV_PIX_FMT_BGRA, kW, kH, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                   nullptr, nullptr, nullptr);
  const int frames = static_cast<int>(std::lround(clip.seconds * kFps));
  for (int i = 0; i < frames; ++i) {
    cairo_t* cr = cairo_create(surface);
    clip.draw(cr, static_cast<double>(i) / kFps);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so the surface is flushed before its pixels are read directly.
    cairo_surface_flush(surface);
    // The encoder may still refer to the previous picture's buffer. This gives the frame a buffer
    // of its own in that case, so that a picture still waiting is not overwritten.
    check(av_frame_make_writable(f), "writable");
    const std::uint8_t* src[1] = {cairo_image_surface_get_data(surface)};
    const int stride[1] = {cairo_image_surface_get_stride(surface)};
    sws_scale(sws, src, stride, 0, kH, f->data, f->linesize);
    // Counted in the encoder's time base of 1/24 s, so the picture's index is its time.
    f->pts = i;
    v.send(out, f);
  }
  v.send(out, nullptr);
  sws_freeContext(sws);
  cairo_surface_destroy(surface);
  av_frame_free(&f);
}

void writeSound(Encoder& a, AVFormatContext* out, const Video& clip) {
  AVFrame* chunk = av_frame_alloc();
  chunk->format = AV_SAMPLE_FMT_FLTP;
  chunk->sample_rate = kRate;
  av_channel_layout_copy(&chunk->ch_layout, &a.ctx->ch_layout);
  // The encoder sets its frame size when it is opened, so that must come before this function.
  chunk->nb_samples = a.ctx->frame_size;
  check(av_frame_get_buffer(chunk, 0), "sound buffer");
  const auto total = static_cast<std::int64_t>(clip.seconds * kRate);
  for (std::int64_t at = 0; at < total; at += chunk->nb_samples) {
    check(av_frame_make_writable(chunk), "writable sound");
    // The format is planar: each channel has its own array.
    auto* left = reinterpret_cast<float*>(chunk->data[0]);
    auto* right = reinterpret_cast<float*>(chunk->data[1]);
    for (int i = 0; i < chunk->nb_samples; ++i) {
      const double t = static_cast<double>(at + i) / kRate;
      // The last chunk can run past the clip's end and is filled up with silence.
      left[i] = right[i] = static_cast<float>(t < clip.seconds ? clip.sound(t) : 0.0);
    }
    // Counted in samples, to match the time base of 1/44100 s.
    chunk->pts = at;
    a.send(out, chunk);
  }
  a.send(out, nullptr);
  av_frame_free(&chunk);
}

void open(Encoder& e, AVFormatContext* out, const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) check(-1, name);
  e.ctx = avcodec_alloc_context3(codec);
  e.stream = avformat_new_stream(out, nullptr);
  // MP4 keeps the codec's headers in the file's own header, not in the packets. The encoder must
  // know before avcodec_open2, so main opens it only after this.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: video OUT.mp4 VARIANT\n");
    return 2;
  }
  const Video clip = video(std::stoi(argv[2]));
  AVFormatContext* out = nullptr;
  av_log_set_level(AV_LOG_ERROR);
  check(avformat_alloc_output_context2(&out, nullptr, "mp4", argv[1]), "container");
  out->flags |= AVFMT_FLAG_BITEXACT;
  Encoder v, a;
  open(v, out, "libx264");
  v.ctx->width = kW;
  v.ctx->height = kH;
  v.ctx->time_base = {1, kFps};
  v.ctx->framerate = {kFps, 1};
  v.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most 48 pictures, two seconds, between key pictures, which bounds how much a seek has to
  // decode.
  v.ctx->gop_size = kFps * 2;
  v.ctx->thread_count = 1;
  v.ctx->flags |= AV_CODEC_FLAG_BITEXACT;
  // These belong to x264 and count only if set before the encoder opens. The crf value holds the
  // quality steady and lets the bit rate vary.
  av_opt_set(v.ctx->priv_data, "preset", "medium", 0);
  av_opt_set(v.ctx->priv_data, "crf", "24", 0);
  av_opt_set(v.ctx->priv_data, "tune", "animation", 0);
  check(avcodec_open2(v.ctx, v.ctx->codec, nullptr), "video encoder");
  // The muxer reads the stream's parameters, not the encoder's. They are copied after the opening,
  // which fills in the codec's headers, and before the file's header is written.
  check(avcodec_parameters_from_context(v.stream->codecpar, v.ctx), "video parameters");
  v.stream->time_base = v.ctx->time_base;
  open(a, out, "aac");
  a.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
  a.ctx->sample_rate = kRate;
  av_channel_layout_default(&a.ctx->ch_layout, 2);
  a.ctx->bit_rate = 96000;
  a.ctx->time_base = {1, kRate};
  a.ctx->flags |= AV_CODEC_FLAG_BITEXACT;
  check(avcodec_open2(a.ctx, a.ctx->codec, nullptr), "audio encoder");
  check(avcodec_parameters_from_context(a.stream->codecpar, a.ctx), "audio parameters");
  a.stream->time_base = a.ctx->time_base;
  check(avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(out, nullptr), "header");
  writePictures(v, out, clip);
  writeSound(a, out, clip);
  // Both writers end with a drain, so no packet is still inside an encoder when the trailer
  // completes the file; the file is closed only after it.
  check(av_write_trailer(out), "trailer");
  avio_closep(&out->pb);
  avcodec_free_context(&v.ctx);
  avcodec_free_context(&a.ctx);
  avformat_free_context(out);
  return 0;
}
