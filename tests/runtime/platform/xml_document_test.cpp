/*
 * Checks what parseXml makes of a text: a document whose root() is the top element, or an error
 * with a message, line and column. Results are read through pugixml nodes, so `doc` must stay
 * alive while they are in use.
 */
#include "runtime/platform/xml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern::rt {
namespace {

// The declaration and comment before the top element must not be taken for the root. The two
// numeric references, one hexadecimal and one decimal, give 黑 and 板.
TEST(Xml, GivesChildrenAttributesAndText) {
  auto doc = parseXml(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>\n"
      "\t\t<sub1 name=\"a &amp; &quot;b&quot;\">x &lt;y&gt; &#x9ED1;&#26495;\n</sub1>\n"
      "\t</recordText>");
  ASSERT_TRUE(doc.ok()) << doc.error().message;
  pugi::xml_node root = doc->root();
  EXPECT_STREQ(root.name(), "recordText");
  pugi::xml_node sub = root.child("sub1");
  EXPECT_STREQ(sub.attribute("name").value(), "a & \"b\"");
  EXPECT_STREQ(sub.text().get(), "x <y> 黑板\n");
}

// In text, "\r\n" and a lone "\r" both become one "\n". In an attribute the pair becomes a single
// space, not two.
TEST(Xml, NormalisesLineEndings) {
  auto doc = parseXml("<r a=\"1\r\n2\">one\r\ntwo\rthree\n</r>");
  ASSERT_TRUE(doc.ok());
  EXPECT_STREQ(doc->root().text().get(), "one\ntwo\nthree\n");
  EXPECT_STREQ(doc->root().attribute("a").value(), "1 2");  // attribute value normalisation
}

// References to entities declared in the document stay in the text as written, and the doctype is
// not kept as the first node.
TEST(Xml, NeverExpandsDeclaredOrExternalEntities) {
  auto doc = parseXml(
      "<!DOCTYPE r [\n"
      "  <!ENTITY secret SYSTEM \"file:///etc/passwd\">\n"
      "  <!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">\n"
      "]>\n"
      "<r><a>&secret;</a><b>&lol2;</b></r>");
  ASSERT_TRUE(doc.ok()) << doc.error().message;
  EXPECT_STREQ(doc->root().child("a").text().get(), "&secret;");
  EXPECT_STREQ(doc->root().child("b").text().get(), "&lol2;");
  EXPECT_FALSE(doc->document().first_child().type() == pugi::node_doctype);
}

// Lines and columns count from 1. In "<a></b>" column 6 is the "b" of the closing tag that does
// not match. In the 中文 row the second "<" is the 7th character but the 11th byte.
TEST(Xml, ReportsWhereTheTextIsBroken) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"", 1, 1},
      {"   \n  ", 2, 3},
      {"<r>\n  <sub1>unclosed\n</r>", 3, 3},
      {"<r>\n<a></b>\n</r>", 2, 6},
      {"<r>中文<</r>", 1, 7},  // characters, not bytes
      {"<r a=\"1></r>", 1, 7},
  };
  for (const Case& c : cases) {
    auto doc = parseXml(c.text);
    ASSERT_FALSE(doc.ok()) << c.text;
    EXPECT_EQ(doc.error().line, c.line) << c.text << ": " << doc.error().message;
    EXPECT_EQ(doc.error().column, c.column) << c.text << ": " << doc.error().message;
    EXPECT_NE(doc.error().message.find("line " + std::to_string(c.line)), std::string::npos);
  }
}

}  // namespace
}  // namespace lectern::rt
