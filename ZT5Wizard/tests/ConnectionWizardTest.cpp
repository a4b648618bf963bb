// The ODBC connection wizard walked as a user walks it, offscreen: a data source, a table, the
// preview, and the saved file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "OdbcTestSetUp.h"
#include "SaveDialogAnswer.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Controls.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "wizard/connection/CDMDataSourcePage.h"
#include "wizard/connection/COdbcWizardDlgConnSimple.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "wizard/connection/COdbcWizardDlgSQLSimple.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Column(CListCtrl list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(ToUtf8(list.GetItemText(row, column).str()));
  return texts;
}

void Press(CConnectionWizardSheet& sheet, UINT button) {
  qobject_cast<QPushButton*>(sheet.GetDlgItem(int(button))->GetSafeHwnd())->click();
}

TEST(ConnectionWizardTest, ADataSourceATableAndTheSavedFile) {
  const fs::path setUp = OdbcSetUpFolder();
  char pattern[] = "/tmp/zt-wizard-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  fs::remove(setUp / "dsn.sqlite");
  {
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (setUp / "dsn.sqlite").string())));
    database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(20))");
    database.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada'), (2, 'Ben')");
  }
  CMessageBoxScript boxes{[](const MessageBoxRequest& box) {
    ADD_FAILURE() << ToUtf8(box.text.str());
    return IDOK;
  }};
  CConnectionWizardSheet sheet(u"", kSourceOdbc, u"ODBC Wizard");
  ICommonConnectionWizardData& data = *sheet.GetData();
  data.m_strDataSource = u"Staff";
  data.m_strDriver = u"{SQLite3}";
  const fs::path saved = folder / "staff.odbc";
  std::vector<std::string> seen;
  QTimer::singleShot(0, [&] {
    auto& sources = *static_cast<COdbcWizardDlgConnSimple*>(sheet.GetActivePage());
    EXPECT_EQ(Column(sources.Sources(), 0), (std::vector<std::string>{"StaffDsn", "Staff", "UserStaff", "Staff"}));
    EXPECT_EQ(sources.Sources().GetNextItem(-1, LVNI_SELECTED), 3) << "the later of two equal entries";
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT);
    sources.Sources().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    auto& tables = *static_cast<COdbcWizardDlgSQLSimple*>(sheet.GetActivePage());
    EXPECT_EQ(Column(tables.Tables(), 0), std::vector<std::string>{"staff"});
    EXPECT_EQ(Column(tables.Tables(), 1), std::vector<std::string>{"TABLE"});
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 2);
    CWnd* page = sheet.GetActivePage();
    seen = Column(CListCtrl(page->GetDlgItem(COdbcWizardDlgResult::IDC_PREVIEW)->GetSafeHwnd()), 1);
    EXPECT_EQ(ToUtf8(page->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->GetWindowText().str()),
              (fs::path(ToUtf8(data.m_strFolder.str())) / "staff.odbc").string());
    EXPECT_FALSE(page->GetDlgItem(COdbcWizardDlgResult::IDC_SAVE_PASSWORD)->IsWindowEnabled()) << "no password";
    page->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->SetWindowText(FromUtf8(saved.string()));
    Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ada", "Ben"}));
  EXPECT_EQ(ToUtf8(sheet.GetResult().str()), folder.string() + "/");
  const dbadapter::CIniFile file(FromUtf8(saved.string()));
  ASSERT_NE(file.GetSection(u"CONNECT"), nullptr);
  EXPECT_EQ(file.GetSection(u"CONNECT")->GetValue(u"DSN"), CString(u"StaffDsn"));
  EXPECT_EQ(file.GetSection(u"SCHEMA")->GetValue(u"FieldsToImport"), CString(u"id,name"));
  EXPECT_EQ(file.GetSection(u"SCHEMA")->GetValue(u"DataQuery"), CString(u"staff.sql"));
  EXPECT_TRUE(fs::exists(folder / "staff.sql"));
  fs::remove_all(folder);
}

// The adapters found stand in for the discovery while the test runs.
class CFoundAdapters {
public:
  explicit CFoundAdapters(std::initializer_list<EAdapterSource> kinds) {
    m_saved.swap(CImportManager::m_adapterInfoList);
    for (const EAdapterSource kind : kinds) {
      auto adapter = std::make_unique<CAdapterInfoEx>();
      adapter->m_nSource = kind;
      CImportManager::m_adapterInfoList.push_back(std::move(adapter));
    }
  }
  ~CFoundAdapters() { m_saved.swap(CImportManager::m_adapterInfoList); }

private:
  CAdapterInfoList m_saved;
};

bool Checked(CWnd* page, UINT id) { return CButton(page->GetDlgItem(int(id))->GetSafeHwnd()).GetCheck() != 0; }

