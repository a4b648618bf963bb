// The SQL Server and OLE DB connection wizards walked offscreen: the connection page's layouts and
// rules, an OLE DB source through the tables and result pages to its saved file, and a server that
// cannot be reached keeping the page.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "OdbcTestSetUp.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "wizard/connection/COdbcWizardDlgResult.h"
#include "wizard/connection/COdbcWizardDlgSQLSimple.h"
#include "wizard/connection/COracleWizardDlgConnect.h"

namespace {

namespace fs = std::filesystem;
using Connect = COracleWizardDlgConnect;

class CWizardDbMessages : public IDbMessages {
public:
  void ShowError(const CString& text) override { shown.push_back(ToUtf8(text.str())); }
  bool AskYesNo(const CString&) override { return true; }
  std::vector<std::string> shown;
};

void PressWizard(CConnectionWizardSheet& sheet, UINT button) {
  qobject_cast<QPushButton*>(sheet.GetDlgItem(int(button))->GetSafeHwnd())->click();
}

void ClickItem(CWnd* page, UINT id) { qobject_cast<QAbstractButton*>(page->GetDlgItem(int(id))->GetSafeHwnd())->click(); }

bool ItemEnabled(CWnd* page, UINT id) { return page->GetDlgItem(int(id))->IsWindowEnabled(); }

std::vector<std::string> ListColumn(CListCtrl list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(ToUtf8(list.GetItemText(row, column).str()));
  return texts;
}

struct ServerConnectionWizardTest : ::testing::Test {
  fs::path folder;
  CWizardDbMessages dbMessages;
  std::vector<std::string> boxes;
  CMessageBoxScript script{[this](const MessageBoxRequest& box) {
    boxes.push_back(ToUtf8(box.text.str()));
    return IDOK;
  }};

  void SetUp() override {
    OdbcSetUpFolder();
    char pattern[] = "/tmp/zt-serverwizard-XXXXXX";
    folder = ::mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    XZTDbMgr::SetMessages(&dbMessages);
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string())));
    database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(20))");
    database.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada'), (2, 'Ben')");
  }
  void TearDown() override {
    XZTDbMgr::SetMessages(nullptr);
    fs::remove_all(folder);
  }
};

