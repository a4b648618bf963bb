// The SQL Server and OLE DB kinds of the connection wizard over the tests' SQLite table and
// FreeTDS's driver: the server connection's columns and preview, the ".oledb" and ".sqlsrv" files
// they write, and a server nobody answers.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "OdbcTestSetUp.h"
#include "ZTDatabase/SQLServerConnect.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "import/connection/CSQLWizardData.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

namespace fs = std::filesystem;

class CShownDbMessages : public IDbMessages {
public:
  void ShowError(const CString& text) override { shown.push_back(ToUtf8(text.str())); }
  bool AskYesNo(const CString&) override { return true; }
  std::vector<std::string> shown;
};

constexpr DLGITEMTEMPLATE kPreviewItems[] = {{EDlgItemKind::ListView, 1, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kPreviewDialog{0, u"Preview", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kPreviewItems,
                                     std::size(kPreviewItems)};

struct SqlWizardDataTest : ::testing::Test {
  fs::path folder;
  CShownDbMessages messages;
  CMessageBoxScript boxes{[](const MessageBoxRequest&) { return IDYES; }};

  void SetUp() override {
    OdbcSetUpFolder();
    char pattern[] = "/tmp/zt-sqlwizard-XXXXXX";
    folder = ::mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    XZTDbMgr::SetMessages(&messages);
    CDatabase database;
    ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string())));
    database.ExecuteSQL(u"CREATE TABLE \"staff list\" (id INTEGER, name VARCHAR(20), managerid INTEGER)");
    database.ExecuteSQL(u"INSERT INTO \"staff list\" VALUES (1, 'Ada', NULL), (2, 'Ben', 1), (3, 'Cy', 1)");
  }
  void TearDown() override {
    XZTDbMgr::SetMessages(nullptr);
    fs::remove_all(folder);
  }
  std::string OleDbText() const {
    return "Provider=MSDASQL;Extended Properties=\"DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string() + "\"";
  }
  static std::vector<std::string> Lines(const dbadapter::CIniSection* section) {
    std::vector<std::string> lines;
    for (int i = 0; section && i < section->GetCount(); ++i) lines.push_back(ToUtf8(section->GetParameter(i).ToString().str()));
    return lines;
  }
};

// The connection's columns and rows; the file keeps the user's text as one line, the login with
// the password sealed, and the chosen database.
TEST_F(SqlWizardDataTest, AnOleDbSourceIsPreviewedAndItsFileKeepsTheTextAndASealedPassword) {
  CSQLWizardData data;
  // The password typed into the text.
  data.m_strServer = FromUtf8(OleDbText() + ";Password=\"pa;ss}\"");
  data.m_strUser = u"reader";
  ASSERT_TRUE(data.ConnectOleDb()) << ::testing::PrintToString(messages.shown);
  ASSERT_NE(data.GetServerConnection(), nullptr);
  EXPECT_EQ(data.GetFileExtension(), CString(u".oledb"));
  std::vector<CString> tables;
  ASSERT_TRUE(data.GetServerConnection()->SelectDatabase(u"", nullptr, &tables));
  EXPECT_EQ(tables, std::vector<CString>{u"staff list"});
  data.SetTable(u"staff list");
  EXPECT_EQ(data.m_strQueryText[ICommonConnectionWizardData::kDataQuery], CString(u"SELECT * FROM [staff list]"));
  ASSERT_TRUE(data.LoadColumns());
  EXPECT_EQ(data.m_arrColumns, (std::vector<CString>{u"id", u"name", u"managerid"}));

  CDialog dialog(kPreviewDialog);
  dialog.Create();
  CListCtrl list(dialog.GetDlgItem(1)->GetSafeHwnd());
  ASSERT_TRUE(data.FillPreview(list, 2));
  EXPECT_EQ(list.GetColumnCount(), 3);
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(ToUtf8(list.GetItemText(1, 0).str()) + " " + ToUtf8(list.GetItemText(1, 1).str()), "2 Ben");
  dialog.DestroyWindow();

  // A named database goes to SECTION_INFO even when this driver cannot switch to it.
  data.GetServerConnection()->SelectDatabase(u"Personnel", nullptr, nullptr);
  messages.shown.clear();
  CString path = FromUtf8((folder / "staff.oledb").string());
  ASSERT_TRUE(data.SaveConnectionFile(path, true));
  const dbadapter::CIniFile file(path);
  const std::vector<std::string> connect = Lines(file.GetSection(u"CONNECT"));
  ASSERT_EQ(connect.size(), 3u);
  EXPECT_EQ(connect[0], OleDbText()) << "the user's text as it was typed, less its password";
  EXPECT_EQ(connect[1], "User ID=reader");
  const std::string sealed = ToUtf8(file.GetSection(u"CONNECT")->GetValue(u"Password").str());
  EXPECT_TRUE(secret::IsSealed(sealed)) << sealed;
  std::string plain;
  EXPECT_TRUE(secret::Open(sealed, plain) && plain == "pa;ss}");
  EXPECT_EQ(Lines(file.GetSection(u"SECTION_INFO")), std::vector<std::string>{"Default Catalog=Personnel"});
  EXPECT_EQ(ToUtf8(file.GetSection(u"SCHEMA")->GetValue(u"DataQuery").str()), "staff.sql");
  EXPECT_TRUE(fs::exists(folder / "staff.sql"));
  std::ifstream in(ToUtf8(path.str()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::u16string wide = u"pa;ss}";
  EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)), std::string::npos);

  data.Disconnect();
  EXPECT_EQ(data.GetServerConnection(), nullptr);
  EXPECT_FALSE(data.FillPreview(list, 2)) << "no connection, no preview";
}

