// Type checking and repair, negations, visits, listings and copies of trees.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ExprFakes.h"

using namespace exprtest;
using namespace expression;
using Op = CExprBinaryNode;

namespace {

class FakeTypeChange : public ITypeChange {
public:
  FakeTypeChange(bool removed, const XVariant& value) : m_removed(removed), m_value(value) {}
  bool IsRemoved() override { return m_removed; }
  bool GetChangeValue(XVariant& value) override {
    value = m_value;
    return !value.IsEmpty();
  }

private:
  bool m_removed;
  XVariant m_value;
};

class ShiftedIds : public IXFieldAssigner {
public:
  LONG AssignField(LONG id) override { return id + 100; }
};

class ExprRepair : public ::testing::Test {
protected:
  NodePtr Eq(FakeField* field, const XVariant& value) { return Bin(Field(field), Op::opEQ, Const(value)); }
  IExprNode* Root(const CExpression& expression) {
    XPtr<IExprNode> root;
    expression.GetRootNode(&root);
    return root.get();
  }

  XPtr<FakeField> a{new FakeField(1, u"A", eftAmount)};
  XPtr<FakeField> b{new FakeField(2, u"B", eftAmount)};
  XPtr<FakeField> t{new FakeField(3, u"T", eftText)};
  XPtr<FakeConstant> rate{new FakeConstant(12, u"Rate", Number(2.5))};
};

TEST_F(ExprRepair, FieldChangesRepairTheTree) {
  enum Action { kRemove, kRetype };
  struct Case {
    NodePtr root;
    Action action;
    FakeField* field;
    EFieldType type;
    const char16_t* expected;
  } cases[] = {
      {And(Eq(a, Number(1)), Eq(b, Number(2))), kRemove, a, eftNone, u"[B] = 2"},
      {Or(Eq(a, Number(1)), Eq(b, Number(2))), kRemove, b, eftNone, u"[A] = 1"},
      {Eq(a, Number(1)), kRemove, a, eftNone, u"FALSE"},
      {IsTest(a, CExprIsHiddenNode::hoIsHidden), kRemove, a, eftNone, u"TRUE"},
      {Eq(a, Number(1)), kRetype, a, eftNone, u"TRUE"},
      {Bin(Field(t), Op::opSub, Const(Number(5))), kRetype, t, eftText, u"5"},
      {Bin(Field(t), Op::opAdd, Const(Number(5))), kRetype, t, eftText, u"[T] + 5"},
      {Not(Const(Bool(true))), kRetype, a, eftAmount, u"FALSE"},
      {And(Const(Bool(true)), Eq(a, Number(1))), kRetype, a, eftAmount, u"[A] = 1"},
      {Or(Const(Bool(false)), Eq(a, Number(1))), kRetype, a, eftAmount, u"[A] = 1"},
      {Or(Const(Bool(true)), Eq(a, Number(1))), kRetype, a, eftAmount, u"TRUE"},
      {And(Eq(a, Number(1)), Const(Bool(false))), kRetype, a, eftAmount, u"FALSE"},
      {Dot(Field(a), Field(b)), kRetype, a, eftAmount, u"[B]"},
  };
  for (Case& c : cases) {
    const XPtr<CExpression> expression = Expr(c.root);
    if (c.action == kRemove) expression->RemoveFieldDef(c.field);
    else expression->ChangeFieldDefType(c.field, c.type);
    EXPECT_EQ(TextOf(*expression), c.expected);
  }
}

TEST_F(ExprRepair, ConversionsMarkOperandsAsText) {
  // A field that became a number, compared with a text: the field is compared by its text.
  const XPtr<CExpression> compare = Expr(Eq(a, Text(u"x")));
  EXPECT_EQ(compare->CheckFDTypes(nullptr), tcConvert);
  compare->ChangeFieldDefType(a, eftAmount);
  auto* node = static_cast<CExprBinaryNode*>(Root(*compare));
  EXPECT_TRUE(static_cast<CExprValueNode*>(node->GetLeft().get())->IsAsText());

  const XPtr<CExpression> any = Expr(Bin(AnyField(), Op::opEQ, Const(Number(5))));
  any->ChangeFieldDefType(a, eftAmount);
  node = static_cast<CExprBinaryNode*>(Root(*any));
  EXPECT_TRUE(static_cast<CExprConstNode*>(node->GetRight().get())->IsAsText());

  const XPtr<CExpression> joined = Expr(Bin(Field(t), Op::opAdd, Const(Number(5))));
  joined->ChangeFieldDefType(t, eftText);
  FakeContext box;
  box.Set(t, Text(u"ab"));
  XVariant result;
  ASSERT_TRUE(joined->Count(&box, result));
  EXPECT_EQ(result, Text(u"ab5"));
}

TEST_F(ExprRepair, CheckStates) {
  CFieldTypesMap gone;
  gone[a.get()] = eftNone;
  EXPECT_EQ(Expr(Eq(a, Number(1)))->CheckFDTypes(nullptr), tcOk);
  EXPECT_EQ(Expr(Eq(a, Number(1)))->CheckFDTypes(&gone), tcError);
  EXPECT_EQ(Expr(Eq(b, Number(1)))->CheckFDTypes(&gone), tcOk);
  EXPECT_EQ(Expr(Eq(t, Number(1)))->CheckFDTypes(nullptr), tcConvert);
  EXPECT_EQ(Expr(And(Field(t), Eq(b, Number(1))))->CheckFDTypes(nullptr), tcError);
  EXPECT_EQ(Expr(Not(Field(a)))->CheckFDTypes(nullptr), tcError);
  EXPECT_EQ(Expr(Bin(Field(t), Op::opMul, Field(a)))->CheckFDTypes(nullptr), tcError);
  EXPECT_EQ(Expr(Bin(Field(a), Op::opMul, Field(b)))->CheckFDTypes(nullptr), tcOk);
  EXPECT_EQ(Expr(Dot(Field(a), Field(b)))->CheckFDTypes(nullptr), tcError);
}

TEST_F(ExprRepair, ConstantChanges) {
  XPtr<FakeConstant> other(new FakeConstant(13, u"Other", Number(1)));
  const auto tree = [&] { return Expr(And(Bin(Var(rate), Op::opGT, Const(Number(2))), Eq(a, Number(1)))); };
  XPtr<CExpression> expression = tree();
  EXPECT_TRUE(expression->ChangeConstant(rate, Number(3), true));
  EXPECT_EQ(TextOf(*expression), u"3 > 2 AND [A] = 1");
  expression = tree();
  EXPECT_TRUE(expression->ChangeConstant(rate, Number(3), false));
  EXPECT_EQ(TextOf(*expression), u"[$Rate] > 2 AND [A] = 1");
  EXPECT_FALSE(expression->ChangeConstant(other, Number(3), true));
  EXPECT_EQ(TextOf(*expression), u"[$Rate] > 2 AND [A] = 1");
}

TEST_F(ExprRepair, ChangeTypesAppliesEachChange) {
  const XPtr<CExpression> expression = Expr(And(And(Eq(a, Number(1)), Eq(b, Number(2))), Bin(Var(rate), Op::opLT, Const(Number(9)))));
  FakeTypeChange removed(true, Number(4));
  FakeTypeChange sameType(false, Number(0));
  const std::map<vlx::XObj*, ITypeChange*> unchanged = {{b.get(), &sameType}};
  EXPECT_FALSE(expression->ChangeTypes(unchanged));
  const std::map<vlx::XObj*, ITypeChange*> changes = {{a.get(), &removed}, {rate.get(), &removed}};
  EXPECT_TRUE(expression->ChangeTypes(changes));
  EXPECT_EQ(TextOf(*expression), u"[B] = 2 AND 4 < 9");
}

TEST_F(ExprRepair, DeleteNotsPushesNegationsToTheLeaves) {
  const XPtr<CExpression> expression = Expr(Not(And(Eq(a, Number(1)), IsTest(b, CExprIsHiddenNode::hoIsHidden))));
  expression->DeleteNots();
  EXPECT_EQ(TextOf(*expression), u"[A] <> 1 OR [B] IS NOT HIDDEN");
  struct Case {
    NodePtr root;
    const char16_t* expected;
  } cases[] = {
      {Not(Not(Eq(a, Number(1)))), u"[A] = 1"},
      {Not(Bin(Field(t), Op::opLike, Const(Text(u"x%")))), u"[T] NOT LIKE \"x%\""},
      {Not(Bin(Field(t), Op::opContains, Const(Text(u"x")))), u"NOT [T] CONTAINS \"x\""},
      {Not(Or(Bin(Field(a), Op::opLE, Field(b)), IsTest(t, CExprIsHiddenNode::hoIsEmpty))), u"[A] > [B] AND [T] IS NOT EMPTY"},
      {Not(Var(rate)), u"NOT [$Rate]"},
      {Not(Const(Bool(false))), u"TRUE"},
  };
  for (Case& c : cases) {
    const XPtr<CExpression> e = Expr(c.root);
    e->DeleteNots();
    EXPECT_EQ(TextOf(*e), c.expected);
  }
  EXPECT_THROW(Expr(Not(Const(Number(1))))->DeleteNots(), CExprGeneralError);
}

TEST_F(ExprRepair, LevelLimitAndListings) {
  const XPtr<CExpression> limit = Expr(And(Bin(Var(u"ABSLEVEL"), Op::opGT, Const(Number(3))), Bin(Var(u"RELLEVEL"), Op::opLT, Const(Number(1)))));
  limit->DecrementLimitTo(2);
  EXPECT_EQ(TextOf(*limit), u"ABSLEVEL + 2 > 3 AND RELLEVEL < 1");

  XPtr<XIterator> fields;
  EXPECT_TRUE(Expr(Bin(AnyField(), Op::opEQ, Const(Text(u"x"))))->GetFieldDefs(&fields));
  EXPECT_EQ(XIterCount(fields), 0);
  EXPECT_FALSE(Expr(And(Eq(a, Number(1)), IsTest(a, CExprIsHiddenNode::hoIsHidden)))->GetFieldDefs(&fields));
  ASSERT_EQ(XIterCount(fields), 1);
  XPtr<vlx::XObj> listed;
  ASSERT_TRUE(fields->GetNext(&listed));
  EXPECT_EQ(listed, static_cast<vlx::XObj*>(a.get()));
  EXPECT_FALSE(fields->GetNext(&listed));

  XPtr<XIterator> constants;
  Expr(And(Bin(Var(rate), Op::opEQ, Var(u"ABSLEVEL")), Bin(Var(rate), Op::opEQ, Const(Number(1)))))->GetConstants(&constants);
  EXPECT_EQ(XIterCount(constants), 1);
  CExpression().GetConstants(&constants);
  EXPECT_EQ(XIterCount(constants), 0);
}

// Every pass that rewrites a tree leaves the other holders of its nodes as they were: a copy of
// the expression (which shares the root) and another tree that holds the same subtree.
TEST_F(ExprRepair, RewritingPassesLeaveOtherHoldersAlone) {
  struct Case {
    const char* pass;
    NodePtr root;
    std::function<void(CExpression&)> run;
    const char16_t* after;
  } cases[] = {
      {"DeleteNots", Not(Bin(Const(Number(1)), Op::opEQ, Const(Number(2)))), [](CExpression& e) { e.DeleteNots(); }, u"1 <> 2"},
      {"DeleteNots, hidden", Not(IsTest(a, CExprIsHiddenNode::hoIsHidden)), [](CExpression& e) { e.DeleteNots(); }, u"[A] IS NOT HIDDEN"},
      {"DeleteNots, empty", Not(Or(IsTest(a, CExprIsHiddenNode::hoIsEmpty), Const(Bool(false)))), [](CExpression& e) { e.DeleteNots(); },
       u"[A] IS NOT EMPTY AND TRUE"},
      {"DeleteNots, dot", Not(Dot(Field(a), ToText(IsTest(b, CExprIsHiddenNode::hoIsHidden)))), [](CExpression& e) { e.DeleteNots(); },
       u"[A].TEXT([B] IS NOT HIDDEN)"},
      {"RemoveFieldDef", And(Eq(a, Number(1)), Eq(b, Number(2))), [&](CExpression& e) { e.RemoveFieldDef(a); }, u"[B] = 2"},
      {"ChangeFieldDefType", And(Eq(a, Text(u"x")), Bin(AnyField(), Op::opEQ, Const(Number(5)))),
       [&](CExpression& e) { e.ChangeFieldDefType(a, eftAmount); }, u"[A] = \"x\" AND ANYFIELD = 5"},
      {"ChangeFieldDefType, join", Bin(Field(t), Op::opAdd, Const(Number(5))), [&](CExpression& e) { e.ChangeFieldDefType(t, eftText); },
       u"[T] + 5"},
      {"ChangeConstant", Bin(Var(rate), Op::opGT, Const(Number(2))), [&](CExpression& e) { e.ChangeConstant(rate, Number(3), true); }, u"3 > 2"},
      {"DecrementLimitTo", Not(Bin(Var(u"ABSLEVEL"), Op::opGT, Const(Number(3)))), [](CExpression& e) { e.DecrementLimitTo(2); },
       u"NOT ABSLEVEL + 2 > 3"},
  };
  // The text and the stored form, which also shows the text marks of the repairs.
  const auto state = [](const CExpression& e) {
    CByteWriter stored;
    e.Save(stored, elLayout600);
    return std::make_pair(TextOf(e), stored.Data());
  };
  for (Case& c : cases) {
    const XPtr<CExpression> original = Expr(c.root);
    const XPtr<CExpression> other = Expr(And(Const(Bool(true)), c.root));
    const auto originalBefore = state(*original);
    const auto otherBefore = state(*other);
    CExpression copy(*original);
    c.run(copy);
    EXPECT_EQ(TextOf(copy), c.after) << c.pass;
    EXPECT_NE(state(copy), originalBefore) << c.pass;
    EXPECT_EQ(state(*original), originalBefore) << c.pass;
    EXPECT_EQ(state(*other), otherBefore) << c.pass;
  }
}

TEST_F(ExprRepair, CopiesAreIndependent) {
  const XPtr<CExpression> source = Expr(Not(Eq(a, Number(1))));
  const XPtr<CExpression> copy = source->Copy();
  copy->DeleteNots();
  EXPECT_EQ(TextOf(*copy), u"[A] <> 1");
  EXPECT_EQ(TextOf(*source), u"NOT [A] = 1");
  const CExpression shared(*source);
  EXPECT_EQ(Root(shared), Root(*source));
}

// A copy into a project that lacks a field keeps the rule and says that its meaning changed.
TEST_F(ExprRepair, CopyIntoAnotherProjectReportsMissingParts) {
  XPtr<FakeField> targetA(new FakeField(101, u"A2", eftAmount));
  XPtr<FakeField> targetB(new FakeField(102, u"B2", eftAmount));
  XPtr<FakeConstant> targetRate(new FakeConstant(40, u"Rate", Number(7)));
  FakeProject project;
  project.m_fields[101] = targetA.get();
  ShiftedIds assigner;
  const XPtr<CExpression> source =
      Expr(And(And(Eq(a, Number(1)), IsTest(b, CExprIsHiddenNode::hoIsNotEmpty)), Bin(Field(b), Op::opEQ, Var(rate))));

  bool changed = false;
  XPtr<CExpression> copy = source->CopyTo(&project, &assigner, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(TextOf(*copy), u"[A2] = 1 AND FALSE AND ANYFIELD = 2.5");

  project.m_fields[102] = targetB.get();
  project.m_constants[u"Rate"] = targetRate.get();
  copy = source->CopyTo(&project, &assigner, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(TextOf(*copy), u"[A2] = 1 AND [B2] IS NOT EMPTY AND [B2] = [$Rate]");
  FakeContext box;
  box.Set(targetA, Number(1));
  box.Set(targetB, Number(7));
  EXPECT_TRUE(copy->Count(&box));

  copy = source->CopyTo(nullptr, nullptr, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(TextOf(*copy), TextOf(*source));
}

}  // namespace