// The connection text and an optional logon, the source's tables, its first rows, and the file.
TEST_F(ServerConnectionWizardTest, AnOleDbSourceIsChosenPreviewedAndSaved) {
  CConnectionWizardSheet sheet(u"", kSourceOleDb, u"Oracle Wizard");
  const fs::path saved = folder / "staff.oledb";
  const std::string text =
      "Provider=MSDASQL;Extended Properties=\"DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string() + "\"";
  std::vector<std::string> tables, preview;
  QTimer::singleShot(0, [&] {
    CWnd* page = sheet.GetActivePage();
    EXPECT_EQ(ToUtf8(page->GetDlgItem(Connect::IDC_SERVICE_LABEL)->GetWindowText().str()), "&Connection String:");
    EXPECT_EQ(page->GetDlgItem(Connect::IDC_WINDOWS_AUTH), nullptr) << "no Windows logon, no database section";
    EXPECT_EQ(page->GetDlgItem(Connect::IDC_TABLE), nullptr);
    EXPECT_FALSE(ItemEnabled(page, Connect::IDC_USER));
    EXPECT_EQ(sheet.GetWizardButtons(), 0u) << "nothing to connect to yet";
    // The logon is optional: unchecked again, its edits are emptied.
    ClickItem(page, Connect::IDC_USE_LOGIN);
    EXPECT_TRUE(ItemEnabled(page, Connect::IDC_USER) && ItemEnabled(page, Connect::IDC_PASSWORD));
    page->GetDlgItem(Connect::IDC_USER)->SetWindowText(u"reader");
    ClickItem(page, Connect::IDC_USE_LOGIN);
    EXPECT_FALSE(ItemEnabled(page, Connect::IDC_USER) || ItemEnabled(page, Connect::IDC_PASSWORD));
    EXPECT_TRUE(page->GetDlgItem(Connect::IDC_USER)->GetWindowText().IsEmpty());

    page->GetDlgItem(Connect::IDC_SERVICE)->SetWindowText(FromUtf8(text));
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT);
    PressWizard(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 1) << ::testing::PrintToString(dbMessages.shown);
    auto& tablesPage = *static_cast<COdbcWizardDlgSQLSimple*>(sheet.GetActivePage());
    tables = ListColumn(tablesPage.Tables(), 0);
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
    PressWizard(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 2);
    CWnd* result = sheet.GetActivePage();
    preview = ListColumn(CListCtrl(result->GetDlgItem(COdbcWizardDlgResult::IDC_PREVIEW)->GetSafeHwnd()), 1);
    result->GetDlgItem(COdbcWizardDlgResult::IDC_OUTPUT)->SetWindowText(FromUtf8(saved.string()));
    PressWizard(sheet, ID_WIZBACK);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "browsed for, the table's page comes back";
    PressWizard(sheet, ID_WIZNEXT);
    PressWizard(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(tables, std::vector<std::string>{"staff"});
  EXPECT_EQ(preview, (std::vector<std::string>{"Ada", "Ben"}));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  const dbadapter::CIniFile file(FromUtf8(saved.string()));
  ASSERT_NE(file.GetSection(u"CONNECT"), nullptr);
  EXPECT_EQ(ToUtf8(file.GetSection(u"CONNECT")->GetParameter(0).ToString().str()), text);
  EXPECT_EQ(file.GetSection(u"CONNECT")->GetCount(), 1) << "no logon";
  EXPECT_EQ(file.GetSection(u"SCHEMA")->GetValue(u"DataQuery"), CString(u"staff.sql"));
  EXPECT_EQ(file.GetSection(u"SCHEMA")->GetValue(u"FieldsToImport"), CString(u"id,name"));
  EXPECT_EQ(ToUtf8(sheet.GetResult().str()), folder.string() + "/");
}

// SQL Server starts with Windows authentication; naming the table here asks for the database too;
// a server that cannot be reached shows why and keeps the page.
TEST_F(ServerConnectionWizardTest, ASqlServerPageStartsWithWindowsLogonAndStaysWhenNoServerAnswers) {
  CConnectionWizardSheet sheet(u"", kSourceSqlServer, u"Oracle Wizard");
  QTimer::singleShot(0, [&] {
    CWnd* page = sheet.GetActivePage();
    EXPECT_TRUE(CButton(page->GetDlgItem(Connect::IDC_WINDOWS_AUTH)->GetSafeHwnd()).GetCheck());
    EXPECT_FALSE(ItemEnabled(page, Connect::IDC_USER) || ItemEnabled(page, Connect::IDC_PASSWORD));
    EXPECT_FALSE(ItemEnabled(page, Connect::IDC_DATABASE) || ItemEnabled(page, Connect::IDC_TABLE));
    ClickItem(page, Connect::IDC_USE_LOGIN);
    EXPECT_TRUE(ItemEnabled(page, Connect::IDC_USER) && ItemEnabled(page, Connect::IDC_PASSWORD));
    ClickItem(page, Connect::IDC_WINDOWS_AUTH);
    EXPECT_FALSE(ItemEnabled(page, Connect::IDC_USER));

    page->GetDlgItem(Connect::IDC_SERVICE)->SetWindowText(u"db1\\sales");
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT) << "browsing needs the server alone";
    ClickItem(page, Connect::IDC_NAMED);
    EXPECT_TRUE(ItemEnabled(page, Connect::IDC_DATABASE) && ItemEnabled(page, Connect::IDC_TABLE));
    const struct {
      const char16_t* database;
      const char16_t* table;
      DWORD buttons;
    } rules[] = {{u"", u"staff", 0}, {u"Personnel", u"", 0}, {u"Personnel", u"staff", PSWIZB_NEXT}};
    for (const auto& rule : rules) {
      page->GetDlgItem(Connect::IDC_DATABASE)->SetWindowText(rule.database);
      page->GetDlgItem(Connect::IDC_TABLE)->SetWindowText(rule.table);
      EXPECT_EQ(sheet.GetWizardButtons(), rule.buttons) << ToUtf8(CString(rule.database).str());
    }
    // The tests' driver set-up has no SQL Server driver.
    PressWizard(sheet, ID_WIZNEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(dbMessages.shown, std::vector<std::string>{"DatabaseError: src=ODBC, descr=no SQL Server driver is installed"});
    EXPECT_EQ(sheet.GetData()->GetServerConnection(), nullptr);
    PressWizard(sheet, IDCANCEL);
  });
  sheet.DoModal();
}

// FreeTDS's own message for a port nobody answers reaches the user, and the OLE DB page stays.
TEST_F(ServerConnectionWizardTest, TheDriversMessageForADeadServerKeepsTheOleDbPage) {
  const char* freeTds = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";
  if (!fs::exists(freeTds)) GTEST_SKIP() << "FreeTDS's driver is not installed (scripts/install-deps.sh installs it)";
  // A port bound and never listening: a connection is refused at once.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string port = std::to_string(ntohs(address.sin_port));
  CConnectionWizardSheet sheet(u"", kSourceOleDb, u"Oracle Wizard");
  QTimer::singleShot(0, [&] {
    CWnd* page = sheet.GetActivePage();
    page->GetDlgItem(Connect::IDC_SERVICE)
        ->SetWindowText(FromUtf8(std::string("DRIVER=") + freeTds + ";SERVER=127.0.0.1;PORT=" + port + ";TDS_Version=7.4"));
    ClickItem(page, Connect::IDC_USE_LOGIN);
    page->GetDlgItem(Connect::IDC_USER)->SetWindowText(u"sa");
    page->GetDlgItem(Connect::IDC_PASSWORD)->SetWindowText(u"s3cret");
    PressWizard(sheet, ID_WIZNEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    ASSERT_EQ(dbMessages.shown.size(), 1u);
    EXPECT_NE(dbMessages.shown[0].find("[FreeTDS]"), std::string::npos) << dbMessages.shown[0];
    EXPECT_EQ(dbMessages.shown[0].find("s3cret"), std::string::npos);
    PressWizard(sheet, IDCANCEL);
  });
  sheet.DoModal();
  ::close(socket);
}

}  // namespace
