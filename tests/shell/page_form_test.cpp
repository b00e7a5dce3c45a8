/*
 * Tables for the pure functions behind a page's buttons and its version label. isNavigationName
 * decides by form whether a button name takes part, and routePress picks the action for its press;
 * parsePageForm reads the form option, and versionLabel turns the text of an XML file into a label
 * or nothing.
 */
#include "shell/page_form.h"

#include <gtest/gtest.h>

#include "shell/version_label.h"

namespace lectern::shell {
namespace {

// Some names count by their beginning, so directions, background and exitBtn2 pass as well. Others
// need the exact name: open_wb2 and pdfBtn2 fail. Case matters, as Dir1 shows. Form C differs in
// one name, pdfBtn.
TEST(PageForm, NavigationNameTest) {
  struct Case {
    const char* name;
    bool navAB;
    bool navC;
  };
  const Case cases[] = {
      {"dir1", true, true},         {"section7", true, true},   {"content5", true, true},
      {"exitBtn", true, true},      {"backBook", true, true},   {"backPrev", true, true},
      {"open_wb", true, true},      {"bookmark", true, true},   {"book", true, true},
      {"directions", true, true},   {"background", true, true}, {"exitBtn2", true, true},
      {"pdfBtn", true, false},      {"Dir1", false, false},     {"ba", false, false},
      {"di", false, false},         {"open_wb2", false, false}, {"pdfBtn2", false, false},
      {"versionTxt", false, false}, {"", false, false},         {"sound_btn", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isNavigationName(c.name, PageForm::A), c.navAB);
    EXPECT_EQ(isNavigationName(c.name, PageForm::B), c.navAB);
    EXPECT_EQ(isNavigationName(c.name, PageForm::C), c.navC);
  }
}

// The route does not say whether a button takes part. pdfBtn in form C routes to ChangePage,
// though isNavigationName refuses it there, so a caller needs both answers. Only the exact exitBtn
// exits; exitBtn2 changes page.
TEST(PageForm, PressRouting) {
  struct Case {
    const char* name;
    PressRoute ab;
    PressRoute c;
  };
  const Case cases[] = {
      {"exitBtn", PressRoute::ExitAll, PressRoute::ExitAll},
      {"pdfBtn", PressRoute::OpenPdf, PressRoute::ChangePage},
      {"exitBtn2", PressRoute::ChangePage, PressRoute::ChangePage},
      {"dir3", PressRoute::ChangePage, PressRoute::ChangePage},
      {"open_wb", PressRoute::ChangePage, PressRoute::ChangePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(routePress(c.name, PageForm::A), c.ab);
    EXPECT_EQ(routePress(c.name, PageForm::B), c.ab);
    EXPECT_EQ(routePress(c.name, PageForm::C), c.c);
  }
}

// A missing option means form A, but an empty or lower-case one is an error and gives nullopt, so
// the caller can tell the two apart.
TEST(PageForm, FormOption) {
  EXPECT_EQ(parsePageForm(std::nullopt), PageForm::A);
  EXPECT_EQ(parsePageForm("A"), PageForm::A);
  EXPECT_EQ(parsePageForm("B"), PageForm::B);
  EXPECT_EQ(parsePageForm("C"), PageForm::C);
  EXPECT_EQ(parsePageForm("c"), std::nullopt);
  EXPECT_EQ(parsePageForm(""), std::nullopt);
  EXPECT_TRUE(servesVersionLabel(PageForm::A));
  EXPECT_TRUE(servesVersionLabel(PageForm::B));
  EXPECT_FALSE(servesVersionLabel(PageForm::C));
}

// Two kinds of "no version" are kept apart. Well-formed XML without a direct version child, or
// with an empty one, gives the bare prefix; text that does not parse gives nullopt. With several
// version elements the first counts, and entities are decoded.
TEST(VersionLabel, Cases) {
  struct Case {
    const char* xml;
    std::optional<std::string> label;
  };
  const Case cases[] = {
      {"<root><version>1.2.3</version></root>", "版本號:1.2.3"},
      {"<?xml version=\"1.0\"?><anything a=\"1\"><other>x</other><version>2019A</version>"
       "</anything>",
       "版本號:2019A"},
      {"<root><other>x</other></root>", "版本號:"},
      {"<root><version/></root>", "版本號:"},
      {"<root><version>1</version><version>2</version></root>", "版本號:1"},
      {"<root><inner><version>9</version></inner></root>", "版本號:"},  // direct children only
      {"<root><version>1 &amp; 2</version></root>", "版本號:1 & 2"},
      {"<root><version>1", std::nullopt},
      {"", std::nullopt},
      {"not xml", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(versionLabel(c.xml), c.label);
  }
  EXPECT_EQ(versionFile("/opt/lectern"), std::filesystem::path("/opt/lectern/version.xml"));
}

}  // namespace
}  // namespace lectern::shell
