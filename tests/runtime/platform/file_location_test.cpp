/*
 * Checks the conversion between native paths and file URLs, and the joining of paths as text. A
 * path must come back unchanged from its URL, and a URL that does not name a local file must give
 * no location. The work is on names alone, so the files need not exist.
 */
#include "runtime/platform/file_location.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern::rt {
namespace {

TEST(FileLocation, UrlFormEncodesSpacesAndCjkAsUtf8) {
  FileLocation file("/home/teacher/My Book/dir/第五冊 #1.lec");
  EXPECT_EQ(file.nativePath(), "/home/teacher/My Book/dir/第五冊 #1.lec");
  // Each UTF-8 byte is escaped by itself: 第 is E7 AC AC and becomes %E7%AC%AC. "#" becomes %23,
  // since it would otherwise begin a fragment.
  EXPECT_EQ(file.url(),
            "file:///home/teacher/My%20Book/dir/%E7%AC%AC%E4%BA%94%E5%86%8A%20%231.lec");
  EXPECT_EQ(FileLocation("/a-b_c.d~e/x").url(), "file:///a-b_c.d~e/x");
}

TEST(FileLocation, UrlReadsBackToTheSameLocation) {
  // These paths hold characters that mean something in a URL. The "%" of "%41" must itself be
  // escaped, or the path would come back with an "A".
  for (const char* path :
       {"/home/teacher/My Book/第五冊/version.xml", "/tmp/100%/a?b#c", "/x/%41 literal", "/"}) {
    FileLocation file{std::filesystem::path(path)};
    auto back = FileLocation::fromUrl(file.url());
    ASSERT_TRUE(back.has_value()) << path;
    EXPECT_EQ(back->nativePath(), path);
  }
  auto localhost = FileLocation::fromUrl("FILE://localhost/opt/book/version.xml");
  ASSERT_TRUE(localhost.has_value());
  EXPECT_EQ(localhost->nativePath(), "/opt/book/version.xml");
}

TEST(FileLocation, FromUrlRejectsWhatIsNoLocalFile) {
  // Covers other schemes and hosts, relative forms, broken escapes, queries and fragments. %00
  // would put a zero byte into the path, where system calls take it to end.
  for (const char* url : {"http://example.org/version.xml", "file://server/share/x.xml",
                          "file:relative.xml", "version.xml", "file:///a%2", "file:///a%zz",
                          "file:///a%00b", "file:///a?query", "file:///a#top", ""}) {
    EXPECT_FALSE(FileLocation::fromUrl(url).has_value()) << url;
  }
}

TEST(FileLocation, ChildJoinsAsTextWithoutLeavingTheRoot) {
  FileLocation base("/opt/lectern");
  EXPECT_EQ(base.child("dir/dir1.lec").nativePath(), "/opt/lectern/dir/dir1.lec");
  EXPECT_EQ(FileLocation("/opt/lectern/").child("swf/a.lec").nativePath(),
            "/opt/lectern/swf/a.lec");
  EXPECT_EQ(base.child("swf/").child("").nativePath(), "/opt/lectern/swf/");
  // The "/" operator of std::filesystem would drop the base here and give "/etc/passwd".
  EXPECT_EQ(base.child("/etc/passwd").nativePath(), "/opt/lectern/etc/passwd");
  EXPECT_EQ(base.child("pdf/5_2_3.pdf").parent().nativePath(), "/opt/lectern/pdf");
  // The trailing slash is not a level of its own; parent_path of std::filesystem would only remove
  // the slash.
  EXPECT_EQ(FileLocation("/opt/lectern/swf/").parent().nativePath(), "/opt/lectern");
}

TEST(FileLocation, RelativePathIsTakenAgainstTheWorkingFolder) {
  FileLocation file("notes.xml");
  EXPECT_TRUE(file.path().is_absolute());
  EXPECT_EQ(file.path(), std::filesystem::current_path() / "notes.xml");
}

}  // namespace
}  // namespace lectern::rt
