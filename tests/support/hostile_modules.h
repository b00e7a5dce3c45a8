#pragma once
// Module files that a careless book maker or an attacker could hand the program, each small,
// each costly if it were taken as it asks: tests press into them through the shell, and the
// benchmarks time the loop while they load. Each comes with the reason it is refused for, or
// none when it loads.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/module/zip_archive.h"
#include "support/gzipped.h"

namespace lectern::test {

struct HostileModule {
  const char* what;
  std::function<rt::module::Bytes()> file;
  std::string refusal;  // what the refusal says; empty: the module loads
};

namespace hostile {

namespace fs = std::filesystem;
using Bytes = rt::module::Bytes;

inline Bytes textBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

inline std::string repeated(int n, const std::function<std::string(int)>& one) {
  std::string out;
  for (int i = 0; i < n; ++i) out += one(i);
  return out;
}

inline const std::string kSvgHead =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
    "width='80' height='60'>";

// A page (form A) with a way back home, holding `art` and the pictures `media` names, zipped
// as it is: the packer would refuse most of these. Empty when it cannot be written.
inline Bytes page(const std::string& art, const std::map<std::string, Bytes>& media = {}) {
  std::string xml = "<module class='Page' width='800' height='600'><options form='A'/><library>";
  std::vector<rt::module::ZipInput> files;
  int n = 0;
  for (const auto& [path, bytes] : media) {
    xml += "<picture id='m" + std::to_string(n++) + "' src='" + path + "'/>";
    files.push_back({path, bytes, true});
  }
  xml += "</library>";
  for (std::size_t i = 0; i < media.size(); ++i)
    xml += "<picture symbol='m" + std::to_string(i) + "'/>";
  xml += art + "<button name='backHome'><up><shape rect='0 0 100 40'/></up></button></module>";
  files.push_back(
      {"module.xml", {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, true});
  std::string error;
  return rt::module::writeZip(files, error).value_or(Bytes{});
}

inline Bytes fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace hostile

// `app` is the folder of the built sample book (its shell, whiteboard and games).
inline std::vector<HostileModule> hostileModules(const std::filesystem::path& app) {
  using namespace hostile;
  auto svgPage = [](const std::string& body) {
    return [body] { return page("", {{"art/p.svg", textBytes(kSvgHead + body + "</svg>")}}); };
  };
  return {
      {"an SVG text of 200,000 words",
       svgPage("<text y='20'>" + repeated(200000, [](int) { return "word "; }) + "</text>"),
       "picture \"art/p.svg\" refused: its texts draw 800000 characters, more than "
       "20000"},
      {"a compressed SVG of 64 MB of spaces",
       [] {
         return page("", {{"art/p.svg",
                           gzipped(textBytes(kSvgHead + std::string(64 << 20, ' ') + "</svg>"))}});
       },
       "picture \"art/p.svg\" refused: its markup is larger than 16777216 bytes"},
      {"an SVG of 400,000 rectangles",
       svgPage(repeated(400000, [](int) { return "<rect width='1' height='1'/>"; })),
       "picture \"art/p.svg\" refused: it draws 400001 elements, more than 20000"},
      {"an SVG whose uses fan out",
       svgPage("<defs><rect id='g0' width='1' height='1'/>" +
               repeated(8,
                        [](int i) {
                          return "<g id='g" + std::to_string(i + 1) + "'>" +
                                 repeated(10,
                                          [i](int) {
                                            return "<use xlink:href='#g" + std::to_string(i) +
                                                   "'/>";
                                          }) +
                                 "</g>";
                        }) +
               "</defs><use xlink:href='#g8'/>"),
       "picture \"art/p.svg\" refused: it draws "},
      {"an SVG chain of 50,000 uses",
       svgPage("<defs><rect id='u0' width='1' height='1'/>" +
               repeated(50000,
                        [](int i) {
                          return "<use id='u" + std::to_string(i + 1) + "' xlink:href='#u" +
                                 std::to_string(i) + "'/>";
                        }) +
               "</defs><use xlink:href='#u50000'/>"),
       "picture \"art/p.svg\" refused: what it costs to draw cannot be told: markup "
       "nested too deep"},
      {"an SVG path of 600,000 points",
       svgPage("<path d='M0 0" +
               repeated(600000, [](int i) { return " L" + std::to_string(i % 80) + " 1"; }) +
               "'/>"),
       "picture \"art/p.svg\" refused: its paths draw 600001 points, more than 200000"},
      {"60 blurs each under the limit",
       svgPage("<filter id='f'><feGaussianBlur stdDeviation='4'/></filter>" +
               repeated(60, [](int) { return "<rect width='80' height='60' filter='url(#f)'/>"; })),
       ""},
      {"a shape of 600,000 path commands",
       [] {
         return page("<shape fill='#000' d='M0 0" +
                     repeated(600000, [](int i) { return " L" + std::to_string(i % 800) + " 1"; }) +
                     "'/>");
       },
       "module.xml:1: a clip builds more than 200000 path commands"},
      {"a text field of 4 MB",
       [] { return page("<text width='400'>" + std::string(4 << 20, 'x') + "</text>"); },
       "module.xml:1: a clip builds more than 262144 bytes of text"},
      {"two shapes that mask each other",
       [] {
         return page(
             "<shape name='a' mask='b' rect='0 0 9 9'/><shape name='b' mask='a' "
             "rect='0 0 9 9'/>");
       },
       "module.xml:1: \"a\" is masked through itself"},
      {"the shell itself", [app] { return fileBytes(app / "shell.lmod"); },
       "its class \"Main\" is not a page"},
      {"the whiteboard", [app] { return fileBytes(app / "WhiteBoard.lmod"); },
       "its class \"whiteBoardMain\" is not a page"},
      {"a game", [app] { return fileBytes(app / "game" / "puzzle.lmod"); },
       "its class \"GameMain\" is not a page"},
  };
}

}  // namespace lectern::test
