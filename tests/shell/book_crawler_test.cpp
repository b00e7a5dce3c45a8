// The whole sample book, walked as a user would: from the home page, every button that changes
// the page is pressed on every page it leads to, until no new page turns up. Every page must
// load and start without an error line, every content page of the book must be reached, and
// between them the pages must show everything the program knows: each activity controller,
// each game, each player kind and each edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "answer_draw/edition.h"
#include "content/content_page.h"
#include "content/controller_registry.h"
#include "games/host/game_loader.h"
#include "photo/photo_edition.h"
#include "players/swf_kind.h"
#include "players/video_kind.h"
#include "runtime/display/text_field.h"
#include "runtime/module/class_registry.h"
#include "runtime/module/loader.h"
#include "runtime/module/module.h"
#include "runtime/module/module_extension.h"
#include "runtime/platform/file_location.h"
#include "support/book_session.h"

namespace lectern::shell {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;
constexpr const char* kPageLine = "此頁路徑為:";

// The names a page turns into navigation buttons, and the paging buttons of content pages.
bool pageChanging(const std::string& name) {
  if (name == "exitBtn" || name == "pdfBtn") return false;  // the exit and the chapter PDF
  for (const char* prefix : {"book", "dir", "section", "content", "exit", "back"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name == "open_wb" || name == "close_wb" || name == "btn_up" || name == "btn_down";
}

bool errorLine(const std::string& line) {
  return line.rfind("Error", 0) == 0 || line.find("Error :") != std::string::npos;
}

// An option's value as the first name of what it names ("" shows as "(none)"): two names of
// one kind or edition count as one.
template <class Names, class Parse>
std::string canonical(const Names& names, Parse parse, std::string_view option) {
  const auto meant = parse(option);
  if (!meant) return "unknown " + std::string(option);
  for (std::string_view name : names)
    if (parse(name) == meant) return name.empty() ? "(none)" : std::string(name);
  return std::string(option);
}

// What one visit of a page showed.
struct Visit {
  std::string file;  // the module file, as the shell logs it
  std::vector<std::string> buttons;
};

class BookCrawlerTest : public test::BookSessionTest {
 protected:
  BookCrawlerTest()
      : BookSessionTest({.documents = "crawler_documents", .open = {}, .loadFrames = 3}) {}

  // The last page file the shell logged since line `from`, or "".
  std::string pageSince(std::size_t from) {
    const auto& lines = t.logs().lines();
    std::string file;
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind(kPageLine, 0) == 0) file = lines[i].substr(std::string(kPageLine).size());
    return file;
  }

  // Presses a direct child of the page on show at its centre; the new page (if any) loads.
  void pressChild(const std::string& name) {
    auto holder = shell().shownHolder();
    rt::DisplayObject* button =
        holder && holder->content() ? holder->content()->childByName(name).get() : nullptr;
    if (!button) {
      ADD_FAILURE() << "no button " << name << " on the page";
      return;
    }
    // A press and a release on the button, as a finger taps it: navigation acts on the press,
    // the whiteboard's close button on the click.
    const rt::Point c = t.centreOf(*button);
    t.press(c.x, c.y);
    t.release(c.x, c.y);
    t.frames(3);
  }

  // Goes home and presses the path's buttons in turn; the file of the page reached.
  std::string follow(const std::vector<std::string>& path) {
    shell().changePage("HomePage");
    t.frames(3);
    std::string file = pageSince(0);
    for (const std::string& name : path) {
      const std::size_t from = t.logs().lines().size();
      pressChild(name);
      const std::string now = pageSince(from);
      if (!now.empty()) file = now;
    }
    return file;
  }

  // Runs the page on show for a second, then notes what it shows.
  Visit look(const std::string& file) {
    t.frames(24);
    Visit v{file, {}};
    auto holder = shell().shownHolder();
    if (!holder || !holder->content()) return v;
    for (const auto& child : holder->content()->children())
      if (pageChanging(child->name()) && child->visible() &&
          std::find(v.buttons.begin(), v.buttons.end(), child->name()) == v.buttons.end())
        v.buttons.push_back(child->name());
    noteWhatItShows(*holder, file);
    noteWhatCoversTheInstruction(*holder->content(), file);
    return v;
  }

  // The instruction line of a content page: the highest text under the title band.
  static const rt::TextField* instructionOf(const rt::Container& page) {
    const rt::TextField* best = nullptr;
    for (const auto& child : page.children()) {
      const auto* text = dynamic_cast<const rt::TextField*>(child.get());
      // An instruction runs across the page; labels and headings are narrower.
      if (!text || !text->visible() || text->text().empty() || text->y() < 105 || text->y() > 220 ||
          text->width() < 400)
        continue;
      if (!best || text->y() < best->y()) best = text;
    }
    return best;
  }

  // Where the laid-out words of a text stand on the page (not its whole box).
  static rt::Rect wordsOf(const rt::TextField& text) {
    const double inner = text.width() - 2 * rt::TextField::kGutter;
    double left = text.x() + rt::TextField::kGutter;
    if (text.align() == rt::TextAlign::Center) left += (inner - text.textWidth()) / 2;
    if (text.align() == rt::TextAlign::Right) left += inner - text.textWidth();
    return {left, text.y() + rt::TextField::kGutter, text.textWidth(), text.textHeight()};
  }

  // Every named part drawn above the instruction must stay off its words.
  void noteWhatCoversTheInstruction(const rt::Container& page, const std::string& file) {
    if (!dynamic_cast<const content::ContentPage*>(&page)) return;
    const rt::TextField* how = instructionOf(page);
    if (!how) return;
    rt::Rect words = wordsOf(*how);
    words = {words.x + 1, words.y + 1, words.width - 2, words.height - 2};  // touching is fine
    std::set<const rt::DisplayObject*> masks;                               // never drawn
    for (const auto& child : page.children())
      if (child->mask()) masks.insert(child->mask().get());
    bool above = false;
    for (const auto& child : page.children()) {
      if (child.get() == how) {
        above = true;
        continue;
      }
      if (!above || !child->visible() || child->alpha() <= 0 || masks.count(child.get()) ||
          child->name().rfind("instance", 0) == 0)
        continue;
      const rt::Rect b = child->bounds(&page);
      if (b.width > 0 && b.height > 0 && b.intersects(words))
        covered.push_back(file + ": " + child->name() + " covers \"" + how->text() + "\"");
    }
  }

  void noteWhatItShows(rt::Loader& holder, const std::string& file) {
    auto* contentPage = dynamic_cast<content::ContentPage*>(holder.content().get());
    if (!contentPage) return;
    if (!contentPage->controller()) {
      ADD_FAILURE() << "no controller started on " << file;
      return;
    }
    const std::string& cls = contentPage->controllerClass();
    shown.insert("controller " + cls);
    const auto& options = holder.module()->options();
    auto option = [&](const char* name) {
      auto it = options.find(name);
      return it == options.end() ? std::string() : it->second;
    };
    if (cls == "SwfPlayer")
      shown.insert("swfKind " +
                   canonical(players::swfKindOptions(), players::parseSwfKind, option("swfKind")));
    if (cls == "MoviePlayer")
      shown.insert("videoKind " + canonical(players::videoKindOptions(), players::parseVideoKind,
                                            option("videoKind")));
    if (cls == "PhotoViewer")
      shown.insert("photoEdition " +
                   canonical(photo::editionNames(), photo::editionNamed, option("photoEdition")));
    if (cls == "AnsNDraw") {
      const std::string edition = option("edition");
      const auto& names = answer_draw::AnsNDrawEdition::kNames;
      shown.insert("edition " + (std::find(names.begin(), names.end(), edition) != names.end()
                                     ? edition
                                     : std::string("full")));
    }
    if (cls == "DrawBoard" && holder.content()->childByName("btn_mag"))
      shown.insert("the drawing board's magnifier");
    if (auto* game = dynamic_cast<games::GameLoader*>(contentPage->controller()))
      if (game->loader() && game->loader()->module())
        shown.insert("game " + game->loader()->module()->family());
  }

  // Everything the program knows and the book should show.
  static std::set<std::string> known() {
    std::set<std::string> all;
    for (const std::string& name : content::ControllerRegistry::global().names())
      all.insert("controller " + name);
    for (const std::string& family : rt::ClassRegistry::global().families())
      if (family.rfind("game.", 0) == 0) all.insert("game " + family);
    for (std::string_view name : players::swfKindOptions())
      all.insert("swfKind " + canonical(players::swfKindOptions(), players::parseSwfKind, name));
    for (std::string_view name : players::videoKindOptions())
      all.insert("videoKind " +
                 canonical(players::videoKindOptions(), players::parseVideoKind, name));
    for (std::string_view name : photo::editionNames())
      all.insert("photoEdition " + canonical(photo::editionNames(), photo::editionNamed, name));
    for (std::string_view name : answer_draw::AnsNDrawEdition::kNames)
      all.insert("edition " + std::string(name));
    all.insert("the drawing board's magnifier");
    return all;
  }

  std::set<std::string> shown;
  std::vector<std::string> covered;
};

TEST_F(BookCrawlerTest, EveryPageLoadsAndTheBookShowsEverythingTheProgramKnows) {
  std::map<std::string, std::vector<std::string>> pathTo;  // file -> presses from home
  std::deque<std::string> queue;
  const std::string home = follow({});
  ASSERT_FALSE(home.empty());
  pathTo[home] = {};
  queue.push_back(home);
  std::vector<std::string> errors;

  while (!queue.empty()) {
    const std::string file = queue.front();
    queue.pop_front();
    const std::vector<std::string> path = pathTo[file];
    const std::size_t before = t.logs().lines().size();
    if (follow(path) != file) {
      ADD_FAILURE() << "the way to " << file << " no longer leads there";
      continue;
    }
    const Visit visit = look(file);
    for (std::size_t i = before; i < t.logs().lines().size(); ++i)
      if (errorLine(t.logs().lines()[i])) errors.push_back(file + ": " + t.logs().lines()[i]);

    for (const std::string& button : visit.buttons) {
      SCOPED_TRACE(file + " / " + button);
      if (follow(path) != file) break;
      const std::size_t from = t.logs().lines().size();
      pressChild(button);
      const std::string reached = pageSince(from);
      // What goes wrong after the press belongs to the page it leads to.
      for (std::size_t i = from; i < t.logs().lines().size(); ++i)
        if (errorLine(t.logs().lines()[i]))
          errors.push_back(file + " / " + button + ": " + t.logs().lines()[i]);
      if (reached.empty()) {
        ADD_FAILURE() << "pressing " << button << " on " << file << " changes no page";
        continue;
      }
      if (!pathTo.count(reached)) {
        std::vector<std::string> longer = path;
        longer.push_back(button);
        pathTo[reached] = longer;
        queue.push_back(reached);
      }
    }
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
  for (const std::string& c : covered) ADD_FAILURE() << c;

  // Every content page of the book is reached.
  const std::string ext(rt::kModuleExtension);
  for (const auto& entry : std::filesystem::directory_iterator(kApp / "page")) {
    if (entry.path().extension() != ext) continue;
    EXPECT_TRUE(pathTo.count(rt::fileUrl(entry.path())))
        << entry.path().filename() << " is not reached";
  }
  // What is shown is what the program knows.
  const std::set<std::string> all = known();
  std::vector<std::string> missing, extra;
  std::set_difference(all.begin(), all.end(), shown.begin(), shown.end(),
                      std::back_inserter(missing));
  std::set_difference(shown.begin(), shown.end(), all.begin(), all.end(),
                      std::back_inserter(extra));
  for (const std::string& m : missing) ADD_FAILURE() << "no page shows " << m;
  for (const std::string& e : extra)
    ADD_FAILURE() << "a page shows " << e << ", which the program does not know";
  std::cout << pathTo.size() << " pages reached\n";
}

}  // namespace
}  // namespace lectern::shell
