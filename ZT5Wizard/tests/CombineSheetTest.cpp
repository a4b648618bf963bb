// The combine and group sheets: what each page offers, the criterion only while it is defined and
// the main switch is on, an incomplete criterion keeping the sheet on its page, and the
// verify-hierarchy page writing the import's settings back only after OK.
#include <QApplication>
#include <QComboBox>
#include <string>
#include <vector>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "WizardPageFixture.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "wizard/CCombineDialog.h"
#include "wizard/CDMVerifyHierarchy.h"

namespace combine_sheet_test {
namespace {

CPropertySheet& SheetOf(CWnd& window) { return *dynamic_cast<CPropertySheet*>(&window); }

std::vector<std::string> Entries(CWnd& page, int id) {
  auto* combo = qobject_cast<QComboBox*>(Widget(page, id));
  std::vector<std::string> entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  return entries;
}

struct CombineSheetTest : ImportFixture {
  LONG name = -1, photo = -1;
  void SetUp() override {
    ImportFixture::SetUp();
    name = NewField(u"Name");
    XPtr<XChFieldDef> picture;
    project->CreateFieldDef(&picture, -1);
    XPtr<XProperty> schema;
    XCreateProp(&schema, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle&>(*schema).schema = efsPicture;
    schema->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(schema.get(), static_cast<vlx::XObj*>(picture.get())));
    project->ExecuteCommand(XCommand(u"Photo", static_cast<vlx::XObj*>(picture.get())));
    photo = picture->GetId();
  }
};

TEST_F(CombineSheetTest, EachSheetOffersItsFieldsAndCancelOrAnUndefinedCriterionStoresNone) {
  struct Case {
    bool group;
    int result;
    const char* title;
    std::vector<std::string> fields;
  };
  for (const Case& c : {Case{false, IDCANCEL, "Combine", {"Name", "Photo"}}, Case{false, IDOK, "Combine", {"Name", "Photo"}},
                        Case{true, IDOK, "Group", {"Name"}}}) {
    CCombineInfo info;
    info.enabled = true;
    info.fieldId = photo;
    std::vector<std::string> offered;
    WhenShown(c.title, [&](CWnd& window) {
      CPropertySheet& sheet = SheetOf(window);
      offered = Entries(*sheet.GetPage(0), c.group ? importwizard::CGroupDialog::IDC_FIELD : CCombineDialog::IDC_FIELD);
      sheet.SetActivePage(1);
      EXPECT_TRUE(sheet.GetPage(1)->GetDlgItem(CCombineCriteriaPage::IDC_DEFINE)->IsWindowEnabled());
      window.SendMessage(WM_COMMAND, c.result, 0);
    });
    EXPECT_EQ(c.group ? RunGroupSheet(project.get(), &info, nullptr) : RunCombineSheet(project.get(), &info, nullptr), c.result);
    EXPECT_EQ(offered, c.fields) << c.title;
    EXPECT_FALSE(info.criteriaOn);
    EXPECT_EQ(info.criteria != nullptr, c.result == IDOK) << "the sheet's own 'true' stays only after OK";
    EXPECT_EQ(info.fieldId, c.group ? name : photo) << "a picture field is no group's field";
  }
  CCombineInfo info;
  EXPECT_EQ(RunCombineSheet(nullptr, &info, nullptr), IDCANCEL);
  EXPECT_EQ(RunGroupSheet(project.get(), nullptr, nullptr), IDCANCEL);
}

TEST_F(CombineSheetTest, TheCriterionIsEditedOnlyWithTheMainSwitchOnAndAnIncompleteOneKeepsItsPage) {
  CCombineInfo info;
  bool defineWithoutSwitch = true, stayed = false;
  int activeAfterRefusal = -1;
  WhenShown("Combine", [&](CWnd& window) {
    CPropertySheet& sheet = SheetOf(window);
    CWnd& main = *sheet.GetPage(0);
    sheet.SetActivePage(1);
    auto& criteria = *dynamic_cast<CCombineCriteriaPage*>(sheet.GetPage(1));
    defineWithoutSwitch = criteria.GetDlgItem(CCombineCriteriaPage::IDC_DEFINE)->IsWindowEnabled();
    sheet.SetActivePage(0);
    Click(main, CCombineDialog::IDC_ENABLED);
    sheet.SetActivePage(1);
    Click(criteria, CCombineCriteriaPage::IDC_DEFINE);
    criteria.GetEditor()->OnManually();
    criteria.GetEditor()->Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Name] = = 1");
    sheet.SetActivePage(0);
    window.SendMessage(WM_COMMAND, IDOK, 0);
    stayed = window.GetSafeHwnd()->isVisible();
    activeAfterRefusal = sheet.GetActiveIndex();
    criteria.GetEditor()->Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Name] = \"Bob\"");
    window.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(RunCombineSheet(project.get(), &info, nullptr), IDOK);
  EXPECT_FALSE(defineWithoutSwitch);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(activeAfterRefusal, 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Expected expression"});
  EXPECT_TRUE(info.enabled);
  EXPECT_TRUE(info.criteriaOn);
  ASSERT_NE(info.criteria, nullptr);
  std::u16string text;
  info.criteria->Stringize(text, nullptr);
  EXPECT_EQ(ToUtf8(text), "[Name] = \"Bob\"");
  EXPECT_EQ(info.fieldId, name);
}

// The verify-hierarchy page's Combine and Group: the import manager's settings change only at OK.
struct CombineFromPageTest : WizardPageFixture {};

TEST_F(CombineFromPageTest, TheImportsCombiningAndGroupingChangeOnlyAtOk) {
  constexpr int kVerifyStep = 2;
  RunStepsBefore(kVerifyStep);
  const LONG last = FieldId(u"last");
  for (const int result : {IDCANCEL, IDOK}) {
    ShowStepPage<CDMVerifyHierarchy>(kVerifyStep, [&](CDMVerifyHierarchy& page, CNotingSheet&) {
      for (const bool group : {false, true}) {
        WhenShown(group ? "Group" : "Combine", [&](CWnd& window) {
          CWnd& main = *SheetOf(window).GetPage(0);
          Click(main, group ? importwizard::CGroupDialog::IDC_ENABLED : CCombineDialog::IDC_ENABLED);
          EXPECT_TRUE(Choose(main, group ? importwizard::CGroupDialog::IDC_FIELD : CCombineDialog::IDC_FIELD, FieldName(last)));
          Click(main, group ? importwizard::CGroupDialog::IDC_WITHOUT_PEERS : CCombineDialog::IDC_WITHOUT_PEERS);
          window.SendMessage(WM_COMMAND, result, 0);
        });
        Click(page, group ? CDMVerifyHierarchy::IDC_GROUP : CDMVerifyHierarchy::IDC_COMBINE);
      }
    });
    const bool ok = result == IDOK;
    EXPECT_EQ(manager->IsEnableMRB(), ok);
    EXPECT_EQ(manager->IsEnableMRBWithoutPeers(), ok);
    EXPECT_EQ(manager->GetMultiRecordsFieldID() == last, ok);
    EXPECT_EQ(manager->IsEnableGroups(), ok);
    EXPECT_EQ(manager->IsGroupWithoutPeers(), ok);
    EXPECT_EQ(manager->GetGroupsFieldID() == last, ok);
    EXPECT_EQ(manager->GetExpression(), nullptr) << "no criterion was defined";
    EXPECT_EQ(manager->GetGroupExpression(), nullptr);
  }
}

}  // namespace
}  // namespace combine_sheet_test
