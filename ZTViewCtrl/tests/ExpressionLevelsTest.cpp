// Level lists: the condition a list builds, the lists refused, and level conditions read back.
#include <gtest/gtest.h>

#include <string>

#include "ExprProject.h"
#include "ZTViewCtrl/ExprParser.h"
#include "controls/expression/ExpressionLevels.h"

namespace {

std::u16string LevelText(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class ExpressionLevelsTest : public ::testing::Test, public ExprProject {
protected:
  XPtr<CExpression> Parse(const std::string& text) {
    CExprParser parser(false, nullptr, false);
    return parser.ReadExpression(CString(LevelText(text)), project.get());
  }
  static std::vector<BYTE> Stored(expression::IExprNode* node) {
    CByteWriter out;
    CExpression(node, nullptr).Save(out, expression::elLayout600);
    return out.Data();
  }
};

TEST_F(ExpressionLevelsTest, AListBuildsItsConditionOrIsRefused) {
  const struct {
    std::string list;
    bool absolute;
    std::string condition;  // empty: refused
  } cases[] = {
      {"1, 3-5, >=7", true, "ABSLEVEL = 1 OR ABSLEVEL >= 3 AND ABSLEVEL <= 5 OR ABSLEVEL >= 7"},
      {"5-3", true, "ABSLEVEL >= 3 AND ABSLEVEL <= 5"},
      {"<= 4", false, "RELLEVEL <= 4"},
      {" 2 ,<>3", false, "RELLEVEL = 2 OR RELLEVEL <> 3"},
      {"", true, ""},
      {"0", true, ""},
      {"-2", true, ""},
      {"3x", true, ""},
      {"1, 2,", true, ""},
      {"4294967297", true, ""},
      {">= 99999999999", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    int stop = -1;
    const expression::NodePtr built = exprlevels::BuildLevelList(CString(LevelText(c.list)), c.absolute, stop);
    if (c.condition.empty()) {
      EXPECT_FALSE(built);
      continue;
    }
    ASSERT_TRUE(built);
    const XPtr<CExpression> expected = Parse(c.condition);
    ASSERT_TRUE(expected);
    XPtr<expression::IExprNode> root;
    expected->GetRootNode(&root);
    EXPECT_EQ(Stored(built.get()), Stored(root.get()));
    // What a list builds reads back as the list.
    const exprlevels::CLevelPart back = exprlevels::ReadLevelPart(built.get());
    EXPECT_TRUE(back.found && back.exact);
    EXPECT_EQ(back.absolute, c.absolute);
  }
}

TEST_F(ExpressionLevelsTest, ConditionsReadBackExactlyOrAsRanges) {
  const struct {
    std::string condition;
    std::string text;
    bool exact, absolute;
  } cases[] = {
      {"ABSLEVEL >= 3 AND ABSLEVEL <= 5", "3-5", true, true},
      {"RELLEVEL = 3 OR RELLEVEL = 4", "3, 4", true, false},
      {"ABSLEVEL <> 1", "<>1", true, true},
      {"ABSLEVEL > 2 AND ABSLEVEL < 6", "3-5", true, true},
      {"(ABSLEVEL = 3 OR ABSLEVEL = 4) AND ABSLEVEL > 4", "", true, true},
      {"ABSLEVEL + 1 = 4", "3", true, true},
      {"[$LEVEL] = 2", "2", true, false},
      {"ABSLEVEL < 1", "<1", true, true},
      {"ABSLEVEL < 1 AND ABSLEVEL > 0", "", false, true},
      {"ABSLEVEL = 1 OR RELLEVEL = 3", "1, 3", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const XPtr<CExpression> read = Parse(c.condition);
    ASSERT_TRUE(read);
    XPtr<expression::IExprNode> root;
    read->GetRootNode(&root);
    const exprlevels::CLevelPart part = exprlevels::ReadLevelPart(root.get());
    EXPECT_TRUE(part.found);
    EXPECT_EQ(ToUtf8(part.text.str()), c.text);
    EXPECT_EQ(part.exact, c.exact);
    EXPECT_EQ(part.absolute, c.absolute);
  }
  const XPtr<CExpression> other = Parse("[Age] = 3");
  XPtr<expression::IExprNode> root;
  other->GetRootNode(&root);
  EXPECT_FALSE(exprlevels::ReadLevelPart(root.get()).found);
}

}  // namespace
