// The condition language: what each text reads as, which error ends a bad one and where, and
// that what is read, written out and read again is the same tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExprProject.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "ZTViewCtrl/ExprParser.h"
#include "platform/OleDate.h"

using namespace expression;

namespace {

std::u16string U(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string WrittenForm(const CExpression& expression) {
  std::u16string text;
  expression.Stringize(text, nullptr);
  return ToUtf8(text);
}

std::vector<BYTE> Stored(const CExpression& expression) {
  CByteWriter out;
  expression.Save(out, elLayout600);
  return out.Data();
}

// The right operand of a comparison at the root.
IExprNode* Right(const CExpression& expression) {
  XPtr<IExprNode> root;
  expression.GetRootNode(&root);
  auto* binary = dynamic_cast<CExprBinaryNode*>(root.get());
  return binary ? binary->GetRight().get() : nullptr;
}

XVariant RightValue(const CExpression& expression) {
  auto* constant = dynamic_cast<CExprConstNode*>(Right(expression));
  return constant ? constant->GetValue() : XVariant();
}

double Date(int year, int month, int day, int hour = 0, int minute = 0) {
  COleDateParts parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  parts.hour = hour;
  parts.minute = minute;
  return PartsToOleDate(parts);
}

class ExprParserTest : public ::testing::Test, public ExprProject {
protected:
  XPtr<CExpression> Read(const std::string& text, bool group = false, bool noRelative = false) {
    CExprParser parser(group, nullptr, noRelative);
    XPtr<CExpression> read = parser.ReadExpression(CString(U(text)), project.get());
    error = ToUtf8(parser.GetLastError().str());
    position = parser.GetErrorPosition();
    code = parser.GetErrorCode();
    return read;
  }
  std::string error;
  int position = -1, code = -1;
};

TEST_F(ExprParserTest, AcceptedTextsReadAsTheirTreesAndReadBackTheSame) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"[Salary] > 50000 and [Title] like 'Dir%'", "[Salary] > 50000 AND [Title] LIKE \"Dir%\""},
      {"[Title] LIKE 'Dir%' AND [Salary] > $ 50000", "[Title] LIKE \"Dir%\" AND [Salary] > $ 50000.00"},
      {"[Age] + [Bonus] * 2 = 10", "[Age] + [Bonus] * 2 = 10"},
      {"([Age] + [Bonus]) * 2 = 10", "([Age] + [Bonus]) * 2 = 10"},
      {"[Age] - [Bonus] - 1 = 0", "[Age] - [Bonus] - 1 = 0"},
      {"[Age] - ([Bonus] - 1) = 0", "[Age] - ([Bonus] - 1) = 0"},
      {"NOT ([Age] = 1)", "NOT [Age] = 1"},
      {"[Age] = 1 OR [Age] = 2 AND [Title] = 'x'", "[Age] = 1 OR [Age] = 2 AND [Title] = \"x\""},
      {"ANYFIELD LIKE '120 %'", "ANYFIELD LIKE \"120 %\""},
      {"[Title] = 'It\\'s'", "[Title] = \"It's\""},
      {"[Title] CONTAINS \"a\\\\b\\\"c\"", "[Title] CONTAINS \"a\\\\b\\\"c\""},
      {"[Title] NOT LIKE 'a%'", "[Title] NOT LIKE \"a%\""},
      {"[Title] is not empty", "[Title] IS NOT EMPTY"},
      {"[Title] IS HIDDEN OR [Age] IS NOT HIDDEN", "[Title] IS HIDDEN OR [Age] IS NOT HIDDEN"},
      {"[Hired] = 12/31/05 13:45", "[Hired] = 12/31/2005 13:45"},
      {"[Hired] < 1.2.99", "[Hired] < 02/01/1999"},
      {"[$Bonus] = [Bonus]", "[$Bonus] = [Bonus]"},
      {"ABSLEVEL > 1 AND RELLEVEL < 3", "ABSLEVEL > 1 AND RELLEVEL < 3"},
      {"[$Region] = [Title]", "[$Region] = [Title]"},
      {"TRUE", "TRUE"},
      {"[Age] = -2 OR false", "[Age] = -2 OR FALSE"},
      {"-[Age] < 0", "0 - [Age] < 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const XPtr<CExpression> first = Read(c.text);
    ASSERT_TRUE(first) << error << " at " << position;
    EXPECT_EQ(code, -1);
    EXPECT_EQ(WrittenForm(*first), c.written);
    const XPtr<CExpression> again = Read(WrittenForm(*first));
    ASSERT_TRUE(again) << error << " at " << position;
    EXPECT_EQ(WrittenForm(*again), WrittenForm(*first));
    EXPECT_EQ(Stored(*again), Stored(*first));
  }
}

