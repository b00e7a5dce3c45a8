// The display tree: names, parent and stage links, children API, transforms, bounds and
// geometry, colour transforms and the property bag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using test::rect;
using test::RectLeaf;

// Returns the child names in index order, so one comparison against a list checks both which
// children are present and how they are stacked.
std::vector<std::string> names(const Container& c) {
  std::vector<std::string> out;
  for (auto& child : c.children()) out.push_back(child->name());
  return out;
}

// The name is set before the container is returned, so a call can be nested straight inside
// addChild, which hands the same child back.
std::shared_ptr<Container> named(const std::string& name) {
  auto c = make<Container>();
  c->setName(name);
  return c;
}

// rfind with a start position of 0 can only match at the very beginning, so this is a prefix test.
// What follows the prefix is left open, except that two objects must differ.
TEST(Tree, UnnamedObjectsGetDistinctInstanceNames) {
  auto a = make<Container>(), b = make<Container>();
  EXPECT_EQ(a->name().rfind("instance", 0), 0u);
  EXPECT_NE(a->name(), b->name());
  a->setName("btn_play");
  EXPECT_EQ(a->name(), "btn_play");
}

TEST(Tree, ChildrenApi) {
  using V = std::vector<std::string>;
  auto page = named("page");
  auto a = page->addChild(named("a"));
  auto b = page->addChild(named("b"));
  // Inserting at 0 shifts the existing children up: a goes from 0 to 1 and b from 1 to 2.
  auto c = page->addChildAt(named("c"), 0);
  EXPECT_EQ(names(*page), (V{"c", "a", "b"}));
  EXPECT_EQ(page->numChildren(), 3);
  EXPECT_EQ(page->childAt(1), a);
  // An index past either end gives null rather than failing, so callers have to check the result.
  EXPECT_EQ(page->childAt(3), nullptr);
  EXPECT_EQ(page->childAt(-1), nullptr);
  EXPECT_EQ(page->indexOf(b.get()), 2);
  EXPECT_EQ(page->indexOf(page.get()), -1);

  page->addChild(c);  // re-adding moves to the top
  EXPECT_EQ(names(*page), (V{"a", "b", "c"}));
  page->setChildIndex(c, 0);
  EXPECT_EQ(names(*page), (V{"c", "a", "b"}));
  // addChildAt on a child already in this parent moves it and makes no second entry: {c, a, b}
  // with b put at 0 becomes {b, c, a}.
  page->addChildAt(b, 0);
  EXPECT_EQ(names(*page), (V{"b", "c", "a"}));

  // Removal hands the child back and clears its parent link. The local pointer still owns it, so
  // the parent can be read afterwards.
  EXPECT_EQ(page->removeChild(c), c);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(names(*page), (V{"b", "a"}));
  EXPECT_EQ(page->removeChildAt(0), b);
  EXPECT_EQ(names(*page), (V{"a"}));
}

// Two children share the name "hit", and the one with the lower index wins. "deep" is a grandchild
// of page, so a lookup on page must not find it.
TEST(Tree, ChildByNameIsDirectAndFirstMatch) {
  auto page = named("page");
  auto first = page->addChild(named("hit"));
  page->addChild(named("hit"));
  auto holder = page->addChild(named("holder"));
  holder->addChild(named("deep"));
  EXPECT_EQ(page->childByName("hit"), first);
  EXPECT_EQ(page->childByName("deep"), nullptr);
  EXPECT_EQ(page->childByName("missing"), nullptr);
  EXPECT_NE(page->childAs<Container>("holder"), nullptr);
}

// The relation runs downwards only: page contains deep through holder, holder does not contain
// page, and a null argument is simply not contained.
TEST(Tree, ContainsCoversSelfAndDescendants) {
  auto page = named("page");
  auto holder = page->addChild(named("holder"));
  auto deep = holder->addChild(named("deep"));
  auto other = named("other");
  EXPECT_TRUE(page->contains(page.get()));
  EXPECT_TRUE(page->contains(deep.get()));
  EXPECT_FALSE(holder->contains(page.get()));
  EXPECT_FALSE(page->contains(other.get()));
  EXPECT_FALSE(page->contains(nullptr));
}

// A child has one parent at a time. addChild detaches it from the old one itself, so no
// removeChild call is needed first.
TEST(Tree, AddingToAnotherParentMovesTheChild) {
  auto p1 = named("p1"), p2 = named("p2");
  auto child = p1->addChild(named("child"));
  p2->addChild(child);
  EXPECT_EQ(p1->numChildren(), 0);
  EXPECT_EQ(child->parent(), p2.get());
}

