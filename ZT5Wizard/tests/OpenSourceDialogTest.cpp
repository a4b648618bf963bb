// The open dialog that chooses an import's source among the adapters' file types.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "WizardWalker.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "OdbcTestSetUp.h"
#include "platform/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/CDMOpenSource.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "wizard/connection/COdbcWizardDlgConnSimple.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CAdapterInfoEx> Adapter(EAdapterSource source, const WCHAR* descriptions, const WCHAR* extensions) {
  auto adapter = std::make_unique<CAdapterInfoEx>();
  adapter->m_nSource = source;
  adapter->m_strDescriptions = descriptions;
  adapter->m_strExtensions = extensions;
  return adapter;
}

TEST(OpenSourceFilterTest, EveryAdapterFilterFollowsAllDataSources) {
  CAdapterInfoList adapters;
  adapters.push_back(Adapter(kSourceText, u"Text files (*.csv);Text files (*.txt)", u".csv;.txt"));
  adapters.push_back(Adapter(EAdapterSource(3), u"ZtLiteML files (*.xml)", u".xml"));
  adapters.push_back(Adapter(EAdapterSource(1), u"Excel workbooks (*.xlsx);Excel 97-2003 workbooks (*.xls)", u".xlsx;.xls"));
  EXPECT_EQ(ToUtf8(CDMOpenSource::FilterText(adapters).str()),
            "All Data Sources (*.csv;*.txt;*.xml;*.xlsx;*.xls;)|*.csv;*.txt;*.xml;*.xlsx;*.xls;|"
            "Text files (*.csv)|*.csv|Text files (*.txt)|*.txt|ZtLiteML files (*.xml)|*.xml|"
            "Excel workbooks (*.xlsx)|*.xlsx|Excel 97-2003 workbooks (*.xls)|*.xls||");
  EXPECT_FALSE(CDMOpenSource::HasDatabaseAdapter(adapters)) << "New Source stays hidden";
  adapters.push_back(Adapter(kSourceOdbc, u"ODBC connections (*.sql)", u".sql"));
  EXPECT_TRUE(CDMOpenSource::HasDatabaseAdapter(adapters));
}

using OpenSourceDialogTest = ImportManagerFixture;

// Over the test adapters (both read ".tab"): what the dialog refuses, and what it takes.
TEST_F(OpenSourceDialogTest, OnlyAnExistingFileOfAKnownTypeIsTaken) {
  setenv("ZT_TEST_ADAPTER", "1", 1);
  CImportManager::LoadAdaptersInfo(true);
  std::ofstream(folder / "staff.tab") << "name\tmanager\n";
  std::ofstream(folder / "notes.xyz") << "text\n";
  fs::create_directories(folder / "people.tab");
  fs::create_symlink(folder / "gone.tab", folder / "dangling.tab");
  const struct {
    const char* name;
    const char* message;  // the start of the box shown, empty for none
  } refused[] = {{"missing.tab", "missing.tab"}, {"dangling.tab", ""}, {"people.tab", ""}, {"notes.xyz", "Invalid import data source."}};
  std::vector<std::string> stayed;
  manager->SetLastPath(FromUtf8(folder.string()));
  CDMOpenSource dialog(manager.get(), nullptr);
  QTimer::singleShot(0, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_TRUE(shown);
    // Whole paths: a folder's name opens the folder.
    const auto submit = [&](const char* name) {
      qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_FD_NAME)->GetSafeHwnd())->setText(QString::fromStdString((folder / name).string()));
      qobject_cast<QToolButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    };
    for (const auto& row : refused) {
      boxes.clear();
      submit(row.name);
      if (shown->isVisible()) stayed.push_back(row.name);
      if (*row.message) {
        EXPECT_FALSE(boxes.empty()) << row.name;
        if (!boxes.empty()) EXPECT_NE(boxes[0].find(row.message), std::string::npos) << boxes[0];
      }
      if (std::string(row.name) == "dangling.tab") {
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes[0].find("File not found."), std::string::npos);
      }
    }
    submit("staff.tab");
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stayed, (std::vector<std::string>{"missing.tab", "dangling.tab", "people.tab", "notes.xyz"}));
  ASSERT_TRUE(dialog.IsSourceChosen());
  EXPECT_EQ(Narrow(dialog.GetChosenAdapter()->m_strName), "Zentara tab-Adapter B") << "the adapter found last";
  EXPECT_EQ(Narrow(manager->GetInputSource()), (folder / "staff.tab").string());
  EXPECT_EQ(manager->GetAdapterDLL(), dialog.GetChosenAdapter()->m_strPath);
  unsetenv("ZT_TEST_ADAPTER");
  CImportManager::LoadAdaptersInfo(true);
}

