// The advanced hierarchy options: the secondary lists offer the fields the primary pair leaves,
// never end on one field, and keep a stored choice only while it is offered; the condition
// sheet's Cancel leaves no condition behind; the verify-hierarchy page takes a secondary
// hierarchy only at OK.
#include <QComboBox>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "wizard/CDMAdvancedOptions.h"
#include "wizard/CDMVerifyHierarchy.h"

namespace advanced_options_test {
namespace {

using D = CDMAdvancedOptions;

// Fields 1 "A" to 4 "D" in both primary lists, the given ones selected.
struct CFieldSource : IAdvancedOptions {
  LONG position = 1, reportsTo = 2;
  XProject* GetProject() override { return nullptr; }
  void CopyPositionCombo(CComboBox* target) override { Fill(target, position); }
  void CopyReportsToCombo(CComboBox* target) override { Fill(target, reportsTo); }
  static void Fill(CComboBox* target, LONG selected) {
    for (LONG id = 1; id <= 4; ++id) target->SetItemData(target->AddString(CString(WCHAR(u'A' + id - 1), 1).GetString()), DWORD_PTR(id));
    target->SetCurSel(int(selected - 1));
  }
};

std::vector<std::string> Entries(CWnd& dialog, int id) {
  auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id));
  std::vector<std::string> entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  return entries;
}

void RunDialog(D& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, [&] {
    steps();
    if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
}

TEST(AdvancedOptionsTest, TheSecondaryListsOfferWhatThePrimaryPairLeavesAndKeepAStoredChoiceOnlyWhileOffered) {
  struct Case {
    LONG position, reportsTo, storedFirst, storedSecond;
    std::vector<std::string> offered;
    const char *first, *second;
  };
  for (const Case& c : {Case{1, 2, 4, 3, {"C", "D"}, "D", "C"}, Case{1, 1, 3, 1, {"B", "C", "D"}, "C", "D"},
                        Case{1, 2, 2, 2, {"C", "D"}, "C", "D"}}) {
    CFieldSource source;
    source.position = c.position;
    source.reportsTo = c.reportsTo;
    CAdvancedOptionsInfo stored;
    stored.m_kind = D::kSecondaryHierarchy;
    stored.m_first = c.storedFirst;
    stored.m_second = c.storedSecond;
    D dialog(&source, stored, nullptr);
    std::vector<std::string> positions, reportsTos;
    std::string first, second;
    RunDialog(dialog, [&] {
      positions = Entries(dialog, D::IDC_SECOND_POSITION);
      reportsTos = Entries(dialog, D::IDC_SECOND_REPORTS_TO);
      EXPECT_TRUE(Checked(dialog, D::IDC_SECONDARY));
      EXPECT_FALSE(Enabled(dialog, D::IDC_CONDITION));
      first = Chosen(dialog, D::IDC_SECOND_POSITION);
      second = Chosen(dialog, D::IDC_SECOND_REPORTS_TO);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(positions, c.offered);
    EXPECT_EQ(reportsTos, c.offered);
    EXPECT_EQ(first, c.first) << c.storedFirst;
    EXPECT_EQ(second, c.second) << c.storedSecond;
    EXPECT_EQ(dialog.GetSettings().m_kind, D::kSecondaryHierarchy);
    EXPECT_EQ(dialog.GetSettings().m_reserved[0], c.position);
  }
}

TEST(AdvancedOptionsTest, ChoosingTheOthersFieldMovesTheOtherListAway) {
  CFieldSource source;
  CAdvancedOptionsInfo stored;
  stored.m_kind = D::kSecondaryHierarchy;
  D dialog(&source, stored, nullptr);
  RunDialog(dialog, [&] {
    for (const int changed : {D::IDC_SECOND_POSITION, D::IDC_SECOND_REPORTS_TO}) {
      const int other = changed == D::IDC_SECOND_POSITION ? D::IDC_SECOND_REPORTS_TO : D::IDC_SECOND_POSITION;
      ASSERT_TRUE(Choose(dialog, changed, Chosen(dialog, other)));
      EXPECT_NE(Chosen(dialog, changed), Chosen(dialog, other)) << changed;
    }
    Click(dialog, D::IDC_NONE);
    EXPECT_FALSE(Enabled(dialog, D::IDC_SECOND_POSITION));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dialog.GetSettings().m_kind, D::kNone);
  EXPECT_EQ(dialog.GetSettings().m_first, -1);
}

struct AdvancedFromPageTest : WizardPageFixture {};

TEST_F(AdvancedFromPageTest, CancelOnTheConditionLeavesNoneAndTheSecondaryHierarchyIsTakenOnlyAtOk) {
  constexpr int kVerifyStep = 2;
  RunStepsBefore(kVerifyStep);
  for (const int result : {IDCANCEL, IDOK}) {
    bool conditionSheet = false;
    ShowStepPage<CDMVerifyHierarchy>(kVerifyStep, [&](CDMVerifyHierarchy& page, CNotingSheet&) {
      WhenShown("Advanced Hierarchy Options", [&](CWnd& dialog) {
        Click(dialog, D::IDC_CHIEF);
        WhenShown("Advanced Hierarchy Condition", [&](CWnd& sheet) {
          conditionSheet = true;
          sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        Click(dialog, D::IDC_CONDITION);
        Click(dialog, D::IDC_SECONDARY);
        EXPECT_TRUE(Choose(dialog, D::IDC_SECOND_POSITION, FieldName(FieldId(u"first"))));
        EXPECT_TRUE(Choose(dialog, D::IDC_SECOND_REPORTS_TO, FieldName(FieldId(u"last"))));
        dialog.SendMessage(WM_COMMAND, result, 0);
      });
      Click(page, CDMVerifyHierarchy::IDC_ADVANCED);
    });
    EXPECT_TRUE(conditionSheet);
    const CAdvancedOptionsInfo& kept = manager->getAdvancedOptionsInfo();
    EXPECT_EQ(kept.m_kind, result == IDOK ? D::kSecondaryHierarchy : D::kNone);
    EXPECT_EQ(kept.m_first, result == IDOK ? FieldId(u"first") : -1);
    EXPECT_EQ(kept.m_second, result == IDOK ? FieldId(u"last") : -1);
    EXPECT_EQ(kept.m_criterion, nullptr) << "the cancelled condition leaves none";
  }
}

}  // namespace
}  // namespace advanced_options_test
