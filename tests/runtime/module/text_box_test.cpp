// A text that its module gives no height is one line of its faces tall, with the gutters: the
// tall CJK faces are not cut by a box measured from the size alone.
#include <gtest/gtest.h>

#include "runtime/display/text_field.h"
#include "runtime/module/module_builder.h"

namespace lectern::rt {
namespace {

TEST(ModuleText, ATextWithoutAHeightHoldsOneLineOfItsFaces) {
  struct Case {
    double size;
    bool bold;
    const char* text;
  };
  for (const Case& c : {Case{10, false, "Hg"}, Case{18, false, "國語"}, Case{20, true, "選擇動畫"},
                        Case{40, true, "活動五 gjpqy"}}) {
    SCOPED_TRACE(c.text);
    module::TextDesc desc;
    desc.text = c.text;
    desc.size = c.size;
    desc.bold = c.bold;
    desc.width = 400;
    auto field = makeText(desc, false);
    EXPECT_NEAR(field->boxHeight(), field->textHeight() + 2 * TextField::kGutter, 1e-9);
    EXPECT_EQ(field->maxScrollV(), 1);
    desc.height = 12;  // a height written is kept
    EXPECT_EQ(makeText(desc, false)->boxHeight(), 12);
  }
}

}  // namespace
}  // namespace lectern::rt