// Each of the seven refused calls writes exactly one log line: three addChild, one removeChild,
// one removeChildAt and two setChildIndex. The capture has to exist before the first of them for
// the count to come out at 7.
TEST(Tree, MistakesAreLoggedAndChangeNothing) {
  LogCapture logs;
  auto page = named("page");
  auto holder = page->addChild(named("holder"));
  auto stranger = named("stranger");
  EXPECT_EQ(holder->addChild(page), nullptr);  // would contain its own parent
  EXPECT_EQ(page->addChild(page), nullptr);
  EXPECT_EQ(page->addChild(std::shared_ptr<Container>{}), nullptr);
  EXPECT_EQ(page->removeChild(stranger), nullptr);
  EXPECT_EQ(page->removeChildAt(5), nullptr);
  page->setChildIndex(holder, 4);
  page->setChildIndex(stranger, 0);
  EXPECT_EQ(page->numChildren(), 1);
  EXPECT_EQ(page->parent(), nullptr);
  EXPECT_EQ(logs.lines().size(), 7u);
  // An index past the end on add is clamped (and logged).
  page->addChildAt(named("late"), 9);
  // Only holder was in the list, so the index 9 is cut to 1, the first free place.
  EXPECT_EQ(page->childAt(1)->name(), "late");
}

// The stage link of a whole subtree follows its topmost object: attaching or removing page changes
// what the grandchild deep reports.
TEST(Tree, StageIsSetOnlyWhileConnected) {
  test::TestStage t;
  auto page = named("page");
  auto deep = page->addChild(named("holder"))->addChild(named("deep"));
  EXPECT_EQ(deep->stage(), nullptr);
  t.stage().addChild(page);
  EXPECT_EQ(deep->stage(), &t.stage());
  EXPECT_EQ(&deep->root(), &t.stage());
  t.stage().removeChild(page);
  EXPECT_EQ(deep->stage(), nullptr);
  // Leaving the stage cuts only the link above page. The links inside the subtree stay, so deep
  // still reaches page through holder.
  EXPECT_EQ(deep->parent()->parent(), page.get());
}

// Readings lie above -180 and up to and including 180, whole turns being taken off: 190 - 360 =
// -170, 540 - 360 = 180, and -180 reads as 180.
TEST(Transform, RotationReadsBackInHalfOpenRange) {
  struct Case {
    double set, read;
  };
  const Case cases[] = {{45, 45}, {180, 180}, {-180, 180}, {190, -170},  {-190, 170},
                        {360, 0}, {540, 180}, {-540, 180}, {720.5, 0.5}, {-90, -90}};
  for (auto c : cases) {
    // A new object for each case keeps an earlier rotation from influencing the next reading.
    auto o = make<Container>();
    o->setRotation(c.set);
    EXPECT_DOUBLE_EQ(o->rotation(), c.read) << c.set;
  }
}

// A rejected value leaves the property as it was: the position keeps the 5 and 6 set before, while
// scale and rotation keep their defaults of 1 and 0.
TEST(Transform, NonFiniteValuesAreIgnored) {
  auto o = make<Container>();
  o->setPosition(5, 6);
  o->setX(NAN);
  o->setY(INFINITY);
  o->setScaleX(NAN);
  o->setRotation(NAN);
  EXPECT_EQ(o->x(), 5);
  EXPECT_EQ(o->y(), 6);
  EXPECT_EQ(o->scaleX(), 1);
  EXPECT_EQ(o->rotation(), 0);
}

TEST(Bounds, WidthAndHeightIncludeStrokesAndFollowScale) {
  auto leaf = make<RectLeaf>(0, 0, 100, 50, 2);  // stroke 4 wide: 2 each side
  // The stroke adds 2 on both sides: 100 + 4 = 104 and 50 + 4 = 54. The later steps all start from
  // these unscaled sizes.
  EXPECT_DOUBLE_EQ(leaf->width(), 104);
  EXPECT_DOUBLE_EQ(leaf->height(), 54);
  leaf->setScaleX(0.5);
  EXPECT_DOUBLE_EQ(leaf->width(), 52);
  // Setting a size really sets the scale, measured against the unscaled size and not the current
  // one: 208 / 104 = 2, and below 27 / 54 = 0.5.
  leaf->setWidth(208);
  EXPECT_DOUBLE_EQ(leaf->scaleX(), 2);
  leaf->setHeight(27);
  EXPECT_DOUBLE_EQ(leaf->scaleY(), 0.5);
  leaf->setRotation(90);
  // After a quarter turn the width seen by the parent is the scaled height, 54 * 0.5 = 27. The
  // rotation brings rounding, hence the tolerance.
  EXPECT_NEAR(leaf->width(), 27, 1e-9);  // in the parent's space
}

