// The group filter over a chart: flat marks, and the branch mode that keeps the managers of
// matching boxes and the co-managers of a kept group.
#include <gtest/gtest.h>

#include <map>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "orgdata/formulas/GroupFilter.h"
#include "tests/fixtures/BoxFakes.h"
#include "vlx/XChReports.h"

using vlx::CPosition;

namespace {

class CGroup : public XChExpGroup, public vlx::CObj {
public:
  CGroup(XPtr<CExpression> condition, DWORD options) : m_condition(condition), m_options(options) {}
  LONG GetId() override { return 1; }
  bool GetExpression(CExpression** out) override {
    return m_condition ? XObjCopyRef(m_condition->Copy().get(), out) : XNoInterface(out);
  }
  bool GetCriteria(XChCriteria** out) override { return XNoInterface(out); }
  bool GetExpGroupStyle(CExpGroupStyle& style) override {
    style.displayOptions = m_options;
    return true;
  }
  bool EnumFieldDefs(XIterator**) override { return false; }
  bool ContainsBox(XChPosition*) override { return false; }
  LONG AddRef() override { return CObj::AddRef(); }
  LONG Release() override { return CObj::Release(); }

private:
  XPtr<CExpression> m_condition;
  DWORD m_options;
};

XPtr<CExpression> LevelIs(double level) {
  XVariant number;
  number.SetDouble(level);
  auto* compare = new expression::CExprBinaryNode(new expression::CExprVarNode(u"RELLEVEL", expression::rvNumber),
                                                  new expression::CExprConstNode(number, false),
                                                  expression::CExprBinaryNode::opEQ);
  return XPtr<CExpression>(new CExpression(compare, nullptr));
}

using Marks = std::map<XChPosition*, DWORD>;
void Take(XChPosition* box, DWORD mark, void* marks) { (*static_cast<Marks*>(marks))[box] = mark; }

// root ─ A ─ co-managers M1, M2 over the group G ─ W (level 3) ─ X (leaf)
class GroupFilterTest : public boxfakes::BoxTest {
protected:
  void SetUp() override {
    BoxTest::SetUp();
    A = Box(Root(), Unit());
    M1 = Box(A, Unit());
    M2 = Box(A, Unit());
    G = Box(A, Unit(false));
    W = Box(G, Unit());
    X = Box(W, Unit());
  }
  bool Run(XPtr<CExpression> condition, DWORD options) {
    XPtr<CGroup> group(new CGroup(condition, options));
    marks.clear();
    return vlxutils::ApplyGroupFilter(project.get(), Root(), group.get(), &Take, &marks);
  }
  CPosition *A = nullptr, *X = nullptr, *M1 = nullptr, *M2 = nullptr, *G = nullptr, *W = nullptr;
  Marks marks;
};

}  // namespace

TEST_F(GroupFilterTest, FlatMarksEveryBox) {
  ASSERT_EQ(M1->GetKind(), 2);
  EXPECT_TRUE(Run(LevelIs(2), 0));
  EXPECT_EQ(marks[M1], 0u);
  EXPECT_EQ(marks[A], 0x20u);
  EXPECT_EQ(marks[G], 0u);  // not a box of kinds 2 to 4
  EXPECT_FALSE(Run(LevelIs(9), 0x1));
  EXPECT_EQ(marks[X], 0x60u);
  EXPECT_TRUE(Run(XPtr<CExpression>(), 0));  // no condition: everything shown, boxes exist
  EXPECT_EQ(marks[X], 0u);
}

TEST_F(GroupFilterTest, BranchKeepsManagersAndTheWholeCoManagerGroup) {
  // W matches (level 3 below the shared group): the group, both co-managers and A stay.
  EXPECT_TRUE(Run(LevelIs(3), 0x2));
  EXPECT_EQ(marks[W], 0u);
  EXPECT_EQ(marks[G], 0u);
  EXPECT_EQ(marks[M1], 0x20u);
  EXPECT_EQ(marks[M2], 0x20u);
  EXPECT_EQ(marks[A], 0x20u);
  EXPECT_EQ(marks[X], 0x10u);  // a leaf that does not match is hidden
}