// Over the adapters built here: "New &Source..." is there for the ODBC adapter, off for a file
// adapter's type; it runs the connection wizard from its kind page, and the dialog then shows
// the saved file's folder, where that file is taken as the ODBC adapter's source and imports,
// through the wizard's pages, as a chart of the table's persons.
TEST_F(OpenSourceDialogTest, NewSourceRunsTheConnectionWizardWhoseFileImportsAsAChart) {
  const fs::path setUp = OdbcSetUpFolder();
  {
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (setUp / "dsn.sqlite").string())));
    database.ExecuteSQL(u"DROP TABLE IF EXISTS staff");
    database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(20), managerid INTEGER)");
    database.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada', NULL), (2, 'Ben', 1), (3, 'Cy', 1)");
  }
  CImportManager::LoadAdaptersInfo(true);
  const fs::path saved = folder / "connections" / "staff.odbc";
  fs::create_directories(saved.parent_path());
  CDMOpenSource dialog(manager.get(), nullptr);
  bool offered = false, onForAll = false, offForText = true, onForOdbc = false;
  QTimer::singleShot(0, [&] {
    CWnd* button = dialog.GetDlgItem(CDMOpenSource::IDC_NEW_SOURCE);
    offered = button->IsWindowVisible() && button->GetWindowText() == CString(u"New &Source...");
    onForAll = button->IsWindowEnabled();
    CComboBox types(dialog.GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd());
    const auto chooseType = [&](const char* text) {
      types.SetCurSel(types.FindStringExact(-1, FromUtf8(text)));
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FD_TYPE, CBN_SELCHANGE), 0);
      return button->IsWindowEnabled();
    };
    offForText = chooseType("Comma Separated Values Files (*.csv)");
    onForOdbc = chooseType("ODBC Data Source (*.odbc)");
    types.SetCurSel(0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FD_TYPE, CBN_SELCHANGE), 0);
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CConnectionWizardSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_TRUE(sheet);
      const auto press = [&](UINT id) { qobject_cast<QPushButton*>(sheet->GetDlgItem(int(id))->GetSafeHwnd())->click(); };
      press(ID_WIZNEXT);
      static_cast<COdbcWizardDlgConnSimple*>(sheet->GetActivePage())->Sources().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
      press(ID_WIZNEXT);
      press(ID_WIZNEXT);
      ASSERT_EQ(sheet->GetActiveIndex(), 3);
      sheet->GetActivePage()->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->SetWindowText(FromUtf8(saved.string()));
      press(ID_WIZFINISH);
    });
    qobject_cast<QPushButton*>(button->GetSafeHwnd())->click();
    EXPECT_EQ(Narrow(dialog.GetFolderPath()), saved.parent_path().string());
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_FD_NAME)->GetSafeHwnd())->setText("staff.odbc");
    qobject_cast<QToolButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(onForAll);
  EXPECT_FALSE(offForText);
  EXPECT_TRUE(onForOdbc);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_TRUE(dialog.IsSourceChosen());
  EXPECT_EQ(dialog.GetChosenAdapter()->m_nSource, kSourceOdbc);
  EXPECT_EQ(Narrow(manager->GetInputSource()), saved.string());

  CInteractiveRun interactive;
  CWizardWalker walker;
  XPtr<XProject> imported;
  imported.Attach(TryToImport(nullptr, FromUtf8(saved.string()), db.get(), nullptr, nullptr));
  ASSERT_TRUE(imported) << ::testing::PrintToString(boxes);
  ASSERT_FALSE(walker.titles.empty());
  EXPECT_EQ(walker.titles.back(), "Chart Output");
  XPtr<XIterator> scenarios, persons;
  imported->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> scenario;
  ASSERT_TRUE(scenarios && scenarios->GetNext(&scenario));
  dynamic_cast<XChScenario*>(scenario.get())->EnumPersons(&persons);
  int count = 0;
  for (XPtr<vlx::XObj> person; persons && persons->GetNext(&person);) ++count;
  EXPECT_EQ(count, 3);
}

}  // namespace
