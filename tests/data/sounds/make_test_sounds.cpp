// Writes the small sound files of the media tests into the current folder. Not part of the
// build; run it again only to change the files (the tests rely on the shapes written here).
// From the repository root:
//   g++ -std=c++20 -I. tests/data/sounds/make_test_sounds.cpp -o /tmp/make_test_sounds
//       $(pkg-config --cflags --libs libavformat libavcodec libavutil)
//   (cd tests/data/sounds && /tmp/make_test_sounds)
#include <cstdio>
#include <fstream>

#include "bench/runtime/media/sound_encoder.h"

using lectern::bench::encodeSound;
using lectern::bench::SampleBuffer;
using lectern::bench::sineTone;

namespace {

void save(const char* path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  std::printf("%s: %zu bytes\n", path, bytes.size());
}

}  // namespace

int main() {
  // 0.05 s of constant levels, left 0.5 and right -0.25: exact values and channel order.
  SampleBuffer dc{{}, 2, 44100};
  for (int i = 0; i < 2205; ++i) {
    dc.samples.push_back(0.5f);
    dc.samples.push_back(-0.25f);
  }
  save("dc_stereo_44k.wav", encodeSound(dc, "pcm_s16le", "wav"));
  // 0.25 s of a 440 Hz tone, 8-bit mono at 8 kHz: resampling and mono to stereo.
  save("tone_mono_8k_u8.wav", encodeSound(sineTone(0.25, 440, 0.5, 1, 8000), "pcm_u8", "wav"));
  // 0.5 s of a 440 Hz tone in the two compressed formats.
  save("tone_mono_22k.ogg",
       encodeSound(sineTone(0.5, 440, 0.5, 1, 22050), "libvorbis", "ogg", 48000));
  save("tone_stereo_44k.mp3",
       encodeSound(sineTone(0.5, 440, 0.5, 2, 44100), "libmp3lame", "mp3", 64000));
  // silent_hour.ogg (an hour of silence, 8 kHz mono, 240 KB) is not written here; it came from
  //   ffmpeg -f lavfi -i anullsrc=r=8000:cl=mono -t 3600 -c:a libvorbis -q:a -1
  //          -map_metadata -1 -fflags +bitexact -page_duration 60000000 silent_hour.ogg
  return 0;
}
