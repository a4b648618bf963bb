// The text form of trees built by the node constructors.
#include <gtest/gtest.h>

#include "ExprFakes.h"
#include "platform/CodePage.h"

using namespace exprtest;
using namespace expression;
using Op = CExprBinaryNode;

namespace {

class ExprTextForm : public ::testing::Test {
protected:
  XPtr<FakeField> a{new FakeField(1, u"A", eftAmount)};
  XPtr<FakeField> b{new FakeField(2, u"B", eftAmount)};
  XPtr<FakeField> c{new FakeField(3, u"C", eftText)};
  XPtr<FakeConstant> rate{new FakeConstant(12, u"Rate", Number(2.5))};

  NodePtr Eq(FakeField* field, double value) { return Bin(Field(field), Op::opEQ, Const(Number(value))); }
  std::u16string Show(NodePtr root) { return TextOf(*Expr(root)); }
};

TEST_F(ExprTextForm, ParenthesesFollowPriorities) {
  EXPECT_EQ(Show(And(Or(Eq(a, 1), Eq(b, 2)), Eq(c, 3))), u"([A] = 1 OR [B] = 2) AND [C] = 3");
  EXPECT_EQ(Show(Or(Eq(a, 1), And(Eq(b, 2), Eq(c, 3)))), u"[A] = 1 OR [B] = 2 AND [C] = 3");
  // Equal priorities associate to the left.
  EXPECT_EQ(Show(Bin(Field(a), Op::opSub, Bin(Field(b), Op::opSub, Field(c)))), u"[A] - ([B] - [C])");
  EXPECT_EQ(Show(Bin(Bin(Field(a), Op::opSub, Field(b)), Op::opSub, Field(c))), u"[A] - [B] - [C]");
  EXPECT_EQ(Show(Bin(Bin(Field(a), Op::opAdd, Field(b)), Op::opMul, Field(c))), u"([A] + [B]) * [C]");
  EXPECT_EQ(Show(Not(And(Eq(a, 1), Eq(b, 2)))), u"NOT ([A] = 1 AND [B] = 2)");
  EXPECT_EQ(Show(Not(Eq(a, 1))), u"NOT [A] = 1");
  EXPECT_EQ(Show(ToText(Field(a))), u"TEXT([A])");
  EXPECT_EQ(Show(ToText(ToText(Field(a)))), u"TEXTTEXT([A])");
}

TEST_F(ExprTextForm, EveryNodeKindHasItsForm) {
  const auto show = [&](NodePtr node) { return Show(node); };
  EXPECT_EQ(show(IsTest(a, CExprIsHiddenNode::hoIsHidden)), u"[A] IS HIDDEN");
  EXPECT_EQ(show(IsTest(a, CExprIsHiddenNode::hoIsNotHidden)), u"[A] IS NOT HIDDEN");
  EXPECT_EQ(show(IsTest(a, CExprIsHiddenNode::hoIsEmpty)), u"[A] IS EMPTY");
  EXPECT_EQ(show(IsTest(a, CExprIsHiddenNode::hoIsNotEmpty)), u"[A] IS NOT EMPTY");
  EXPECT_EQ(show(Bin(AnyField(), Op::opContains, Const(Text(u"x")))), u"ANYFIELD CONTAINS \"x\"");
  EXPECT_EQ(show(Bin(Level(), Op::opGT, Var(u"ABSLEVEL"))), u"LEVEL > ABSLEVEL");
  EXPECT_EQ(show(Bin(Var(u"RELLEVEL"), Op::opNotLike, Var(rate))), u"RELLEVEL NOT LIKE [$Rate]");
  EXPECT_EQ(show(Dot(Field(a), Field(b))), u"[A].[B]");
  EXPECT_EQ(show(Const(Bool(true))), u"TRUE");
  EXPECT_EQ(show(Const(Money(25000))), u"$ 2.50");
  EXPECT_EQ(show(Const(Number(0.1))), u"0.1");
  EXPECT_EQ(show(Const(Text(u"He said \"a\\b\""))), u"\"He said \\\"a\\\\b\\\"\"");
}

TEST_F(ExprTextForm, ObjectConstantsAndEmptyTreesCannotBeShown) {
  XVariant object;
  object.SetObject(a);
  std::u16string text;
  EXPECT_THROW(Expr(Const(object))->Stringize(text, nullptr), CExprGeneralError);
  EXPECT_THROW(CExpression().Stringize(text, nullptr), CExprGeneralError);
}

// "ANSI" is code page 1252 whatever the process locale says; unmappable characters become "?".
TEST_F(ExprTextForm, NarrowFormUsesTheCodePage) {
  CStringA text;
  Expr(Const(Text(u"\u00e9\u20ac\u0101")))->Stringize(text, nullptr, 0);
  EXPECT_EQ(text.str(), "\"\xe9\x80?\"");
  Expr(Const(Text(u"\u00e9")))->Stringize(text, nullptr, 65001);
  EXPECT_EQ(text.str(), "\"\xc3\xa9\"");
  ASSERT_TRUE(SetAnsiCodePage(1250));
  Expr(Const(Text(u"\u0142")))->Stringize(text, nullptr, 0);
  SetAnsiCodePage(1252);
  EXPECT_EQ(text.str(), "\"\xb3\"");
}

TEST_F(ExprTextForm, NodeNamesAreOwnedByTheCaller) {
  std::u16string name;
  {
    XPtr<FakeConstant> temporary(new FakeConstant(5, u"Budget", Number(1)));
    CExprVarNode node(temporary.get());
    node.Name(name);
  }
  EXPECT_EQ(name, u"Budget");
  EXPECT_EQ(CExprVarNode(u"ABSLEVEL", rvNumber).Name(), u"ABSLEVEL");
  EXPECT_EQ(CExprVarNode(u"other", rvNumber).Name(), u"");
}

}  // namespace
