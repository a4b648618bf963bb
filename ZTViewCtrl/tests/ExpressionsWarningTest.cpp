// The warning about conditions that a change of field types or a deletion breaks: which lines it
// lists, in which order, and what its answers are.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

#include "ExprProject.h"
#include "ModalWatcher.h"
#include "VLZtsm/FieldTypesMap.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "vlx/XChReports.h"
#include "ZTViewCtrl/ExprParser.h"
#include "ZTViewCtrl/ExpressionsWarning.h"
#include "platform/ui/ListCtrl.h"

namespace {

class ExpressionsWarningTest : public ::testing::Test, public ExprProject {
protected:
  // A reference group with a condition typed as text.
  void Group(const WCHAR* name, const char* condition) {
    XPtr<XChExpGroup> group;
    project->CreateRefGroup(&group);
    ASSERT_TRUE(group);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(group.get())));
    const std::string text = condition;
    CExprParser parser(false, nullptr, false);
    XPtr<CExpression> expression = parser.ReadExpression(CString(std::u16string(text.begin(), text.end())), project.get());
    ASSERT_TRUE(expression) << ToUtf8(parser.GetLastError().str());
    XPtr<XProperty> property;
    XCreateProp(&property, XP_EXP_GROUP);
    auto* style = dynamic_cast<CExpGroupStyle*>(property.get());
    style->expression = expression;
    style->members = CExpGroupStyle::M_EXPRESSION;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
  }

  // Runs the check and answers its dialog, when one comes, by `close`; the lines it showed.
  int Check(const std::vector<CString>& deleted, const std::function<void(CDialog&)>& close) {
    shown.clear();
    opened = false;
    CModalWatcher watcher([&](QWidget* modal) {
      auto* dialog = dynamic_cast<CExpressionsWarning*>(CWnd::FromHandle(modal));
      if (!dialog) return;
      opened = true;
      CListCtrl list(dialog->GetDlgItem(CExpressionsWarning::IDC_ITEMS)->GetSafeHwnd());
      for (int i = 0; i < list.GetItemCount(); ++i) shown.push_back(ToUtf8(list.GetItemText(i, 0).str()));
          close(*dialog);
    });
    return CExpressionsWarning::CheckExpressions(project.get(), types, nullptr, deleted);
  }

  expression::CFieldTypesMap types;
  std::vector<std::string> shown;
  bool opened = false;
};

TEST_F(ExpressionsWarningTest, NothingAffectedGivesTwoWithoutADialog) {
  Group(u"G1", "[Age] > 1");
  EXPECT_EQ(Check({}, [](CDialog& d) { d.EndDialog(IDOK); }), 2);
  EXPECT_FALSE(opened);
}

TEST_F(ExpressionsWarningTest, AffectedGroupsAreListedLastFirstThenTheDeletedFields) {
  Group(u"G1", "[Age] > 1");
  Group(u"G2", "[Age] = 2 OR [Title] = 'x'");
  Group(u"Kept", "[Title] = 'x'");
  Group(u"G3", "NOT [Age] < 3");
  types[FieldNamed(u"Age")] = eftText;
  EXPECT_EQ(Check({CString(u"Age")}, [](CDialog& d) { d.EndDialog(IDOK); }), 6);
  EXPECT_EQ(shown, (std::vector<std::string>{"Age(will be deleted)", "Group \"G3\"", "Group \"G2\"", "Group \"G1\""}));
}

TEST_F(ExpressionsWarningTest, AnyWayOutButOkAnswersSeven) {
  const struct {
    const char* name;
    std::function<void(CDialog&)> close;
  } ways[] = {
      {"the close button", [](CDialog& d) { d.GetSafeHwnd()->close(); }},
      {"Cancel", [](CDialog& d) { d.EndDialog(IDCANCEL); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    EXPECT_EQ(Check({CString(u"Age")}, way.close), 7);
    EXPECT_TRUE(opened);
  }
}

}  // namespace