// Without a kind the wizard asks for one among the adapters found; a kind without pages here says
// so and stays, going back and on again builds the kind afresh, and the output's Browse and a
// refused overwrite both take the name chosen in the save dialog.
TEST(ConnectionWizardTest, TheKindPageTheOutputsBrowseAndAnotherNameForAnExistingFile) {
  const fs::path setUp = OdbcSetUpFolder();
  char pattern[] = "/tmp/zt-wizard-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  {
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (setUp / "dsn.sqlite").string())));
    database.ExecuteSQL(u"CREATE TABLE IF NOT EXISTS staff (id INTEGER, name VARCHAR(20))");
  }
  std::ofstream(folder / "taken.odbc") << "old";
  const CFoundAdapters found{kSourceText, kSourceSapHr, kSourceOdbc};
  std::vector<std::string> shown;
  std::vector<int> answers;
  CMessageBoxScript boxes{[&](const MessageBoxRequest& box) {
    shown.push_back(ToUtf8(box.text.str()));
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }};
  CConnectionWizardSheet sheet(u"", EAdapterSource(0), u"Oracle Wizard");
  ASSERT_EQ(sheet.GetPageCount(), 1);
  std::unique_ptr<CSaveDialogAnswer> browse;
  QTimer::singleShot(0, [&] {
    auto& kinds = *static_cast<CDMDataSourcePage*>(sheet.GetActivePage());
    const struct {
      UINT id;
      bool enabled;
    } buttons[] = {{CDMDataSourcePage::IDC_ODBC, true},     {CDMDataSourcePage::IDC_OLEDB, false},
                   {CDMDataSourcePage::IDC_ORACLE, false},  {CDMDataSourcePage::IDC_SQLSERVER, false},
                   {CDMDataSourcePage::IDC_SAPHR, true}};
    for (const auto& button : buttons)
      EXPECT_EQ(kinds.GetDlgItem(int(button.id))->IsWindowEnabled(), button.enabled) << button.id;
    EXPECT_TRUE(Checked(&kinds, CDMDataSourcePage::IDC_ODBC));
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT);

    CButton(kinds.GetDlgItem(CDMDataSourcePage::IDC_ODBC)->GetSafeHwnd()).SetCheck(0);
    CButton(kinds.GetDlgItem(CDMDataSourcePage::IDC_SAPHR)->GetSafeHwnd()).SetCheck(1);
    // The SAP sheet of its own, left with Back on its first page: the kind page stays.
    std::string sapCaption;
    QTimer::singleShot(0, [&] {
      auto* sap = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sap) return;
      sapCaption = ToUtf8(sap->GetWindowText().str());
      qobject_cast<QPushButton*>(sap->GetDlgItem(int(ID_WIZBACK))->GetSafeHwnd())->click();
    });
    Press(sheet, ID_WIZNEXT);
    EXPECT_EQ(sapCaption, "SAP(HR-OCI) Wizard");
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << "Back on the SAP sheet comes back";
    EXPECT_TRUE(sheet.GetSafeHwnd()->isVisible());
    EXPECT_TRUE(shown.empty());

    CButton(kinds.GetDlgItem(CDMDataSourcePage::IDC_SAPHR)->GetSafeHwnd()).SetCheck(0);
    CButton(kinds.GetDlgItem(CDMDataSourcePage::IDC_ODBC)->GetSafeHwnd()).SetCheck(1);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT) << "the wizard began with the kind";
    sheet.GetData()->m_strTable = u"first choice";
    Press(sheet, ID_WIZBACK);
    ASSERT_EQ(sheet.GetActiveIndex(), 0);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_TRUE(sheet.GetData()->m_strTable.IsEmpty()) << "a new data object";

    auto& sources = *static_cast<COdbcWizardDlgConnSimple*>(sheet.GetActivePage());
    sources.Sources().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Press(sheet, ID_WIZNEXT);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 3);
    CWnd* page = sheet.GetActivePage();
    browse = std::make_unique<CSaveDialogAnswer>((folder / "browsed").string());
    qobject_cast<QPushButton*>(page->GetDlgItem(COdbcWizardDlgResult::IDC_BROWSE)->GetSafeHwnd())->click();
    EXPECT_EQ(ToUtf8(page->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->GetWindowText().str()),
              (folder / "browsed.odbc").string()) << "the kind's extension added";
    page->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->SetWindowText(FromUtf8((folder / "taken.odbc").string()));
    shown.clear();
    answers = {IDNO};
    browse = std::make_unique<CSaveDialogAnswer>((folder / "fresh.odbc").string());
    Press(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("taken.odbc\r\nalready exists."), std::string::npos) << shown[0];
  std::string kept;
  std::getline(std::ifstream(folder / "taken.odbc"), kept);
  EXPECT_EQ(kept, "old");
  EXPECT_TRUE(dbadapter::CIniFile(FromUtf8((folder / "fresh.odbc").string())).GetSection(u"CONNECT"));
  EXPECT_TRUE(fs::exists(folder / "fresh.sql"));
  EXPECT_EQ(ToUtf8(sheet.GetResult().str()), folder.string() + "/");
  fs::remove_all(folder);
}

}  // namespace
