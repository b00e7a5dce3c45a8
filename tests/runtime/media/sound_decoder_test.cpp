// Decoding sound files from bytes into the mixer's format, and reporting files that are not
// sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/media/held_sockets.h"
#include "runtime/media/sound_data.h"

namespace lectern::rt {
namespace {

std::vector<std::byte> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

std::vector<std::byte> readSoundFile(const std::string& name) {
  return readBytes(std::filesystem::path(LECTERN_TEST_DATA_DIR) / "sounds" / name);
}

double rms(const SoundData& s, int side, std::int64_t from, std::int64_t to) {
  double sum = 0;
  for (std::int64_t i = from; i < to; ++i) sum += std::pow(s.samples()[2 * i + side], 2);
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The files are written by tests/data/sounds/make_test_sounds.cpp.
TEST(SoundDecoderTest, DecodesEachFormatToStereoAtTheOutputRate) {
  struct Case {
    const char* file;
    double lengthMs;
    double toleranceMs;  // compressed formats pad their last block
  };
  const Case cases[] = {
      {"tone_mono_8k_u8.wav", 250, 1},
      {"tone_mono_22k.ogg", 500, 20},
      {"tone_stereo_44k.mp3", 500, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto bytes = readSoundFile(c.file);
    ASSERT_FALSE(bytes.empty());
    auto sound = SoundData::decode(bytes, c.file);
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lengthMs(), c.lengthMs, c.toleranceMs);
    EXPECT_EQ(sound->name(), c.file);
    // A 0.5 amplitude sine has an RMS of about 0.354 on both sides (the middle avoids codec
    // ramps at the edges).
    std::int64_t from = sound->frameCount() / 4, to = sound->frameCount() / 2;
    EXPECT_NEAR(rms(*sound, 0, from, to), 0.354, 0.03);
    EXPECT_NEAR(rms(*sound, 1, from, to), 0.354, 0.03);
  }
}

TEST(SoundDecoderTest, KeepsExactLevelsAndChannelOrderOfPcm) {
  auto sound = SoundData::decode(readSoundFile("dc_stereo_44k.wav"), "dc");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->frameCount(), 2205);
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{1000}, sound->frameCount() - 1}) {
    EXPECT_NEAR(sound->samples()[2 * i], 0.5f, 1e-4);
    EXPECT_NEAR(sound->samples()[2 * i + 1], -0.25f, 1e-4);
  }
}

TEST(SoundDecoderTest, BytesThatAreNoSoundAreReportedNotPlayed) {
  auto ogg = readSoundFile("tone_mono_22k.ogg");
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"text", {}});
  for (char ch : std::string("this is not a sound file at all, just some words"))
    cases.back().bytes.push_back(static_cast<std::byte>(ch));
  cases.push_back({"cut header", std::vector<std::byte>(ogg.begin(), ogg.begin() + 60)});
  cases.push_back({"zeros", std::vector<std::byte>(4096, std::byte{0})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    auto sound = SoundData::decode(c.bytes, "sounds/bad.ogg");
    EXPECT_EQ(sound, nullptr);
    EXPECT_TRUE(log.containsSubstring("cannot decode sound sounds/bad.ogg"));
  }
}

// A sound longer than it may be is refused, unlogged (its caller says why): from its header
// when that declares the length, else once the limit has been decoded.
TEST(SoundDecoderTest, ASoundPastItsLengthLimitIsRefused) {
  const auto ogg = readSoundFile("tone_mono_22k.ogg");  // declares and holds half a second
  struct Case {
    double maxSeconds;
    bool kept;
    double decodedFrom, decodedTo;  // seconds decoded
  };
  const Case cases[] = {
      {1, true, 0.49, 0.52},
      {0.25, false, 0, 0},          // refused from the header, nothing decoded
      {0.497, false, 0.497, 0.52},  // within the header's slack: caught while decoding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxSeconds);
    LogCapture log;
    SoundDecodeReport report;
    auto sound = SoundData::decode(ogg, "long", c.maxSeconds, &report);
    EXPECT_EQ(sound != nullptr, c.kept);
    EXPECT_EQ(report.tooLong, !c.kept);
    EXPECT_GE(report.seconds, c.decodedFrom);
    EXPECT_LE(report.seconds, c.decodedTo);
    EXPECT_TRUE(log.lines().empty());
  }
}

// Inputs that once made the decoder fail (kept in fuzz/finds/sound/): each ends in a sound, in
// a logged refusal or in one as too long (for its caller to report). One changes its channel
// layout mid-stream.
TEST(SoundDecoderTest, InputsThatOnceFailedEndInASoundOrARefusal) {
  const std::filesystem::path finds =
      std::filesystem::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "finds" / "sound";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(finds)) {
    SCOPED_TRACE(entry.path().filename().string());
    LogCapture log;
    SoundDecodeReport report;
    auto sound = SoundData::decode(readBytes(entry.path()), "find", 60, &report);
    if (!sound && !report.tooLong) {
      EXPECT_TRUE(log.containsSubstring("cannot decode sound find"));
    }
    ++seen;
  }
  EXPECT_GE(seen, 1);
}

std::vector<std::byte> readFuzzInput(const char* kind, const char* name) {
  return readBytes(std::filesystem::path(LECTERN_TEST_SOURCE_DIR) / ".." / "fuzz" / kind / "sound" /
                   name);
}

// What the header says is enough to refuse these, before anything is decoded: a network
// session (whose demuxer would bind ports and wait for packets), a rate whose converter alone
// would take gigabytes, a length past any count of frames.
TEST(SoundDecoderTest, WhatItsHeaderRulesOutIsRefusedBeforeAnyWork) {
  using testing::heldSockets;
  struct Case {
    const char* kind;
    const char* name;
    const char* why;  // the line logged; none: refused as too long, unlogged
  };
  const Case cases[] = {
      {"seeds", "session.sdp",
       "Error: cannot decode sound sdp: not a sound file (sdp data, not WAV, Ogg or MP3)"},
      {"seeds", "rate_536879936.wav",
       "Error: cannot decode sound wav: a sample rate of 536879936 Hz, more than 384000"},
      {"finds", "absurd_length.ogg", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = heldSockets();
    LogCapture log;
    SoundDecodeReport report;
    const std::string name = std::filesystem::path(c.name).extension().string().substr(1);
    EXPECT_EQ(SoundData::decode(readFuzzInput(c.kind, c.name), name, 60, &report), nullptr);
    EXPECT_EQ(report.seconds, 0);
    EXPECT_EQ(report.tooLong, c.why == nullptr);
    EXPECT_EQ(log.lines(), c.why ? std::vector<std::string>{c.why} : std::vector<std::string>{});
    EXPECT_EQ(heldSockets(), before);
  }
}

TEST(SoundDecoderTest, ADamagedMiddleKeepsTheRestOfTheSound) {
  auto bytes = readSoundFile("tone_stereo_44k.mp3");
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 200; ++i)
    bytes[i] = std::byte{0x5a};
  LogCapture log;
  auto sound = SoundData::decode(bytes, "damaged");
  ASSERT_TRUE(sound);
  EXPECT_GT(sound->lengthMs(), 250);
}

}  // namespace
}  // namespace lectern::rt
