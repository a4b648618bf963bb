// The data-settings page's tools over 40 staff records: the duplicates dialog works on the import
// manager's settings, and the sort criteria sort the records and store the order; Cancel in
// either changes nothing.
#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "WizardPageFixture.h"
#include "ZT5Wizard/DottedLineSetup.h"
#include "import/fields/CListFiller.h"
#include "import/steps/CDataSettingsWA.h"
#include "vlx/XProject.h"
#include "wizard/CDMDataSettings.h"

namespace data_settings_tools_test {
namespace {

using Page = CDMDataSettings;
using Dup = CDottedLineSetup;
constexpr int kDataSettingsStep = 1;
constexpr int kSortKey1 = 12222, kDescending1 = 12604;

struct DataSettingsToolsTest : WizardPageFixture {
  void Show(const std::function<void(Page&)>& during) {
    ShowStepPage<Page>(kDataSettingsStep, [&](Page& page, CNotingSheet&) { during(page); });
  }
  CDataSettingsWA* Action() { return dynamic_cast<CDataSettingsWA*>(manager->GetActionList()->GetAt(kDataSettingsStep)); }
  CChartStyle* Display() { return dynamic_cast<CChartStyle*>(manager->GetChartStyleProp()); }
  static std::vector<std::string> Entries(CWnd& dialog, int id) {
    auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id));
    std::vector<std::string> entries;
    for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
    return entries;
  }
};

TEST_F(DataSettingsToolsTest, DuplicatesOffersTheImportedFieldsAndOkKeepsTheChoiceInTheImport) {
  ASSERT_NE(Display(), nullptr);
  for (const bool ok : {false, true}) {
    std::vector<std::string> keys, shown;
    bool identified = true, autoUpdate = true;
    int imported = 0;
    Show([&](Page& page) {
      Action()->SetExcluded(FieldId(u"middle"), true);
      for (const XPtr<XChFieldDef>& field : ProjectFields(project.get())) imported += !Action()->IsNotImported(field->GetId());
      WhenShown("Duplicates", [&](CWnd& dialog) {
        keys = Entries(dialog, Dup::IDC_KEY);
        shown = Entries(dialog, Dup::IDC_SHOW_FIELD2);
        identified = Checked(dialog, Dup::IDC_IDENTIFY);
        autoUpdate = Checked(dialog, Dup::IDC_AUTO_UPDATE);
        Click(dialog, Dup::IDC_IDENTIFY);
        EXPECT_TRUE(Choose(dialog, Dup::IDC_KEY, FieldName(FieldId(u"last"))));
        Click(dialog, Dup::IDC_SHOW_MANAGERS_BOX);
        EXPECT_TRUE(Choose(dialog, Dup::IDC_SHOW_FIELD2, FieldName(FieldId(u"first"))));
        dialog.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
      });
      Click(page, Page::IDC_DUPLICATES);
    });
    EXPECT_FALSE(identified);
    EXPECT_FALSE(autoUpdate) << "not ticked from here";
    EXPECT_EQ(keys.size(), size_t(imported)) << "excluded fields are not offered";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), FieldName(FieldId(u"middle"))), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "") << "the second show field may stay empty";
    EXPECT_EQ(manager->getDottedLineID(), ok ? FieldId(u"last") : -1) << ok;
    EXPECT_EQ(Display()->dottedReport, ok ? CChartStyle::DOTTED_IN_BOX : CChartStyle::DOTTED_CALLOUT) << ok;
    auto* second = dynamic_cast<XChFieldDef*>(Display()->dottedField2.get());
    EXPECT_EQ(second ? second->GetId() : -1, ok ? FieldId(u"first") : -1) << ok;
  }
}

TEST_F(DataSettingsToolsTest, SortCriteriaSortTheRecordsAndStoreTheOrderOnlyAtOk) {
  for (const bool ok : {false, true}) {
    std::string caption;
    bool cachedBefore = false;
    Show([&](Page& page) {
      EXPECT_TRUE(Enabled(page, Page::IDC_SORT));
      XVariant cached;
      cached.SetTag5(1);
      project->SetParameterValue(CListFiller::kOrderPid, -1, cached);
      cachedBefore = project->GetParameterValue(CListFiller::kOrderPid, -1, cached);
      WhenShown("Sort Criteria", [&](CWnd& dialog) {
        caption = Narrow(dialog.GetWindowText());
        EXPECT_TRUE(Choose(dialog, kSortKey1, FieldName(FieldId(u"last"))));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kSortKey1, CBN_SELCHANGE), 0);
        Click(dialog, kDescending1);
        dialog.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
      });
      Click(page, Page::IDC_SORT);
    });
    EXPECT_EQ(caption, "Sort Criteria");
    EXPECT_TRUE(cachedBefore);
    bool ascending = true;
    EXPECT_EQ(Action()->GetSortInfo().GetSortInfo(0, ascending), ok ? FieldId(u"last") : -1) << ok;
    EXPECT_EQ(ascending, !ok);
    EXPECT_EQ(manager->IsPidExists(CImportSortInfo::kPid, -1), ok);
    XVariant left;
    EXPECT_EQ(project->GetParameterValue(CListFiller::kOrderPid, -1, left), !ok) << "the cached order goes with a sort";
  }
}

}  // namespace
}  // namespace data_settings_tools_test
