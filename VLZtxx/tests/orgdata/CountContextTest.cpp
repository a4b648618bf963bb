// The count context over boxes: level variables, the level node, persons without a box, and
// the position test's shortcuts.
#include <gtest/gtest.h>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "tests/fixtures/BoxFakes.h"

using namespace projectfakes;
using namespace orgfakes;
using namespace boxfakes;

namespace {

using expression::CExprBinaryNode;

XPtr<CExpression> LevelIs(const char16_t* variable, double level) {
  XVariant number;
  number.SetDouble(level);
  auto* compare = new CExprBinaryNode(new expression::CExprVarNode(variable, expression::rvNumber),
                                      new expression::CExprConstNode(number, false), CExprBinaryNode::opEQ);
  return XPtr<CExpression>(new CExpression(compare, nullptr));
}

class CountContextTest : public BoxTest {};

}  // namespace

TEST_F(CountContextTest, LevelsOfBoxesAndPersons) {
  auto boss = Box(Root(), Unit());
  auto worker = Box(boss, Unit());
  auto department = Box(boss, Group());  // a group node without record
  XChPosition* top = boss.get();
  struct Case {
    XChPosition* box;
    const char16_t* variable;
    double level;
    bool holds;
  };
  for (const Case c : {Case{top, u"ABSLEVEL", 1, true}, Case{top, u"ABSLEVEL", 2, false}, Case{top, u"RELLEVEL", 1, true},
                       Case{worker.get(), u"RELLEVEL", 2, true}, Case{department.get(), u"RELLEVEL", -1, true},
                       Case{department.get(), u"ABSLEVEL", 1, false}, Case{top, u"NOSUCH", 1, false}})
    EXPECT_EQ(vlxutils::TestPosition(c.box, LevelIs(c.variable, c.level), nullptr), c.holds)
        << c.box->GetKind() << " " << c.level << " " << static_cast<char>(c.variable[0]);
  EXPECT_EQ(vlxutils::GetPositionLevel(worker.get()), 2);
  EXPECT_EQ(vlxutils::GetPositionLevel(Root().get()), -1);

  // Names are compared without regard to case; a person without a box has no level.
  vlxutils::CPosCountContext context(project.get(), false);
  XVariant value;
  ASSERT_TRUE(context.SetPosition(worker.get(), nullptr).GetVariable(u"RelLevel", value));
  EXPECT_EQ(value.GetDouble(), 2.0);
  context.SetPerson(nullptr);
  EXPECT_FALSE(context.GetVariable(u"RELLEVEL", value));
  EXPECT_FALSE(context.GetVariable(u"ABSLEVEL", value));
  EXPECT_EQ(context.GetObjectLevel(), 0);

  // One context asked for many boxes, from the bottom up and then again, counts each as the walk
  // to the top does, group nodes in between included.
  auto underGroup = Box(department, Unit());
  auto below = Box(underGroup, Unit());
  vlxutils::CPosCountContext reused(project.get(), false);
  for (int round = 0; round < 2; ++round)
    for (XChPosition* box : std::initializer_list<XChPosition*>{below.get(), underGroup.get(), department.get(), worker.get(), top, Root().get()})
      EXPECT_EQ(reused.SetPosition(box, nullptr).GetObjectLevel(), vlxutils::GetPositionLevel(box)) << round << " " << box->GetKind();
}

TEST_F(CountContextTest, PositionTestShortcuts) {
  auto boss = Box(Root(), Unit());
  EXPECT_TRUE(vlxutils::TestPosition(nullptr, CExpression::New(false), nullptr));
  EXPECT_TRUE(vlxutils::TestPosition(boss.get(), nullptr, nullptr));
  XPtr<CExpression> empty(new CExpression());
  EXPECT_TRUE(vlxutils::TestPosition(boss.get(), empty, nullptr));
  EXPECT_FALSE(vlxutils::TestPosition(boss.get(), CExpression::New(false), nullptr));
}