TEST_F(ExprParserTest, ConstantsReadAsTheValuesTheyStandFor) {
  const auto money = [](LONGLONG amount) {
    XVariant value;
    value.SetMoney(amount);
    return value;
  };
  const auto date = [](double day) {
    XVariant value;
    value.Reset(XVariant::kDate);
    value.SetDouble(day);
    return value;
  };
  const auto number = [](double n) {
    XVariant value;
    value.SetDouble(n);
    return value;
  };
  const struct {
    std::string text;
    XVariant value;
  } cases[] = {
      {"[Salary] = $12.5", money(125000)},
      {"[Salary] = $ - 12.5", money(-125000)},
      {"[Salary] = $-3", money(-30000)},
      {"[Salary] = -$3", money(-30000)},
      {"[Salary] = $1.23456", money(12345)},
      {"[Salary] = $.5", money(5000)},
      {"[Age] = 12.", number(12)},
      {"[Age] = 0.25", number(0.25)},
      {"[Hired] = 31.12.2024", date(Date(2024, 12, 31))},
      {"[Hired] = 12/31/2024", date(Date(2024, 12, 31))},
      {"[Hired] = 1.2.05", date(Date(2005, 2, 1))},
      {"[Hired] = 1.2.45", date(Date(1945, 2, 1))},
      {"[Hired] = 1.2.99", date(Date(1999, 2, 1))},
      {"[Hired] = 12/31/05 13:45", date(Date(2005, 12, 31, 13, 45))},
      {"[Hired] = 12/31/05 13:45:30", date(Date(2005, 12, 31, 13, 45) + 30.0 / 86400)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const XPtr<CExpression> read = Read(c.text);
    ASSERT_TRUE(read) << error << " at " << position;
    const XVariant value = RightValue(*read);
    ASSERT_EQ(value.Tag(), c.value.Tag());
    if (value.Tag() == XVariant::kMoney) EXPECT_EQ(value.GetMoney(), c.value.GetMoney());
    else EXPECT_NEAR(value.GetDouble(), c.value.GetDouble(), 1e-9);
  }
  // A bracketed name after a dollar sign is the constant; without it, the field of that name.
  const XPtr<CExpression> both = Read("[$Bonus] = [Bonus]");
  ASSERT_TRUE(both);
  XPtr<IExprNode> root;
  both->GetRootNode(&root);
  auto* variable = dynamic_cast<CExprVarNode*>(dynamic_cast<CExprBinaryNode&>(*root).GetLeft().get());
  ASSERT_TRUE(variable && variable->GetConstant());
  EXPECT_EQ(variable->Name(), u"Bonus");
  EXPECT_EQ(Right(*both)->GetType(), IExprNode::etValue);
  // LEVEL is the first variable; the bare word is no token of the language.
  const XPtr<CExpression> level = Read("[$level] = 2");
  ASSERT_TRUE(level);
  XPtr<IExprNode> levelRoot;
  level->GetRootNode(&levelRoot);
  EXPECT_EQ(dynamic_cast<CExprBinaryNode&>(*levelRoot).GetLeft()->GetType(), IExprNode::etLevel);
}

TEST_F(ExprParserTest, BadTextsEndWithTheirMessageAtTheOffendingToken) {
  const std::string anyField =
      "The AnyField operator can be used only in sub-expressions like \"AnyField LIKE \"120 %\" and can not be used "
      "with mathematical operators.";
  const struct {
    std::string text;
    int code, position;
    std::string message;
    bool group = false, noRelative = false;
  } cases[] = {
      {"", 1, 0, "Expected expression"},
      {"   ", 1, 3, "Expected expression"},
      {"[Nobody] = 1", 2, 0, "Could not find a field with the given name"},
      {"[$Nobody] = 1", 2, 0, "Could not find a field with the given name"},
      {"[Age] = 1 = 2", 4, 10, "Unexpected symbol"},
      {"NOT NOT [Age] = 1", 1, 4, "Expected expression"},
      {"[Salary] = ANYFIELD", 6, 9, anyField},
      {"ANYFIELD + 1 = 2", 6, 9, anyField},
      {"ANYFIELD.[Age] = 1", 7, 8, "Type mismatch"},
      {"[Title] = 'abc", 5, 10, ""},
      {"[Title = 1", 5, 0, ""},
      {"[Hired] = 31.02.05", 9, 10, "Wrong date format"},
      {"[Hired] = 1.2.2005 25:00", 9, 10, "Wrong date format"},
      // 1.2.999 is no date: the number 1.2 and a member point.
      {"[Age] = 1.2.999", 7, 11, "Type mismatch"},
      {"LEVEL = 1", 4, 0, "Unexpected symbol"},
      {"[Title] NOT  LIKE 'a%'", 4, 8, "Unexpected symbol"},
      {"[Title] = 'a' ORDER", 4, 16, "Unexpected symbol"},
      {"[Salary] > $x", 4, 11, "Unexpected symbol"},
      {"([Age] = 1", 3, 10, "Expected a closing bracket"},
      {"[Age] + 'x' = 1", 7, 6, "Type mismatch"},
      {"[Age] AND [Title] = 'x'", 7, 6, "Type mismatch"},
      {"NOT [Age]", 7, 0, "Type mismatch"},
      {"1 IS HIDDEN", 0, 2, "Expected field name"},
      {"[Age] = #", 4, 8, "Unexpected symbol"},
      {"[Total] > 1", 8, 0, "Can not use this formula field for groups", true},
      {"RELLEVEL = 1", 4, 0, "Unexpected symbol", false, true},
      // Out of range: never a wrapped value.
      {"[Age] = 1" + std::string(400, '0'), 4, 8, "Unexpected symbol"},
      {"[Salary] = $ 99999999999999999", 4, 11, "Unexpected symbol"},
      {"[Salary] = $ 922337203685477.5808", 4, 11, "Unexpected symbol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(Read(c.text, c.group, c.noRelative));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(error, c.message);
  }
  // The bans hold only where they are asked for.
  EXPECT_TRUE(Read("[Total] > 1 AND RELLEVEL = 1"));
  EXPECT_TRUE(Read("[Salary] = $ -922337203685477.5808"));
}

TEST_F(ExprParserTest, NestingBeyondTheLimitIsRefusedAtItsToken) {
  const int limit = CExprParser::kMaxDepth;
  const std::string inner = "[Age] = 1";
  EXPECT_TRUE(Read(std::string(limit, '(') + inner + std::string(limit, ')'))) << error;
  EXPECT_FALSE(Read(std::string(limit + 1, '(') + inner + std::string(limit + 1, ')')));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(position, limit);
  EXPECT_FALSE(Read("[Age] = " + std::string(100000, '-') + "1"));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(position, 8 + limit);
}

// The editor's own list stands in for the project's field definitions.
TEST_F(ExprParserTest, AFieldFinderAnswersInPlaceOfTheProject) {
  struct CFinder : IFieldFinder {
    vlx::XObj* FindField(const WCHAR* name) override {
      asked = name;
      return age;
    }
    vlx::XObj* age = nullptr;
    std::u16string asked;
  } finder;
  finder.age = FieldNamed(u"Age");
  CExprParser parser(false, &finder, false);
  const XPtr<CExpression> read = parser.ReadExpression(u"[whatever] = 3", project.get());
  ASSERT_TRUE(read);
  EXPECT_EQ(finder.asked, u"whatever");
  EXPECT_EQ(WrittenForm(*read), "[Age] = 3");
  finder.age = nullptr;
  EXPECT_FALSE(parser.ReadExpression(u"[Age] = 3", project.get()));
  EXPECT_EQ(parser.GetErrorCode(), 2);
}

}  // namespace