// No scale can stretch a width of 0 to 100, so the scale must stay at 1 and not turn infinite.
TEST(Bounds, SettingTheSizeOfAnEmptyObjectDoesNothing) {
  auto empty = make<Container>();
  empty->setWidth(100);
  EXPECT_EQ(empty->scaleX(), 1);
  EXPECT_EQ(empty->width(), 0);
}

// An object without content reports the zero rectangle in any space. In page's space holder does
// not become {10, 10, 0, 0}, although it sits there.
TEST(Bounds, EmptyIsZeroRectAnywhere) {
  auto page = named("page");
  page->setPosition(30, 40);
  auto holder = page->addChild(named("holder"));
  holder->setPosition(10, 10);
  EXPECT_EQ(holder->bounds(nullptr), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(holder->bounds(page.get()), (Rect{0, 0, 0, 0}));
}

TEST(Bounds, InAnySpace) {
  test::TestStage t;
  auto page = t.stage().addChild(named("page"));
  page->setPosition(100, 50);
  page->setScaleX(2);
  auto holder = page->addChild(named("holder"));
  holder->setPosition(10, 0);
  holder->addChild(rect(0, 0, 20, 10));
  auto invisible = holder->addChild(rect(30, 0, 10, 10));
  invisible->setVisible(false);  // still counted
  // A null space means the object's own. The squares span 0 to 20 and 30 to 40, so the union is 40
  // wide, gap included.
  EXPECT_EQ(holder->bounds(nullptr), (Rect{0, 0, 40, 10}));
  EXPECT_EQ(holder->bounds(page.get()), (Rect{10, 0, 40, 10}));
  // Through both parents: x = 100 + 2 * 10 = 120, width = 2 * 40 = 80, and y only moves by 50.
  EXPECT_EQ(holder->bounds(&t.stage()), (Rect{120, 50, 80, 10}));
  // The target space may also lie below the object; page's content is then mapped back through
  // holder's transform.
  EXPECT_EQ(page->bounds(holder.get()), (Rect{0, 0, 40, 10}));
  EXPECT_DOUBLE_EQ(page->width(), 80);
}

TEST(Geometry, LocalGlobalRoundTripAndConcatenatedMatrix) {
  auto page = named("page");
  page->setPosition(100, 0);
  page->setRotation(90);
  auto holder = page->addChild(named("holder"));
  holder->setPosition(10, 0);
  holder->setScaleY(3);
  Point g = holder->localToGlobal({0, 1});
  // (0,1) -> scaled (0,3) -> moved (10,3) -> rotated 90° (-3,10) -> moved (97,10)
  EXPECT_NEAR(g.x, 97, 1e-9);
  EXPECT_NEAR(g.y, 10, 1e-9);
  Point back = holder->globalToLocal(g);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 1, 1e-9);
  // The concatenated matrix must send a point to the same place as localToGlobal, so the two ways
  // of converting cannot drift apart.
  Point viaMatrix = holder->concatenatedMatrix().apply({0, 1});
  EXPECT_NEAR(viaMatrix.x, g.x, 1e-9);
  EXPECT_NEAR(viaMatrix.y, g.y, 1e-9);
}

// A zero scale leaves a matrix without an inverse. The converted point's value is not pinned, only
// that it hits nothing.
TEST(Geometry, ZeroScaleHitsNothingAndDoesNotCrash) {
  auto leaf = rect(0, 0, 10, 10);
  leaf->setScaleX(0);
  Point p = leaf->globalToLocal({5, 5});
  EXPECT_FALSE(leaf->contentHit(p));
  EXPECT_FALSE(leaf->hitTestPoint(5, 5, true));
}

TEST(Geometry, PointerPositionInAnySpace) {
  test::TestStage t;
  auto page = t.stage().addChild(named("page"));
  page->setPosition(100, 100);
  page->setScaleX(2);
  t.move(150, 130);
  EXPECT_EQ(t.stage().mouseX(), 150);
  // Stage position back into page's space: (150 - 100) / 2 = 25 across, and 130 - 100 = 30 down,
  // where there is no scaling.
  EXPECT_EQ(page->mouseX(), 25);
  EXPECT_EQ(page->mouseY(), 30);
  auto off = named("off");  // not on a stage: the last pointer position, in its own space
  off->setPosition(50, 0);
  EXPECT_EQ(off->mouseX(), 100);
}