// A SQL Server file names the provider, the server, the login kind and the database; a login
// asked at import time is not kept.
TEST_F(SqlWizardDataTest, ASqlServerFileNamesTheServerAndKeepsTheLoginOnlyWhenNotAsked) {
  const struct {
    bool askLogin;
    std::vector<std::string> connect;
  } cases[] = {
      {false, {"Provider=SQLOLEDB", "Data Source=db1\\sales", "Trusted_Connection=no", "Initial Catalog=Personnel",
               "User ID=sa"}},
      {true, {"Provider=SQLOLEDB", "Data Source=db1\\sales", "Trusted_Connection=no", "Initial Catalog=Personnel"}},
  };
  for (const auto& c : cases) {
    CSQLWizardData data;
    data.m_strServer = u"db1\\sales";
    data.m_strUser = u"sa";
    data.m_strPassword = u"s3cret";
    data.m_bAskLogin = c.askLogin;
    data.SetCatalog(u"Personnel");
    data.SetTable(u"odd]name");
    EXPECT_EQ(data.m_strQueryText[ICommonConnectionWizardData::kDataQuery], CString(u"SELECT * FROM [odd]]name]"));
    EXPECT_EQ(data.GetFileExtension(), CString(u".sqlsrv"));
    CString path = FromUtf8((folder / "staff.sqlsrv").string());
    ASSERT_TRUE(data.SaveConnectionFile(path, false));
    const dbadapter::CIniFile file(path);
    std::vector<std::string> connect = Lines(file.GetSection(u"CONNECT"));
    const std::string password = ToUtf8(file.GetSection(u"CONNECT")->GetValue(u"Password").str());
    if (!c.askLogin) {
      ASSERT_FALSE(connect.empty());
      EXPECT_TRUE(secret::IsSealed(password)) << password;
      connect.pop_back();
    } else {
      EXPECT_EQ(password, "");
    }
    EXPECT_EQ(connect, c.connect);
    EXPECT_EQ(file.GetSection(u"SECTION_INFO"), nullptr);
    EXPECT_EQ(ToUtf8(file.GetSection(u"SCHEMA")->GetValue(u"DataQuery").str()), "staff.sql");
  }
}

// FreeTDS's own message for a port nobody answers, and a provider without an ODBC form, reach the
// user; no connection is kept.
TEST_F(SqlWizardDataTest, AConnectionThatCannotBeMadeIsShownAndKeepsNone) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Bound and never listening: a connection is refused at once.
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const char* freeTds = "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so";
  if (!fs::exists(freeTds)) {
    ::close(socket);
    GTEST_SKIP() << "FreeTDS's driver is not installed (scripts/install-deps.sh installs it)";
  }
  const struct {
    std::string text;
    const char* shown;
    const char* by;  // who says so
  } cases[] = {
      {std::string("DRIVER=") + freeTds + ";SERVER=127.0.0.1;PORT=" + port + ";TDS_Version=7.4", "DatabaseError: src=ODBC, descr=",
       "[FreeTDS]"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=staff.mdb",
       "DatabaseError: src=OLE DB, descr=the OLE DB provider \"Microsoft.Jet.OLEDB.4.0\" has no ODBC form here", "OLE DB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    messages.shown.clear();
    CSQLWizardData data;
    data.m_strServer = FromUtf8(c.text);
    data.m_strUser = u"sa";
    data.m_strPassword = u"s3cret";
    EXPECT_FALSE(data.ConnectOleDb());
    EXPECT_EQ(data.GetServerConnection(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind(c.shown, 0), 0u) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find(c.by), std::string::npos) << messages.shown[0];
    EXPECT_EQ(messages.shown[0].find("s3cret"), std::string::npos) << "the password is never shown";
  }
  ::close(socket);
}

}  // namespace
