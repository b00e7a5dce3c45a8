/*
 * Checks that loadText works in two steps: the call queues the work on a Loop, and the file is
 * read and a handler called when runDue() takes that turn. The tests therefore look at the outcome
 * before and after runDue(). The Scope passed in owns the load, and ending it cancels what is
 * pending.
 */
#include "runtime/platform/text_load.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/platform/file_location.h"
#include "runtime/platform/temp_folder.h"

namespace lectern::rt {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Both fields stay empty until a handler runs, which tells "not finished" from "loaded an empty
// text".
struct Outcomes {
  std::optional<std::string> text;
  std::optional<FileError> error;
};

// The handlers keep a reference to `out`, so it has to outlive the loop turn that completes the
// load.
TaskId load(Loop& loop, const std::string& source, Scope& scope, Outcomes& out) {
  return loadText(
      loop, source, scope, [&out](const std::string& t) { out.text = t; },
      [&out](const FileError& e) { out.error = e; });
}

TEST(TextLoad, CompletesOnALaterTurnByPathOrUrl) {
  TempFolder dir;
  const std::string xml = "<v><version>5.2.0</version></v>";
  writeFile(dir / "第五冊 app/version.xml", xml);
  FileLocation file(dir / "第五冊 app/version.xml");
  // The folder name has CJK characters and a space, so the URL form has to be decoded back to the
  // same path.
  for (const std::string& source : {file.nativePath(), file.url()}) {
    Loop loop;
    Scope scope;
    Outcomes out;
    load(loop, source, scope, out);
    EXPECT_FALSE(out.text.has_value()) << "completed inside the call: " << source;
    loop.runDue();
    ASSERT_TRUE(out.text.has_value()) << source;
    EXPECT_EQ(*out.text, xml);
    EXPECT_FALSE(out.error.has_value());
  }
}

// The three bytes EF BB BF are the UTF-8 byte order mark; the text handed over starts at "<".
TEST(TextLoad, DropsALeadingByteOrderMark) {
  TempFolder dir;
  writeFile(dir / "version.xml", "\xEF\xBB\xBF<v/>");
  Loop loop;
  Scope scope;
  Outcomes out;
  load(loop, (dir / "version.xml").string(), scope, out);
  loop.runDue();
  EXPECT_EQ(out.text, "<v/>");
}

TEST(TextLoad, FailureIsSilentOrReportedOnALaterTurn) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "folder");
  const std::string sources[] = {
      (dir / "missing.xml").string(), (dir / "folder").string(),
      "version.xml",                     // relative: no base to take it against
      "http://127.0.0.1/version.xml",    // nothing is fetched from a network
      "file://server/share/version.xml"  // not this machine
  };
  for (const std::string& source : sources) {
    Loop loop;
    Scope scope;
    Outcomes out;
    load(loop, source, scope, out);
    // Even a source that could be refused at once, such as a relative path, must not call the
    // handler from inside loadText.
    EXPECT_FALSE(out.error.has_value()) << source;
    loop.runDue();
    EXPECT_FALSE(out.text.has_value()) << source;
    EXPECT_TRUE(out.error.has_value()) << source;

    // Without an error handler nothing at all happens.
    bool loaded = false;
    // The same failing source again on the same loop and scope, this time with the error handler
    // left out.
    loadText(loop, source, scope, [&](const std::string&) { loaded = true; });
    loop.runDue();
    EXPECT_FALSE(loaded) << source;
  }
}

TEST(TextLoad, EndingTheOwnerCancelsIt) {
  TempFolder dir;
  writeFile(dir / "version.xml", "<v/>");
  Loop loop;
  Outcomes out;
  {
    Scope scope;
    load(loop, (dir / "version.xml").string(), scope, out);
    // One load that would succeed and one that would fail, so that both handlers are shown to stay
    // quiet after the scope ends.
    load(loop, (dir / "missing.xml").string(), scope, out);
    scope.end();
  }
  loop.runDue();
  EXPECT_FALSE(out.text.has_value());
  EXPECT_FALSE(out.error.has_value());
  EXPECT_EQ(loop.pendingCount(), 0u);

  // A scope that has ended before the call takes no new load either. `out` is still empty from the
  // first half, so a text here could come only from this load.
  Scope ended;
  ended.end();
  load(loop, (dir / "version.xml").string(), ended, out);
  loop.runDue();
  EXPECT_FALSE(out.text.has_value());
}

TEST(TextLoad, ReadsTheFileWhenItsTurnComes) {
  TempFolder dir;
  Loop loop;
  Scope scope;
  Outcomes out;
  load(loop, (dir / "version.xml").string(), scope, out);
  // The file does not exist when load() is called, so reading it at that moment would have failed.
  writeFile(dir / "version.xml", "<v>late</v>");  // written before the turn
  loop.runDue();
  EXPECT_EQ(out.text, "<v>late</v>");
}

}  // namespace
}  // namespace lectern::rt
