// The ODBC connection wizard walked as a user walks it, offscreen: a data source, a table, the
// preview, and the saved file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "OdbcTestSetUp.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "wizard/connection/CConnectionWizardSheet.h"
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

}  // namespace
