// Evaluation of each node kind against a small fake box.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ExprFakes.h"
#include "platform/OleDate.h"

using namespace exprtest;
using namespace expression;
using Op = CExprBinaryNode;

namespace {

// A right operand that must never be evaluated.
class ThrowingNode : public CExprAnyFieldNode {
public:
  void Count(ICountContext*, XVariant&) override { throw CExprCountExcept(); }
};

class ExprCount : public ::testing::Test {
protected:
  ExprCount() {
    box.Set(amount, Number(5));
    box.Set(text, Text(u"Sales"));
    box.Set(salary, Money(25000));
    box.Set(hired, Date(45352.75));  // 1 March 2024, 18:00
    box.Set(name, Text(u"Ann Lee"));
    box.m_hidden.insert(text.get());
    box.m_allFields = {text.get(), name.get(), amount.get()};
    box.m_level = 3;
  }

  // The evaluation's result; nothing when it failed.
  std::optional<XVariant> Eval(NodePtr root, CountOptions options = {}) {
    XVariant result;
    if (!Expr(root, options)->Count(&box, result)) return std::nullopt;
    return result;
  }
  bool Holds(NodePtr root, CountOptions options = {}) { return Expr(root, options)->Count(&box); }

  XPtr<FakeField> amount{new FakeField(1, u"Amount", eftAmount)};
  XPtr<FakeField> text{new FakeField(2, u"Dept", eftText)};
  XPtr<FakeField> salary{new FakeField(3, u"Salary", eftMoney)};
  XPtr<FakeField> hired{new FakeField(4, u"Hired", eftDate)};
  XPtr<FakeField> name{new FakeField(5, u"Name", eftName)};
  XPtr<FakeField> blank{new FakeField(6, u"Blank", eftText)};
  FakeContext box;
};

const std::nullopt_t kFailed = std::nullopt;

TEST_F(ExprCount, ArithmeticAndComparisonByTag) {
  struct Case {
    NodePtr root;
    std::optional<XVariant> expected;
  } cases[] = {
      {Bin(Field(amount), Op::opMul, Const(Number(2))), Number(10)},
      {Bin(Field(amount), Op::opDiv, Const(Number(0))), Number(INFINITY)},
      {Bin(Field(amount), Op::opGE, Const(Number(5))), Bool(true)},
      {Bin(Field(salary), Op::opMul, Const(Money(30000))), Money(75000)},
      {Bin(Field(salary), Op::opAdd, Const(Money(1))), Money(25001)},
      {Bin(Field(salary), Op::opDiv, Const(Money(10000))), Number(2.5)},
      {Bin(Field(salary), Op::opLT, Const(Money(25001))), Bool(true)},
      {Bin(Field(salary), Op::opEQ, Const(Number(2.5))), Bool(true)},  // money meets a number as a double
      {Bin(Field(text), Op::opAdd, Const(Text(u" East"))), Text(u"Sales East")},
      {Bin(Field(text), Op::opEQ, Const(Text(u"sales"))), Bool(true)},
      {Bin(Field(text), Op::opSub, Const(Text(u"x"))), kFailed},
      {Bin(Field(amount), Op::opLike, Const(Number(5))), kFailed},
      {Bin(Field(hired), Op::opEQ, Const(Date(45352.1))), Bool(true)},  // the time of day is ignored
      {Bin(Field(hired), Op::opLT, Const(Date(45353.0))), Bool(true)},
      {Bin(Field(hired), Op::opEQ, Const(Number(45352))), kFailed},
      {Bin(Field(hired), Op::opAdd, Const(Date(1))), kFailed},
      {Bin(Const(Bool(true)), Op::opEQ, Const(Bool(true))), kFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.root), c.expected) << ToUtf8(TextOf(*Expr(c.root)));
}

TEST_F(ExprCount, EmptyValuesTakeTheZeroOfTheOtherSide) {
  EXPECT_EQ(Eval(Bin(Field(blank), Op::opEQ, Const(Text(u"")))), Bool(true));
  EXPECT_EQ(Eval(Bin(Field(blank), Op::opLT, Const(Text(u"a")))), Bool(true));
  EXPECT_EQ(Eval(Bin(Field(blank), Op::opAdd, Const(Number(2)))), Number(2));
  EXPECT_EQ(Eval(Bin(Const(Number(2)), Op::opSub, Field(blank))), Number(2));
  EXPECT_EQ(Eval(Bin(Field(blank), Op::opEQ, Const(XVariant()))), Bool(true));  // both become 0.0
  EXPECT_EQ(Eval(Bin(Field(blank), Op::opEQ, Const(Date(1)))), kFailed);       // dates have no zero
}

// Money is in ten-thousandths: a product that does not fit 64 bits stops the evaluation.
TEST_F(ExprCount, MoneyOverflowFailsInsteadOfWrapping) {
  const LONGLONG big = 2'000'000'000'000'000'000LL;
  // The product before the division exceeds 64 bits; the result fits.
  EXPECT_EQ(Eval(Bin(Const(Money(big)), Op::opMul, Const(Money(30000)))), Money(big * 3));
  EXPECT_EQ(Eval(Bin(Const(Money(big)), Op::opMul, Const(Money(300000)))), kFailed);
  EXPECT_EQ(Eval(Bin(Const(Money(big)), Op::opAdd, Const(Money(big * 4)))), kFailed);
  EXPECT_EQ(Eval(Bin(Const(Money(-big)), Op::opSub, Const(Money(big * 4)))), kFailed);
}

TEST_F(ExprCount, LogicalOperatorsStopEarlyAndNeedBooleans) {
  const NodePtr thrower(new ThrowingNode());
  EXPECT_TRUE(Holds(Or(Const(Bool(true)), thrower)));
  EXPECT_EQ(Eval(And(Const(Bool(false)), thrower)), Bool(false));
  EXPECT_EQ(Eval(And(Const(Bool(true)), thrower)), kFailed);
  EXPECT_EQ(Eval(Or(Const(Bool(false)), Const(Number(1)))), kFailed);
  EXPECT_EQ(Eval(Or(Const(Number(1)), Const(Bool(true)))), kFailed);
  EXPECT_TRUE(Holds(Not(Const(Bool(false)))));
  EXPECT_EQ(Eval(Not(Const(Text(u"x")))), kFailed);
}

TEST_F(ExprCount, FieldTestsAndValues) {
  EXPECT_TRUE(Holds(IsTest(text, CExprIsHiddenNode::hoIsHidden)));
  EXPECT_FALSE(Holds(IsTest(amount, CExprIsHiddenNode::hoIsHidden)));
  EXPECT_TRUE(Holds(IsTest(amount, CExprIsHiddenNode::hoIsNotHidden)));
  EXPECT_TRUE(Holds(IsTest(blank, CExprIsHiddenNode::hoIsEmpty)));
  EXPECT_TRUE(Holds(IsTest(text, CExprIsHiddenNode::hoIsNotEmpty)));
  EXPECT_EQ(Eval(Field(amount)), Number(5));
  EXPECT_EQ(Eval(ToText(Field(amount))), Text(u"5"));
  EXPECT_EQ(Eval(ToText(Field(salary))), Text(u"250c"));  // the locale's money text
  EXPECT_EQ(Eval(Level()), Number(3));
  // A value node converted to text asks for the shown text.
  const NodePtr shown = Field(salary)->ConvertToType(rvText, nullptr);
  EXPECT_EQ(Eval(shown), Text(u"250c"));
  const NodePtr constantText = Const(Number(1.5))->ConvertToType(rvText, nullptr);
  EXPECT_EQ(Eval(constantText), Text(u"1.5"));
}

TEST_F(ExprCount, NamesCompareInNormalForm) {
  EXPECT_TRUE(Holds(Bin(Field(name), Op::opEQ, Const(Text(u"annlee")))));
  EXPECT_FALSE(Holds(Bin(Field(text), Op::opEQ, Const(Text(u"Sa les")))));
  // CONTAINS looks at the text as it is.
  EXPECT_FALSE(Holds(Bin(Field(name), Op::opContains, Const(Text(u"nl")))));
}

TEST_F(ExprCount, AnyFieldComparesEveryFieldsShownText) {
  EXPECT_TRUE(Holds(Bin(AnyField(), Op::opEQ, Const(Text(u"sales")))));
  EXPECT_TRUE(Holds(Bin(AnyField(), Op::opEQ, Const(Text(u"ANN LEE")))));  // the name field in normal form
  EXPECT_TRUE(Holds(Bin(AnyField(), Op::opContains, Const(Text(u"Lee")))));
  EXPECT_FALSE(Holds(Bin(AnyField(), Op::opEQ, Const(Text(u"North")))));
  EXPECT_EQ(Eval(Bin(AnyField(), Op::opEQ, Const(Number(5)))), kFailed);
  EXPECT_EQ(Eval(Bin(AnyField(), Op::opAdd, Const(Text(u"5")))), kFailed);
}

TEST_F(ExprCount, VariablesAndConstants) {
  XPtr<FakeConstant> rate(new FakeConstant(12, u"Rate", Number(2.5)));
  box.m_variables[u"ABSLEVEL"] = Number(7);
  EXPECT_EQ(Eval(Var(rate)), Number(2.5));
  EXPECT_EQ(Eval(Var(u"ABSLEVEL")), Number(7));
  EXPECT_EQ(Eval(Var(u"RELLEVEL")), kFailed);  // the box does not know it
  EXPECT_FALSE(Holds(Bin(Var(u"RELLEVEL"), Op::opEQ, Const(Number(0)))));
}

TEST_F(ExprCount, DotCountsTheRightOperandForTheLeftObject) {
  FakeContext manager;
  manager.Set(amount, Number(42));
  XVariant object;
  object.SetObject(&manager);
  EXPECT_EQ(Eval(Dot(Const(object), Field(amount))), Number(42));
  EXPECT_EQ(Eval(Dot(Const(Number(1)), Field(amount))), kFailed);
}

TEST_F(ExprCount, OptionsReachTheComparisons) {
  CountOptions exact;
  exact.m_bCaseSensitive = true;
  EXPECT_FALSE(Holds(Bin(Field(text), Op::opEQ, Const(Text(u"sales"))), exact));
  EXPECT_TRUE(Holds(Bin(Field(text), Op::opEQ, Const(Text(u"Sales"))), exact));
}

TEST_F(ExprCount, NewGivesAConstantRule) {
  EXPECT_TRUE(CExpression::New(true)->IsEmpty());
  EXPECT_TRUE(CExpression::New(true)->Count(&box));
  EXPECT_TRUE(CExpression::New(false)->IsFalse());
  EXPECT_FALSE(CExpression::New(false)->Count(&box));
  EXPECT_TRUE(CExpression().IsEmpty());
  EXPECT_FALSE(CExpression().Count(&box));
  EXPECT_TRUE(Expr(Bin(Field(text), Op::opContains, Const(Text(u""))))->IsEmpty());
}

// Converting to a date takes "now" from the injectable clock.
TEST(ExprClock, DateConversionUsesTheClock) {
  SetOleDateClock([] { return 45352.5; });
  XPtr<FakeField> flag(new FakeField(1, u"Flag", eftText));
  const NodePtr converted = IsTest(flag, CExprIsHiddenNode::hoIsHidden)->ConvertToType(rvDate, nullptr);
  SetOleDateClock(nullptr);
  ASSERT_EQ(converted->GetType(), IExprNode::etConst);
  EXPECT_EQ(static_cast<CExprConstNode*>(converted.get())->GetValue(), Number(45352.5));
}

}  // namespace