TEST(Geometry, HitTestObjectAndPoint) {
  struct Case {
    Rect a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
      {{0, 0, 10, 10}, {10, 0, 10, 10}, true},  // touching edges count
      {{0, 0, 10, 10}, {11, 0, 10, 10}, false},
      {{0, 0, 10, 10}, {2, 2, 2, 2}, true},  // inside
  };
  for (const auto& c : cases) {
    auto a = rect(c.a.x, c.a.y, c.a.width, c.a.height);
    auto b = rect(c.b.x, c.b.y, c.b.width, c.b.height);
    // The test is made in both directions because overlap must not depend on which object asks.
    EXPECT_EQ(a->hitTestObject(*b), c.overlap);
    EXPECT_EQ(b->hitTestObject(*a), c.overlap);
  }
  auto empty = make<Container>();
  // The empty object's zero rectangle lies inside the other one, yet having no content means it
  // overlaps nothing.
  EXPECT_FALSE(empty->hitTestObject(*rect(-5, -5, 10, 10)));

  auto holder = named("holder");
  holder->setPosition(100, 100);
  holder->addChild(rect(0, 0, 10, 10));
  EXPECT_TRUE(holder->hitTestPoint(105, 110));
  EXPECT_FALSE(holder->hitTestPoint(5, 5));
  holder->addChild(rect(20, 20, 10, 10));
  // The second square stretches the box to 100..130 on both axes, and 115 falls in the gap between
  // 110 and 120. Only the shape form of the test sees that gap.
  EXPECT_TRUE(holder->hitTestPoint(115, 115));         // inside the box
  EXPECT_FALSE(holder->hitTestPoint(115, 115, true));  // but nothing painted there
  EXPECT_TRUE(holder->hitTestPoint(125, 125, true));
}

TEST(ColourTransform, ConcatenatesDownTheTreeAndAlphaIsItsMultiplier) {
  auto page = named("page");
  auto holder = page->addChild(named("holder"));
  ColorTransform pageCt;
  pageCt.redMultiplier = 0.5;
  pageCt.redOffset = 10;
  page->setColorTransform(pageCt);
  ColorTransform holderCt;
  holderCt.redMultiplier = 0.5;
  holderCt.redOffset = 100;
  holder->setColorTransform(holderCt);
  // Alpha is set after the transform because both write the same alpha multiplier.
  holder->setAlpha(0.5);
  page->setAlpha(0.5);
  ColorTransform ct = holder->concatenatedColorTransform();
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.25);
  // The child's transform is applied first and the parent's to its result, so the child's offset
  // is scaled too: 0.5 * 100 + 10 = 60.
  EXPECT_DOUBLE_EQ(ct.redOffset, 10 + 0.5 * 100);
  EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.25);
  // The object's own transform keeps its 0.5; the product with page's alpha appears only in the
  // concatenated one.
  EXPECT_DOUBLE_EQ(holder->colorTransform().alphaMultiplier, 0.5);
}

TEST(Mask, OneMaskServesOneObject) {
  auto a = named("a"), b = named("b");
  auto m = rect(0, 0, 5, 5);
  a->setMask(m);
  EXPECT_TRUE(m->isMask());
  EXPECT_EQ(m->maskedObject(), a.get());
  // Giving the mask to b takes it from a, so the links on both sides have to be updated together.
  b->setMask(m);
  EXPECT_EQ(a->mask(), nullptr);
  EXPECT_EQ(m->maskedObject(), b.get());
  b->setMask(nullptr);
  EXPECT_FALSE(m->isMask());
}

TEST(PropertyBag, KeepsNumbersTextsFlagsAndWeakObjects) {
  auto clip = named("clip");
  clip->setProp("orix", 12.5);
  clip->setProp("kind", "rect");
  clip->setProp("done", true);
  EXPECT_EQ(clip->prop("orix").number(), 12.5);
  // A value can be read as another type than it was stored as: the number 12.5 also reads as text.
  EXPECT_EQ(clip->prop("orix").text(), "12.5");
  EXPECT_EQ(clip->prop("kind").text(), "rect");
  EXPECT_TRUE(clip->prop("done").flag());
  EXPECT_FALSE(clip->prop("missing").isSet());
  // A missing number reads as NaN, which equals nothing, itself included, so it needs isnan here.
  EXPECT_TRUE(std::isnan(clip->prop("missing").number()));
  {
    // The inner scope ends the only owning reference to the partner, which is what the check after
    // it depends on.
    auto other = named("other");
    clip->setProp("partner", other);
    EXPECT_EQ(clip->prop("partner").object(), other);
  }
  EXPECT_EQ(clip->prop("partner").object(), nullptr);  // the bag does not keep it alive
  clip->removeProp("kind");
  EXPECT_FALSE(clip->hasProp("kind"));
}

}  // namespace
}  // namespace lectern::rt
