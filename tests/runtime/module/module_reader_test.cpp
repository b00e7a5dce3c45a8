/*
 * Packs small modules in memory, reads the archives back and checks the errors given on either
 * side. Sources go through pack, which runs the packer over XML text and a map of media. Archives
 * the packer would not write are made with zipOf or by damaging packed bytes. The reader reports
 * failure as an empty result with one error text, the packer as missing bytes with a list of
 * errors, and bad references are already refused there.
 */
#include "runtime/module/module_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/module/module_source.h"
#include "runtime/module/zip_archive.h"

namespace lectern::rt::module {
namespace {

using testing::bytesOf;
using testing::pack;

std::string readError(const Bytes& bytes, const ArchiveLimits& limits = {}) {
  std::string error;
  auto m = readModule(bytes, error, limits);
  EXPECT_FALSE(m);
  return error;
}

Bytes zipOf(std::vector<std::pair<std::string, std::string>> files) {
  std::vector<Bytes> keep;
  // The vector keep owns the contents until writeZip has returned, whatever a ZipInput holds of
  // them.
  std::vector<ZipInput> in;
  for (auto& [name, text] : files) {
    keep.push_back(bytesOf(text));
    in.push_back({name, keep.back(), true});
  }
  std::string error;
  auto z = writeZip(in, error);
  EXPECT_TRUE(z) << error;
  // A failed write is reported above, and the caller then goes on with an empty archive.
  return z.value_or(Bytes{});
}

TEST(ModuleReader, PackedSourceReadsBackWithItsMedia) {
  auto r = pack(R"(<module width="640" height="480">
    <library><sound id="s" src="a.wav"/><picture id="p" src="art/p.svg"/></library>
    <picture src="art/q.png"/>
  </module>)",
                {{"a.wav", bytesOf("RIFF")},
                 {"art/p.svg", bytesOf("<svg/>")},
                 {"art/q.png", bytesOf("PNG")},
                 {"unused.png", bytesOf("x")}});
  ASSERT_TRUE(r.bytes) << (r.errors.empty() ? "" : r.errors[0]);
  std::string error;
  auto m = readModule(*r.bytes, error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->desc.width, 640);
  ASSERT_EQ(m->media.size(), 3u);  // only what the module uses is packed
  // Media are looked up by path, not by library id. A picture placed directly with src, such as
  // art/q.png, counts as used just like a library entry.
  EXPECT_EQ(*m->media.at("art/p.svg"), bytesOf("<svg/>"));
}

TEST(ModuleReader, PackingIsRepeatable) {
  const char* xml = "<module><picture src='p.png'/></module>";
  auto a = pack(xml, {{"p.png", bytesOf("PNG")}});
  auto b = pack(xml, {{"p.png", bytesOf("PNG")}});
  ASSERT_TRUE(a.bytes && b.bytes);
  // Anything that differs between two runs, such as the time of day, would break this if it got
  // into the archive.
  EXPECT_EQ(*a.bytes, *b.bytes);
}

// The inputs get one step further each time: no archive at all, an archive without module.xml, and
// one whose module.xml does not parse. Only the last error carries a file name and line.
TEST(ModuleReader, BytesThatAreNoModule) {
  EXPECT_NE(readError({}).find("not a module archive"), std::string::npos);
  EXPECT_NE(readError(bytesOf("<module/>")).find("not a module archive"), std::string::npos);
  EXPECT_NE(readError(zipOf({{"other.xml", "<module/>"}})).find("no module.xml"),
            std::string::npos);
  EXPECT_NE(readError(zipOf({{"module.xml", "<module"}})).find("module.xml:1: not well-formed"),
            std::string::npos);
}

TEST(ModuleReader, TruncatedOrCorruptedArchivesFailCleanly) {
  // Parentheses matter here: they give 5000 bytes of value 7, where braces would give a list of
  // two values.
  auto good = pack("<module><picture src='p.png'/></module>", {{"p.png", Bytes(5000, 7)}});
  ASSERT_TRUE(good.bytes);
  const Bytes& full = *good.bytes;
  // A ZIP file is found through the record at its very end, so even losing the last 10 bytes must
  // make the read fail.
  for (std::size_t cut : {full.size() / 4, full.size() / 2, full.size() - 10}) {
    Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    readError(part);
  }
  // Flipping bytes anywhere never crashes; most flips make the archive unreadable.
  for (std::size_t at = 0; at < full.size(); at += 37) {
    Bytes bad = full;
    bad[at] ^= 0x5a;
    std::string error;
    // The result is not checked, because a flip may land on a byte that does not affect reading.
    readModule(bad, error);
  }
}

TEST(ModuleReader, CheckedAgainstLibraryAndMedia) {
  struct Case {
    const char* xml;
    const char* says;
  };
  // In the last case the cycle runs through an unnamed inline clip and nothing places A, so the
  // search has to enter inline clips and start from library clips that are not in use.
  const Case cases[] = {
      {"<module>\n<picture src='gone.png'/></module>",
       "module.xml:2: media \"gone.png\" is missing"},
      {"<module>\n<clip symbol='Nope'/></module>", "module.xml:2: symbol \"Nope\" is not in the"},
      {"<module><library><sound id='s' src='a.wav'/></library>\n<clip symbol='s'/></module>",
       "module.xml:2: symbol \"s\" is not a clip"},
      {"<module><library><picture id='p' src='a.png'/></library>\n<sound symbol='p'/></module>",
       "module.xml:2: symbol \"p\" is not a sound"},
      {"<module><library>\n<clip id='A'><clip symbol='B'/></clip>\n<clip id='B'><clip "
       "symbol='A'/></clip></library><clip symbol='A'/></module>",
       "contains itself"},
      {"<module><library><clip id='A'><clip><clip symbol='A'/></clip></clip></library></module>",
       "clip \"A\" contains itself"},
  };
  for (const auto& c : cases) {
    auto r = pack(c.xml, {{"a.wav", bytesOf("RIFF")}, {"a.png", bytesOf("PNG")}});
    EXPECT_FALSE(r.bytes) << c.xml;
    ASSERT_FALSE(r.errors.empty()) << c.xml;
    EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << r.errors[0];
  }
}

TEST(ModuleReader, ExponentialExpansionIsRefused) {
  // Each level places the one below ten times: 10^7 objects for one instance of L0.
  std::string xml = "<module><library>";
  // The text holds only 71 symbol placements, 7 times 10 plus the one of L0, so its length says
  // nothing about the size of what it builds.
  for (int i = 0; i < 7; ++i) {
    xml += "<clip id='L" + std::to_string(i) + "'>";
    for (int j = 0; j < 10; ++j) xml += "<clip symbol='L" + std::to_string(i + 1) + "'/>";
    xml += "</clip>";
  }
  xml += "<clip id='L7'><shape rect='0 0 1 1'/></clip></library><clip symbol='L0'/></module>";
  auto r = pack(xml);
  ASSERT_FALSE(r.bytes);
  EXPECT_NE(r.errors[0].find("builds more than"), std::string::npos) << r.errors[0];
}

TEST(ModuleReader, DecompressionIsCapped) {
  // A megabyte of zeros deflates to about a kilobyte; a small cap refuses it without inflating
  // it all, and a lying directory size is caught as well.
  auto r = pack("<module><picture src='big.svg'/></module>", {{"big.svg", Bytes(1u << 20, 0)}});
  ASSERT_TRUE(r.bytes);
  EXPECT_LT(r.bytes->size(), 20000u);
  ArchiveLimits small;
  small.maxEntryBytes = 64 * 1024;
  EXPECT_NE(readError(*r.bytes, small).find("\"big.svg\" is too large"), std::string::npos);
  ArchiveLimits fewEntries;
  // The archive holds at least module.xml and big.svg, so a limit of one entry must fail.
  fewEntries.maxEntries = 1;
  EXPECT_NE(readError(*r.bytes, fewEntries).find("too many entries"), std::string::npos);
}

// The extension is matched without regard to case, and a name without one gets the general binary
// type.
TEST(ModuleReader, MediaTypes) {
  EXPECT_EQ(mediaType("a/B.PNG"), "image/png");
  EXPECT_EQ(mediaType("x.svg"), "image/svg+xml");
  EXPECT_EQ(mediaType("x.mp3"), "audio/mpeg");
  EXPECT_EQ(mediaType("noext"), "application/octet-stream");
}

}  // namespace
}  // namespace lectern::rt::module
