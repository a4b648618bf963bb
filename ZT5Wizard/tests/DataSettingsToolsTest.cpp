// The data-settings page's tools over 40 staff records: the duplicates dialog works on the import
// manager's settings, and the sort criteria sort the records and store the order; Cancel in
// either changes nothing.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "WizardPageFixture.h"
#include "Widgetry/ButtonRClick.h"
#include "ZT5Wizard/DottedLineSetup.h"
#include "import/fields/CListFiller.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/UserFolders.h"
#include "platform/ui/DesktopOpener.h"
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

namespace data_settings_tools_test {
namespace {

// What an adapter's run leaves: the page shows its views once and clears the parameters; the XML
// response opens with the desktop or, chosen on the button's menu, in the text editor; when the
// page goes, the run's files in the private temporary folder go with it unless the response is
// kept, and a file elsewhere stays.
TEST_F(DataSettingsToolsTest, TheRunsResultsShowOnceAndTheirFilesGoWithThePage) {
  const std::filesystem::path temp = GetPrivateTempFolder();
  ASSERT_FALSE(temp.empty());
  struct Case {
    bool keep, logOutside;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    const std::filesystem::path xml = temp / "reply with blanks.xml";
    const std::filesystem::path log = c.logOutside ? folder / "run.log" : temp / "run.log";
    std::ofstream(xml) << "<reply/>";
    std::ofstream(log) << "done";
    manager->PutParamLong(Page::kRunWarningsPid, 1, -1);
    manager->PutParamStringW(Page::kRunLogPid, FromUtf8(log.string()), -1);
    manager->PutParamStringW(Page::kRunXmlPid, FromUtf8(xml.string()), -1);
    manager->PutParamLong(Page::kKeepXmlPid, c.keep ? 1 : 0, -1);
    std::vector<std::string> opened, edited;
    CDesktopOpenerScript script([&](const CString& path) { return opened.push_back(Narrow(path)), TRUE; },
                                [&](const CString& path) { return edited.push_back(Narrow(path)), TRUE; });
    bool checkedBefore = true, checkedAfter = false;
    Show([&](Page& page) {
      for (int id : {Page::IDC_WARNING, Page::IDC_VIEW_LOG, Page::IDC_VIEW_XML}) EXPECT_TRUE(Widget(page, id)->isVisible()) << id;
      EXPECT_EQ(manager->GetParamLong(Page::kRunWarningsPid, -1), 0);
      EXPECT_TRUE(manager->GetParamStringW(Page::kRunLogPid, -1).IsEmpty());
      EXPECT_TRUE(manager->GetParamStringW(Page::kRunXmlPid, -1).IsEmpty());
      EXPECT_EQ(manager->GetParamLong(Page::kKeepXmlPid, -1), 0);
      Click(page, Page::IDC_VIEW_LOG);
      Click(page, Page::IDC_VIEW_XML);
      // The button's menu, twice: its entry flips the choice.
      for (bool* checked : {&checkedBefore, &checkedAfter}) {
        QTimer::singleShot(0, [checked] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          ASSERT_NE(menu, nullptr);
          ASSERT_FALSE(menu->actions().isEmpty());
          QAction* entry = menu->actions().front();
          *checked = entry->isChecked();
          if (!*checked) entry->trigger();
          menu->close();
        });
        page.SendMessage(WM_BUTTON_RCLICK, WPARAM(CWnd::FromHandle(Widget(page, Page::IDC_VIEW_XML))), 0);
        QApplication::processEvents();
      }
      Click(page, Page::IDC_VIEW_XML);
    });
    EXPECT_FALSE(checkedBefore);
    EXPECT_TRUE(checkedAfter);
    EXPECT_EQ(opened, (std::vector<std::string>{log.string(), xml.string()}));
    EXPECT_EQ(edited, std::vector<std::string>{xml.string()});
    EXPECT_EQ(std::filesystem::exists(xml), c.keep) << c.keep;
    EXPECT_EQ(std::filesystem::exists(log), c.logOutside) << "a path elsewhere is left alone";
    std::filesystem::remove(xml);
    std::filesystem::remove(log);
  }
}

}  // namespace
}  // namespace data_settings_tools_test
