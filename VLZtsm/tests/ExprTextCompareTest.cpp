// Text comparison under the operators and options, and values as text.
#include <gtest/gtest.h>

#include "ExprFakes.h"

using namespace exprtest;
using namespace expression;
using Op = CExprBinaryNode;

namespace {

struct CompareCase {
  const char16_t* left;
  Op::EBinaryOper oper;
  const char16_t* right;
  bool caseSensitive;
  bool wholeWord;
  bool expected;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << ToUtf8(c.left) << " " << ToUtf8(Op::GetOprString(c.oper)) << " " << ToUtf8(c.right) << (c.caseSensitive ? " case" : "")
      << (c.wholeWord ? " words" : "");
}

class TextCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(TextCompare, GivesTheExpectedAnswer) {
  const CompareCase& c = GetParam();
  CountOptions options;
  options.m_bCaseSensitive = c.caseSensitive;
  options.m_bWholeWord = c.wholeWord;
  EXPECT_EQ(Op::DoCompare(c.left, c.right, c.oper, options), c.expected);
}

INSTANTIATE_TEST_SUITE_P(LikeAndContains, TextCompare,
                         ::testing::Values(
                             // LIKE: the whole text against the whole pattern.
                             CompareCase{u"abc", Op::opLike, u"a%", false, false, true},
                             CompareCase{u"abc", Op::opLike, u"a_", false, false, false},
                             CompareCase{u"abc", Op::opLike, u"a_c", false, false, true},
                             CompareCase{u"abc", Op::opLike, u"%c", false, false, true},
                             CompareCase{u"abc", Op::opLike, u"%b%", false, false, true},
                             CompareCase{u"abc", Op::opLike, u"%d%", false, false, false},
                             CompareCase{u"", Op::opLike, u"%", false, false, true},
                             CompareCase{u"", Op::opLike, u"_", false, false, false},
                             CompareCase{u"abc", Op::opLike, u"ab", false, false, false},
                             CompareCase{u"abc", Op::opLike, u"[a-c]bc", false, false, true},
                             CompareCase{u"dbc", Op::opLike, u"[^a-c]bc", false, false, true},
                             CompareCase{u"abc", Op::opLike, u"[^a-c]bc", false, false, false},
                             CompareCase{u"ABC", Op::opLike, u"[a-c]bc", false, false, true},
                             // Without case a negated set must exclude both forms of the letter.
                             CompareCase{u"ABC", Op::opLike, u"[^a-c]bc", false, false, false},
                             CompareCase{u"Dbc", Op::opLike, u"[^a-c]bc", false, false, true},
                             CompareCase{u"ABC", Op::opLike, u"[a-c]bc", true, false, false},
                             CompareCase{u"ABC", Op::opLike, u"abc", true, false, false},
                             CompareCase{u"5", Op::opLike, u"[0-9]", false, false, true},
                             CompareCase{u"x", Op::opLike, u"[0-9]", false, false, false},
                             CompareCase{u"b", Op::opLike, u"[xab]", false, false, true},
                             CompareCase{u"-", Op::opLike, u"[-a]", false, false, true},
                             CompareCase{u"a", Op::opLike, u"[a-]", false, false, false},  // "]" closes the range: no match
                             CompareCase{u"a", Op::opLike, u"[b", false, false, false},
                             CompareCase{u"abc", Op::opNotLike, u"a_", false, false, true},
                             // CONTAINS: the first find, or only whole words.
                             CompareCase{u"a cat", Op::opContains, u"cat", false, true, true},
                             CompareCase{u"concat", Op::opContains, u"cat", false, true, false},
                             CompareCase{u"concat", Op::opContains, u"cat", false, false, true},
                             CompareCase{u"cat_1", Op::opContains, u"cat", false, true, false},
                             CompareCase{u"cat1", Op::opContains, u"cat", false, true, true},
                             CompareCase{u"concat cat", Op::opContains, u"cat", false, true, true},
                             CompareCase{u"A CAT", Op::opContains, u"cat", false, false, true},
                             CompareCase{u"A CAT", Op::opContains, u"cat", true, false, false},
                             CompareCase{u"x", Op::opContains, u"", false, false, true},
                             CompareCase{u"", Op::opContains, u"", false, false, false},
                             CompareCase{u"ab", Op::opContains, u"abc", false, false, false},
                             // Ordering: ordinal with case, case-folded without.
                             CompareCase{u"a", Op::opLT, u"B", false, false, true},
                             CompareCase{u"a", Op::opLT, u"B", true, false, false},
                             CompareCase{u"Ab", Op::opEQ, u"aB", false, false, true},
                             CompareCase{u"Ab", Op::opNE, u"aB", true, false, true},
                             CompareCase{u"b", Op::opGE, u"b", true, false, true},
                             CompareCase{u"b", Op::opGT, u"a", true, false, true},
                             CompareCase{u"a", Op::opLE, u"a", true, false, true}));

TEST(TextCompareOperators, ArithmeticOperatorsDoNotCompare) {
  EXPECT_THROW(Op::DoCompare(u"a", u"b", Op::opSub, CountOptions()), CExprGeneralError);
}

struct TextCase {
  XVariant value;
  bool quoted;
  bool dayFirst;
  const char16_t* expected;
  bool result;
};

TEST(ValueText, EachTagHasItsText) {
  XVariant object;
  XPtr<FakeField> field(new FakeField(1, u"F", eftText));
  object.SetObject(field);
  XVariant pair;
  pair.SetTwoLongs(7, 8);
  XVariant integer;
  integer.SetTag5(-12);
  XVariant array;
  array.SetArray(0, nullptr);
  const TextCase cases[] = {
      {XVariant(), true, false, u"{Nothing}", true},
      {object, true, false, u"{Object}", false},
      {pair, true, false, u"7", false},
      {Text(u"He said \"a\\b\""), true, false, u"\"He said \\\"a\\\\b\\\"\"", true},
      {Text(u"He said \"a\\b\""), false, false, u"He said \"a\\b\"", true},
      {Bool(true), true, false, u"TRUE", true},
      {Bool(false), false, false, u"FALSE", true},
      {integer, true, false, u"-12", true},
      {Money(5), true, false, u"$ 0.00", true},
      {Money(10000), true, false, u"$ 1.00", true},
      {Money(123456), true, false, u"$ 12.34", true},
      {Money(-12345), true, false, u"$ -1.23", true},
      {Money(-5), true, false, u"$ -0.00", true},
      {Money(123456), false, false, u"1234c", true},  // the locale's money text
      {Number(2.5), true, false, u"2.5", true},
      {Number(1.0 / 3), true, false, u"0.333333333333333", true},
      {Number(1e20), true, false, u"1e+20", true},
      {Date(45352.0), true, true, u"01.03.2024", true},
      {Date(45352.0), true, false, u"03/01/2024", true},
      {Date(45352.4375), true, true, u"01.03.2024 10:30", true},
      {Date(45352.0 + (10 * 3600 + 30 * 60 + 15) / 86400.0), false, false, u"03/01/2024 10:30:15", true},
      {Date(-1.25), true, false, u"12/29/1899 06:00", true},
      {Date(1e10), true, false, u"Invalid DateTime", true},
      {array, true, false, u"unchanged", false},
  };
  for (const TextCase& c : cases) {
    FakeLocale locale(c.dayFirst);
    std::u16string text = u"unchanged";
    EXPECT_EQ(CExprConstNode::VarToString(c.value, text, &locale, c.quoted), c.result) << ToUtf8(c.expected);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
