/*
 * Writes the page's XML as a string, generates the sounds and pictures it names as WAV and PNG
 * bytes, and hands both to the module packer. The packer asks for media by path through a callback
 * that looks in a map, so the `src` paths in the XML and the map's keys must agree. Nothing is
 * random, so every call describes the same page. When packing gives no bytes the result is empty,
 * which callers have to check before loading it.
 */
#pragma once
// A typical page module made in memory: 50 placed objects (shapes, texts, clips, buttons),
// 5 library sounds and 3 pictures of 256 x 256.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "runtime/module/module_pack.h"

namespace lectern::rt::module::bench {

// A filled disc on a transparent square: for size 256 the radius is 102.4, so the corners stay
// clear and the PNG carries real alpha.
inline Bytes pngOf(int size, std::uint32_t rgb) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0,
                       (rgb & 255) / 255.0);
  // 6.3 is just over a full turn (about 6.283), so the circle closes without a gap.
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.5, 0, 6.3);
  cairo_fill(cr);
  cairo_destroy(cr);
  Bytes out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* o = static_cast<Bytes*>(closure);
        o->insert(o->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

// A second of silence as 16-bit mono WAV at 22050 Hz.
inline Bytes wavOf(int samples) {
  // Appends the low `n` bytes of `v`, lowest first, as WAV requires whatever the machine's byte
  // order.
  auto le = [](Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  Bytes b;
  const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
  for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36. For 22050 samples, data is 44100 and this field 44136.
  le(b, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  // Chunk length, PCM, one channel, sample rate, bytes per second (22050 * 2), bytes per sample
  // frame.
  le(b, 16, 4), le(b, 1, 2), le(b, 1, 2), le(b, 22050, 4), le(b, 44100, 4), le(b, 2, 2);
  le(b, 16, 2);
  for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
  le(b, data, 4);
  b.resize(b.size() + data, 0);
  return b;
}

inline Bytes typicalPage() {
  std::string xml = "<module width='800' height='600'>\n<library>\n";
  for (int i = 1; i <= 5; ++i)
    xml += "<sound id='sound_" + std::to_string(i) + "' src='sounds/s" + std::to_string(i) +
           ".wav'/>\n";
  for (int i = 1; i <= 3; ++i)
    xml +=
        "<picture id='pic" + std::to_string(i) + "' src='art/p" + std::to_string(i) + ".png'/>\n";
  xml +=
      "<clip id='Btn'><shape frames='1' fill='#4a90d9' rect='0 0 120 40' radius='8'/>"
      "<shape frames='2' fill='#f5a623' rect='0 0 120 40' radius='8'/>"
      "<text frames='1-2' x='10' y='8' width='100' size='16'>Go</text><stop/></clip>\n";
  xml += "</library>\n";
  for (int i = 0; i < 3; ++i)
    xml += "<picture name='art" + std::to_string(i) + "' symbol='pic" + std::to_string(i + 1) +
           "' x='" + std::to_string(i * 260) + "'/>\n";
  for (int i = 0; i < 20; ++i)
    xml += "<shape name='s" + std::to_string(i) + "' fill='#ccddee' stroke='#334455' " +
           "strokeWidth='2' d='M0 0 C20 -20 40 20 60 0 L60 40 Q30 60 0 40 Z' x='" +
           std::to_string(i * 30) + "' y='300'/>\n";
  // Six to a row: i = 7 lands at x 150, y 530.
  for (int i = 0; i < 12; ++i)
    xml += "<clip name='btn_" + std::to_string(i) + "' symbol='Btn' x='" +
           std::to_string(20 + (i % 6) * 130) + "' y='" + std::to_string(480 + (i / 6) * 50) +
           "'/>\n";
  for (int i = 0; i < 10; ++i)
    xml += "<text name='t" + std::to_string(i) + "' x='20' y='" + std::to_string(20 + i * 24) +
           "' width='300' size='14' color='#222'>Line " + std::to_string(i) + "</text>\n";
  for (int i = 0; i < 5; ++i)
    xml += "<button name='b" + std::to_string(i) + "' x='" + std::to_string(600) + "' y='" +
           std::to_string(i * 40) +
           "'><up><shape rect='0 0 30 30' fill='#888'/></up>"
           "<over><shape rect='0 0 30 30' fill='#aaa'/></over></button>\n";
  xml += "</module>\n";
  std::map<std::string, Bytes> media;
  for (int i = 1; i <= 5; ++i) media["sounds/s" + std::to_string(i) + ".wav"] = wavOf(22050);
  for (int i = 1; i <= 3; ++i)
    media["art/p" + std::to_string(i) + ".png"] =
        pngOf(256, 0x336699u * static_cast<std::uint32_t>(i));
  // A path missing from the map is reported to the packer as nullopt rather than as an empty file.
  auto r = packModule(xml, "typical.xml", [&](const std::string& p) -> std::optional<Bytes> {
    auto it = media.find(p);
    if (it == media.end()) return std::nullopt;
    return it->second;
  });
  for (const auto& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
  return r.bytes.value_or(Bytes{});
}

}  // namespace lectern::rt::module::bench
