// The Create Sub-charts dialog over a chart of a chosen depth: the levels "Every" offers, the
// level list checked on leaving and corrected at OK, the rules a shallow chart or a selection
// leaves, the naming field, the branch size's range, and Cancel.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChartBoxesFixture.h"
#include "ZT5Wizard/SplitDialog.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "platform/ui/Controls.h"

namespace split_dialog_test {
namespace {

using D = CSplitDialog;

struct SplitDialogTest : ChartBoxesFixture {
  XPtr<XChSubChart> main;

  // A chain of boxes under the top, as deep as asked.
  void Deepen(int levels) {
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    XPtr<XChPosition> box = top;
    while (main->GetMaxLevel() < levels) box = Below(box.get());
  }
  INT_PTR Run(CSplitInfo& info, const std::function<void(D&)>& steps) {
    D dialog(&info, nullptr);
    QTimer::singleShot(0, [&] {
      steps(dialog);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dialog.DoModal();
  }
  static void Click(D& dialog, int id) {
    CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  static void Ok(D& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }
  static bool Enabled(D& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
  static bool Checked(D& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
  static std::string Text(D& dialog, int id) { return Narrow(dialog.GetDlgItem(id)->GetWindowText()); }
  static void Type(D& dialog, int id, const WCHAR* text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static std::vector<std::string> Entries(D& dialog, int id) {
    CComboBox list(dialog.GetDlgItem(id)->GetSafeHwnd());
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString entry;
      list.GetLBText(i, entry);
      entries.push_back(Narrow(entry));
    }
    return entries;
  }
  static std::string Selected(D& dialog, int id) {
    CComboBox list(dialog.GetDlgItem(id)->GetSafeHwnd());
    CString entry;
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), entry);
    return Narrow(entry);
  }
};

TEST_F(SplitDialogTest, ADeepChartOffersItsInnerLevelsAndTheLevelListIsCheckedOnLeavingAndCorrectedAtOk) {
  Deepen(6);
  struct Case {
    const WCHAR* typed;
    bool complaint;     // "Please enter valid level(s)" on leaving the edit
    const char* kept;   // what the info holds after OK
  };
  for (const Case& c : {Case{u"7;3", true, "3"}, Case{u"3,5", false, "3,5"}, Case{u"5;3", true, "3;5"}}) {
    CSplitInfo info(main.get());
    info.m_nSplitType = CSplitInfo::kAtLevels;
    boxes.clear();
    std::vector<std::string> every;
    std::string corrected;
    EXPECT_EQ(Run(info,
                  [&](D& dialog) {
                    every = Entries(dialog, D::IDC_EVERY_LEVELS);
                    Type(dialog, D::IDC_LEVELS, c.typed);
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LEVELS, EN_KILLFOCUS), 0);
                    Ok(dialog);
                    corrected = Text(dialog, D::IDC_LEVELS);
                    Ok(dialog);
                  }),
              IDOK);
    EXPECT_EQ(every, (std::vector<std::string>{"2", "3", "4", "5"}));
    EXPECT_EQ(boxes, c.complaint ? std::vector<std::string>{"Please enter valid level(s)"} : std::vector<std::string>{});
    EXPECT_EQ(corrected, c.kept);
    EXPECT_EQ(Narrow(info.m_strLevelNumbers), c.kept);
    EXPECT_EQ(info.m_nSplitType, CSplitInfo::kAtLevels);
  }
}

TEST_F(SplitDialogTest, AShallowChartOffersNoEveryAndWantsAConditionBeforeOk) {
  Deepen(2);
  CSplitInfo info(main.get());
  info.m_nSplitType = CSplitInfo::kEveryLevels;
  EXPECT_EQ(Run(info,
                [&](D& dialog) {
                  EXPECT_TRUE(Entries(dialog, D::IDC_EVERY_LEVELS).empty());
                  EXPECT_FALSE(Enabled(dialog, D::IDC_EVERY));
                  EXPECT_TRUE(Checked(dialog, D::IDC_CONDITION));
                  EXPECT_TRUE(Enabled(dialog, D::IDC_DEFINE_CONDITION));
                  EXPECT_FALSE(Enabled(dialog, IDOK));
                }),
            IDCANCEL);
  EXPECT_EQ(info.m_nSplitType, CSplitInfo::kEveryLevels);  // Cancel keeps the info
}

TEST_F(SplitDialogTest, TheSelectionTakesNoRuleAndTheNamingFieldIsKept) {
  Deepen(4);
  CSplitInfo info(main.get());
  info.m_bSelectionExists = true;
  info.m_nNameType = 1;
  std::string titleChosen;
  EXPECT_EQ(Run(info,
                [&](D& dialog) {
                  titleChosen = Selected(dialog, D::IDC_NAME_FIELD);
                  Click(dialog, D::IDC_SELECTION);
                  for (int id : {D::IDC_EVERY, D::IDC_EVERY_LEVELS, D::IDC_USING_FIELD, D::IDC_AT_LEVEL, D::IDC_CONDITION,
                                 D::IDC_LEVELS, D::IDC_DEFINE_CONDITION})
                    EXPECT_FALSE(Enabled(dialog, id)) << id;
                  EXPECT_TRUE(Enabled(dialog, D::IDC_NAME_FIELD));
                  Ok(dialog);
                }),
            IDOK);
  EXPECT_EQ(titleChosen, "Title");  // the title field, though a name field exists
  EXPECT_EQ(info.m_nSplitType, CSplitInfo::kNoRule);
  EXPECT_EQ(info.m_nApplyTo, CSplitInfo::kSelection);
  EXPECT_EQ(Narrow(info.m_strNameTypeField), "Title");
}

TEST_F(SplitDialogTest, EveryNLevelsAndTheBranchSizeAreTakenAtOkWithinTheirRange) {
  Deepen(5);
  CSplitInfo info(main.get());
  info.m_nSplitType = CSplitInfo::kEveryLevels;
  info.m_nEveryLevelType = 3;
  std::string every;
  bool stayed = false;
  EXPECT_EQ(Run(info,
                [&](D& dialog) {
                  every = Selected(dialog, D::IDC_EVERY_LEVELS);
                  EXPECT_FALSE(Enabled(dialog, D::IDC_BRANCH_COUNT));
                  Click(dialog, D::IDC_BRANCH);
                  EXPECT_TRUE(Enabled(dialog, D::IDC_BRANCH_COUNT));
                  Type(dialog, D::IDC_BRANCH_COUNT, u"0");
                  Ok(dialog);
                  stayed = dialog.GetSafeHwnd()->isVisible();
                  Type(dialog, D::IDC_BRANCH_COUNT, u"12");
                  Ok(dialog);
                }),
            IDOK);
  EXPECT_EQ(every, "3");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(boxes, std::vector<std::string>{"The number of boxes must be between 1 and 99."});
  EXPECT_EQ(info.m_nEveryLevelType, 3);
  EXPECT_EQ(info.m_nBranchCount, 12);
  EXPECT_TRUE(info.m_bBranchCountEnable);
}

TEST_F(SplitDialogTest, WithoutASubChartNoFieldsAreOfferedAndAFieldRuleFallsBackToEvery) {
  CSplitInfo info;
  info.m_nSplitType = CSplitInfo::kByField;
  EXPECT_EQ(Run(info,
                [&](D& dialog) {
                  EXPECT_TRUE(Entries(dialog, D::IDC_SPLIT_FIELD).empty());
                  EXPECT_FALSE(Enabled(dialog, D::IDC_USING_FIELD));
                  EXPECT_FALSE(Enabled(dialog, D::IDC_NAME_FROM_FIELD));
                  EXPECT_FALSE(Checked(dialog, D::IDC_USING_FIELD));
                }),
            IDCANCEL);
}

TEST_F(SplitDialogTest, TheConditionChangesOnlyWithWhatTheEditorTakes) {
  XPtr<CExpression> kept(new CExpression(nullptr, nullptr));
  struct Case {
    const WCHAR* typed;
    bool taken;
  };
  for (const Case& c : {Case{u"[Title] = = 1", false}, Case{u"[Title] = \"Boss\"", true}}) {
    XPtr<CExpression> condition = kept;
    CSplitConditionDlg dialog(project.get(), std::addressof(condition), nullptr, nullptr);
    bool constants = true;
    QTimer::singleShot(0, [&] {
      constants = dialog.GetDlgItem(CSplitConditionDlg::IDC_CONSTANTS)->IsWindowEnabled();
      dialog.GetEditor()->OnManually();
      dialog.GetEditor()->Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(c.typed);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
      if (dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), c.taken ? IDOK : IDCANCEL);
    EXPECT_FALSE(constants);  // no constant editor was given
    if (c.taken) {
      ASSERT_TRUE(condition && condition != kept);
      std::u16string text;
      condition->Stringize(text, nullptr);
      EXPECT_EQ(ToUtf8(text), "[Title] = \"Boss\"");
    } else {
      EXPECT_EQ(condition, kept);  // Cancel after a refused OK keeps the condition
    }
  }
}

}  // namespace
}  // namespace split_dialog_test
