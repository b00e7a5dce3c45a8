// Every exercise page of the sample book carries the feedback sounds its controller plays. A
// missing one is only a log line when the child answers, so a page without it is silent where a
// right or wrong answer should be heard; the crawler, which presses no answers, never notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lectern {
namespace {

namespace fs = std::filesystem;

// The library sounds each exercise plays, by the attribute that names it on a page.
const std::map<std::string, std::vector<std::string>>& feedbackSounds() {
  static const std::map<std::string, std::vector<std::string>> sounds = {
      {"custom3", {"sound_ans", "sound_wrong"}},
      {"custom5", {"sound_right", "sound_wrong"}},
      {"custom6", {"sound_good"}},
      {"custom7", {"sound_ans", "sound_wrong"}},
      {"custom8", {"sound_good"}},
      {"custom9", {"sound_good"}},
      {"custom11", {"sound_good", "sound_bad"}},
      {"custom14", {"sound_right", "sound_wrong"}},
      {"custom16", {"sound_right", "sound_win", "sound_wrong"}},
      {"custom17", {"sound_ans"}},
      {"custom18", {"sound_ans"}},
      {"opActivity", {"sound_3", "sound_4"}},
      {"EventImport", {"sound_story"}},
      {"CircleGame", {"sound_explain", "sound_right", "sound_wrong", "sound_end"}},
      {"WaterGame", {"sound_explain", "sound_right", "sound_wrong", "sound_end"}},
  };
  return sounds;
}

TEST(BookFeedbackSounds, EveryExercisePageCarriesTheSoundsItsControllerPlays) {
  const fs::path pages = fs::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "book" / "page";
  const std::regex attribute(R"re(<text name="attributeTxt"[^>]*>([^<]*)</text>)re");
  const std::regex sound(R"re(<sound id="([^"]+)")re");
  int exercises = 0;
  for (const auto& entry : fs::directory_iterator(pages)) {
    std::ifstream in(entry.path() / "module.xml", std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(xml, m, attribute)) continue;
    auto row = feedbackSounds().find(m[1].str());
    if (row == feedbackSounds().end()) continue;
    ++exercises;
    std::set<std::string> library;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), sound);
         it != std::sregex_iterator(); ++it)
      library.insert((*it)[1].str());
    for (const std::string& name : row->second)
      EXPECT_TRUE(library.count(name))
          << entry.path().filename() << " (" << row->first << ") has no " << name;
  }
  EXPECT_GT(exercises, 0) << "no exercise page found under " << pages;
}

}  // namespace
}  // namespace lectern
