// The two "Import Field From Source" dialogs: a source field for a chart field, and a chart field
// (found by its name, case aside, or made) for a source field; types that do not fit are refused
// and the dialog stays.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "import/fields/FieldAccess.h"
#include "platform/ui/Controls.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "wizard/CMapChartToSrcDlg.h"
#include "wizard/CMapSrcToChartDlg.h"

namespace {

constexpr char kMismatch[] = "This selected data field does not match the Zentara data type.";

struct FieldMappingDialogsTest : ImportFixture {
  XPtr<XProject> source;
  void SetUp() override {
    ImportFixture::SetUp();
    XCreateProject(&source, &host, false, nullptr);
  }
  static LONG Field(XProject* in, const WCHAR* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    in->CreateFieldDef(&field, -1);
    in->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPtr<XProperty> style;
    XCreateProp(&style, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(style.get())->schema = schema;
    style->SetMembers(CFieldDefStyle::M_SCHEMA);
    in->ExecuteCommand(XCommand(style.get(), static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  // A field whose values a formula takes from another field's.
  LONG Calculated(const WCHAR* name, LONG from) {
    const LONG id = Field(project.get(), name, efsMoney);
    XPtr<XChFieldDef> field, source;
    project->GetFieldDef(id, &field);
    project->GetFieldDef(from, &source);
    XPtr<XProperty> owner, formula;
    XCreateProp(&owner, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(owner.get())->owner = efoComputed;
    owner->SetMembers(CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(owner.get(), static_cast<vlx::XObj*>(field.get())));
    XCreateProp(&formula, XP_FORMULA);
    auto* reference = dynamic_cast<CFormulaStyle*>(formula.get());
    reference->function = ef6Ref;
    reference->range = ef6RangeMgr;
    reference->fieldRef = source;
    formula->SetMembers(CFormulaStyle::M_FUNCTION);
    project->ExecuteCommand(XCommand(formula.get(), static_cast<vlx::XObj*>(field.get())));
    return id;
  }
  static std::vector<std::string> Names(XProject* in) {
    std::vector<std::string> names;
    XPtr<XIterator> fields;
    in->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) names.push_back(Narrow(dynamic_cast<XObject*>(item.get())->GetName()));
    return names;
  }
  // Runs the dialog, `steps` once it shows, then `end`; the dialog's result.
  static INT_PTR Run(CDialog& dialog, const std::function<void()>& steps, int end) {
    QTimer::singleShot(0, [&] {
      steps();
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) dialog.SendMessage(WM_COMMAND, end, 0);
    });
    return dialog.DoModal();
  }
};

TEST_F(FieldMappingDialogsTest, AChartFieldTakesOnlyASourceFieldOfAFittingType) {
  const LONG salary = Field(project.get(), u"Salary", efsMoney);
  const LONG hired = Field(source.get(), u"Hired", efsDate), pay = Field(source.get(), u"Pay", efsMoney);
  CMapChartToSrcDlg dialog(project.get(), source.get(), pay, salary, nullptr);
  std::string shown;
  int chosenAtOpen = -1;
  bool stayed = false;
  const INT_PTR result = Run(dialog, [&] {
    CComboBox sources(dialog.GetDlgItem(CMapChartToSrcDlg::IDC_SOURCE_FIELD)->GetSafeHwnd());
    shown = Narrow(dialog.GetDlgItem(CMapChartToSrcDlg::IDC_CHART_FIELD)->GetWindowText());
    chosenAtOpen = int(sources.GetItemData(sources.GetCurSel()));
    sources.SetCurSel(0);  // Hired, a date
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    stayed = dialog.GetSafeHwnd()->isVisible() && sources.GetCurSel() == 0;
    sources.SetCurSel(1);
  }, IDOK);
  EXPECT_EQ(shown, "Salary");
  EXPECT_EQ(chosenAtOpen, pay) << "the current source field is chosen";
  EXPECT_TRUE(stayed) << "a date cannot feed money";
  EXPECT_EQ(boxes, std::vector<std::string>{kMismatch});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.GetSourceFieldId(), pay);
  EXPECT_NE(hired, pay);
}

TEST_F(FieldMappingDialogsTest, ASourceFieldGoesToTheChartFieldOfItsNameOrToANewFieldOfAFreeName) {
  const LONG department = Field(project.get(), u"Department", efsGeneral);
  const LONG salary = Field(project.get(), u"Salary", efsMoney);
  // Calculated fields take no source values: a name of theirs makes a new field.
  EXPECT_EQ(FieldOf(project.get(), Calculated(u"Budget", salary))->GetKind(), efoComputed);
  Calculated(u"Budget1", salary);
  Field(project.get(), u"Start", efsDate);
  const LONG money = Field(source.get(), u"budget", efsMoney), text = Field(source.get(), u"dept", efsGeneral);
  const struct {
    const char* what;
    LONG sourceField;
    const char16_t* typed;  // null: the proposal as it opens
    int end;
    LONG mapped;            // -2: a new field
    const char* madeName;   // the new field's name, or null
    bool refused;
  } cases[] = {
      {"another case", text, u"department", IDOK, department, nullptr, false},
      {"a taken name and its first number", money, u"Budget", IDOK, -2, "Budget2", false},
      {"the proposal: the source field's name, after Budget2 above", money, nullptr, IDOK, -2, "budget3", false},
      {"a listed chart field's name", money, u"Salary", IDOK, salary, nullptr, false},
      {"a percent sign", text, u"50% share", IDOK, -2, "50% share", false},
      {"a date chart field for money", money, u"Start", IDOK, -1, nullptr, true},
      {"Cancel", text, u"New field", IDCANCEL, -1, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    const std::vector<std::string> before = Names(project.get());
    CMapSrcToChartDlg dialog(project.get(), source.get(), c.sourceField, nullptr);
    const INT_PTR result = Run(dialog, [&] {
      if (c.typed) dialog.GetDlgItem(CMapSrcToChartDlg::IDC_CHART_FIELD)->SetWindowText(c.typed);
      if (c.refused) {
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(dialog.GetSafeHwnd()->isVisible()) << "the dialog stays";
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
      }
    }, c.end);
    std::vector<std::string> after = Names(project.get());
    if (c.madeName) {
      ASSERT_EQ(result, IDOK);
      EXPECT_TRUE(dialog.IsCreated());
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_EQ(after.back(), c.madeName);
      XPtr<XChFieldDef> made, fed;
      project->GetFieldDef(dialog.GetChartFieldId(), &made);
      source->GetFieldDef(c.sourceField, &fed);
      EXPECT_EQ(made->GetSchema(), fed->GetSchema()) << "the new field takes the source field's settings";
      continue;
    }
    EXPECT_EQ(after, before) << "no field is made";
    EXPECT_EQ(result, c.mapped == -1 ? IDCANCEL : IDOK);
    EXPECT_FALSE(dialog.IsCreated());
    if (c.mapped != -1) EXPECT_EQ(dialog.GetChartFieldId(), c.mapped);
    EXPECT_EQ(boxes, c.refused ? std::vector<std::string>{kMismatch} : std::vector<std::string>{});
  }
}

TEST_F(FieldMappingDialogsTest, OkWaitsForAChartFieldName) {
  const LONG text = Field(source.get(), u"dept", efsGeneral);
  CMapSrcToChartDlg dialog(project.get(), source.get(), text, nullptr);
  std::vector<bool> enabled;
  Run(dialog, [&] {
    CWnd* name = dialog.GetDlgItem(CMapSrcToChartDlg::IDC_CHART_FIELD);
    enabled.push_back(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    name->SetWindowText(u"");
    enabled.push_back(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    name->SetWindowText(u"x");
    enabled.push_back(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
  }, IDCANCEL);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
}

}  // namespace
