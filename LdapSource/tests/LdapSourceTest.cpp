// The LDAP adapter against the slapd the tests' fixture started: the rules for repeated values,
// several bases, logons the server refuses and a size limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "CLDAPSession.h"
#include "CProgressAnimation.h"
#include "RefreshProgressRecorder.h"
#include "LdapSource/CLdapSource.h"
#include "ImportRunFixture.h"
#include "platform/IniFile.h"
#include "platform/Secret.h"
#include "platform/ui/UiMode.h"
#include "vlx/XChFieldDef.h"

namespace {

constexpr char kAdmin[] = "cn=admin,dc=example,dc=org";

struct LdapSourceTest : ImportRunFixture {
  std::string folder, port, tlsPort;

  void SetUp() override {
    ImportRunFixture::SetUp();
    const char* state = std::getenv("ZT_SLAPD_STATE");
    std::ifstream file(state ? state : "");
    if (!std::getline(file, folder) || !std::getline(file, port) || !std::getline(file, tlsPort))
      GTEST_SKIP() << "no slapd was started for these tests";
    // The client library takes its trusted certificates once, at its first use.
    setenv("LDAPTLS_CACERT", (folder + "/ca.pem").c_str(), 1);
  }
  // A settings file whose remembered logon is used without a dialog; the tests' own server is
  // reached without TLS unless they say otherwise.
  std::string Settings(const std::string& config, const std::string& user = kAdmin, const std::string& password = "secret",
                       const std::string& server = "", const std::string& logon = "allowplainbind=1\n") {
    std::string sealed;
    EXPECT_TRUE(secret::Seal(password, sealed));
    return SettingsStored(config, user, password.empty() ? "" : sealed, server, logon);
  }
  // The same with the password key as given.
  std::string SettingsStored(const std::string& config, const std::string& user, const std::string& stored,
                             const std::string& server = "", const std::string& logon = "allowplainbind=1\n") {
    const auto path = Write("staff.ldap", "[logon]\nserver=" + (server.empty() ? "127.0.0.1:" + port : server) + "\nuser=" + user +
                                          "\n" + logon + "rememberpassword=1\nskiplogon=1\npassword=" + stored +
                                          "\n[config]\n" + config);
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(path.string());
    manager->SetIPInfo(info);
    return path.string();
  }
  bool Import() {
    CLdapSource source(manager.get());
    return source.Logon() && source.Run();
  }
  std::vector<std::string> Fields() {
    std::vector<std::string> names;
    for (LONG id = 1; id <= FieldCount(); ++id) names.push_back(FieldName(id));
    return names;
  }
  bool HasMessage(const std::string& part) {
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LdapSourceTest, RepeatedValuesFollowTheRule) {
  const struct {
    const char* rule;
    std::vector<std::string> fields;
    std::string record;
  } cases[] = {
      {"", {"cn", "mail", "mail1", "mail2"}, "Ada Head|ada@example.org|ada.head@example.org|head@example.org"},
      {"append", {"cn", "mail"}, "Ada Head|ada@example.org ada.head@example.org head@example.org"},
      {"FIRST", {"cn", "mail"}, "Ada Head|ada@example.org"},
  };
  for (const auto& c : cases) {
    Fresh();
    Settings(std::string("filter=(cn=Ada Head)\nbase=dc=example,dc=org\nacceptedfields=cn,Mail\nlowercase=MAIL\nmultivalued=") + c.rule);
    ASSERT_TRUE(Import()) << c.rule << ::testing::PrintToString(Messages());
    EXPECT_EQ(Fields(), c.fields) << c.rule;
    EXPECT_EQ(Records(), std::vector<std::string>{c.record}) << c.rule;
  }
}

TEST_F(LdapSourceTest, EachBaseIsSearchedInTurn) {
  const struct {
    const char* bases;
    size_t records;
  } cases[] = {{"ou=a,dc=example,dc=org;ou=b,dc=example,dc=org", 5}, {"ou=b,dc=example,dc=org;", 2}, {"", 0}};
  for (const auto& c : cases) {
    Fresh();
    Settings(std::string("filter=(objectClass=inetOrgPerson)\nacceptedfields=cn\nbase=") + c.bases);
    EXPECT_TRUE(Import()) << c.bases << ::testing::PrintToString(Messages());
    EXPECT_EQ(Records().size(), c.records) << c.bases;
  }
  EXPECT_EQ(CLDAPSession::Bases(u"a;b;"), (std::vector<CString>{u"a", u"b"}));
  EXPECT_EQ(CLDAPSession::AttributeNames(u",cn,mail,"), (std::vector<CString>{u"cn", u"mail"}));
}

// Without a user to ask, a refused logon ends the import; the server's text is reported, and an
// empty password is refused before the server could take it as no logon at all.
TEST_F(LdapSourceTest, RefusedLogonsEndTheImport) {
  const struct {
    const char* what;
    const char* user;
    const char* password;
    const char* reported;
  } cases[] = {
      {"wrong password", kAdmin, "wrong", "Invalid credentials"},
      {"empty password", kAdmin, "", "A logon without a password is refused"},
  };
  for (const auto& c : cases) {
    Fresh();
    Settings("filter=(objectClass=*)\nbase=dc=example,dc=org\nacceptedfields=cn\n", c.user, c.password);
    EXPECT_FALSE(Import()) << c.what;
    EXPECT_TRUE(HasMessage(c.reported)) << c.what << ::testing::PrintToString(Messages());
  }
}

// A password goes to the server only inside TLS, unless the settings allow a plain bind; the
// protocol is version 3 unless version 2 is asked for (which the server refuses).
TEST_F(LdapSourceTest, APasswordTravelsOnlyInsideTlsUnlessAllowedAndVersionThreeIsTheDefault) {
  const std::string config = "filter=(cn=Cy Low)\nbase=dc=example,dc=org\nacceptedfields=cn\n";
  const struct {
    const char* what;
    std::string server, logon;
    bool imported;
    const char* reported;
  } cases[] = {
      {"plain", "", "", false, "the connection is not encrypted"},
      {"plain allowed", "", "allowplainbind=1\n", true, ""},
      {"plain allowed only by 1", "", "allowplainbind=yes\n", false, "the connection is not encrypted"},
      {"StartTLS", "", "starttls=1\n", true, ""},
      {"ldaps", "ldaps://127.0.0.1:" + tlsPort, "", true, ""},
      {"version 2", "", "allowplainbind=1\nprotocol=2\n", false, "Protocol error"},
      {"version 3", "", "allowplainbind=1\nprotocol=3\n", true, ""},
  };
  for (const auto& c : cases) {
    Fresh();
    Settings(config, kAdmin, "secret", c.server, c.logon);
    EXPECT_EQ(Import(), c.imported) << c.what << ::testing::PrintToString(Messages());
    EXPECT_EQ(Records().size(), c.imported ? 1u : 0u) << c.what;
    if (*c.reported) EXPECT_TRUE(HasMessage(c.reported)) << c.what << ::testing::PrintToString(Messages());
  }
  // Without a password nothing secret travels: the anonymous logon needs no TLS.
  Fresh();
  SettingsStored(config, "", "", "", "");
  EXPECT_TRUE(Import()) << ::testing::PrintToString(Messages());
}

// TLS from the start or switched on, with a certificate of the trusted CA for the server's
// address; a certificate that names another server is refused.
TEST_F(LdapSourceTest, TlsConnectionsNeedATrustedCertificateForTheServer) {
  const std::string config = "filter=(cn=Cy Low)\nbase=dc=example,dc=org\nacceptedfields=cn\n";
  const struct {
    const char* what;
    std::string server;
    std::string extra;
    bool imported;
  } cases[] = {
      {"ldaps", "ldaps://127.0.0.1:" + tlsPort, "", true},
      {"StartTLS", "127.0.0.1:" + port, "[logon]\nstarttls=1\n", true},
      {"another name", "ldaps://localhost:" + tlsPort, "", false},
  };
  for (const auto& c : cases) {
    Fresh();
    const std::string path = Settings(config, kAdmin, "secret", c.server, "");
    if (!c.extra.empty()) WritePrivateProfileStringW(u"logon", u"starttls", u"1", FromUtf8(path));
    EXPECT_EQ(Import(), c.imported) << c.what << ::testing::PrintToString(Messages());
    EXPECT_EQ(Records().size(), c.imported ? 1u : 0u) << c.what;
  }
}

// The server's size limit gives the entries up to it and its text.
TEST_F(LdapSourceTest, ASizeLimitGivesAPartResultWithItsText) {
  Settings("filter=(objectClass=inetOrgPerson)\nbase=dc=example,dc=org\nacceptedfields=cn\n", "cn=reader,ou=a,dc=example,dc=org",
           "pa;ss}");
  EXPECT_FALSE(Import());
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_TRUE(HasMessage("Size limit exceeded")) << ::testing::PrintToString(Messages());
}

// After a logon the remembered password is written again, sealed.
TEST_F(LdapSourceTest, TheRememberedPasswordIsWrittenSealed) {
  const std::string path = Settings("filter=(cn=Ben Side)\nbase=dc=example,dc=org\nacceptedfields=cn,title\n");
  ASSERT_TRUE(Import()) << ::testing::PrintToString(Messages());
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("password=secret"), std::string::npos);
  EXPECT_NE(text.find("password=ztsecret1:"), std::string::npos) << text;
  EXPECT_NE(text.find("skiplogon=1"), std::string::npos);
}

// A password remembered in the earlier form, the published ASCII85 code of its ANSI bytes, binds.
TEST_F(LdapSourceTest, APasswordOfTheEarlierFormIsReadInThePublishedCode) {
  const struct {
    const char16_t* stored;
    std::string password;
  } cases[] = {
      {u"9jqo^BlbD-BleB1DJ+*+F(f,q", "Man is distinguished"},
      {u"F(Jj%ATR", "secret"},
      {u"@:B", "ab"},
      {u"l#c.", "\xc3\xa9t\xc3\xa9"},  // "été" in code page 1252
      {u"F(Jj%~", ""},
      {u"F", ""},
      {u"s8W-\"", ""},  // beyond 32 bits
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(OpenRememberedPassword(c.stored).str()), c.password) << ToUtf8(std::u16string(c.stored));
  SettingsStored("filter=(cn=Cy Low)\nbase=dc=example,dc=org\nacceptedfields=cn\n", kAdmin, "F(Jj%ATR");
  EXPECT_TRUE(Import()) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Records().size(), 1u);
}

// The directory's name attributes become name fields, as the name columns of other sources do.
TEST_F(LdapSourceTest, CommonAndDisplayNamesAreNameFields) {
  Settings("filter=(cn=Ada Head)\nbase=dc=example,dc=org\nacceptedfields=cn,displayName,title,mail\nmultivalued=first\n");
  ASSERT_TRUE(Import()) << ::testing::PrintToString(Messages());
  std::map<std::string, LONG> schemas;
  for (LONG id = 1; id <= FieldCount(); ++id) {
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(project->GetFieldDef(id, &field));
    schemas[FieldName(id)] = static_cast<LONG>(field->GetSchema());
  }
  EXPECT_EQ(schemas, (std::map<std::string, LONG>{{"cn", 0x702}, {"displayName", 0x702}, {"mail", 0x101}, {"title", 0x101}}));
}

// Someone watching sees the waiting dialog while the server binds and while it searches; each
// closes itself once the answer is in.
TEST_F(LdapSourceTest, TheWaitingDialogShowsWhileTheServerWorks) {
  Settings("filter=(objectClass=inetOrgPerson)\nacceptedfields=cn\nbase=ou=b,dc=example,dc=org\n");
  std::vector<std::string> seen;
  CWnd* last = nullptr;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* waiting = dynamic_cast<CProgressAnimation*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!waiting || waiting == last) return;
    last = waiting;
    seen.push_back(ToUtf8((waiting->GetWindowText() + u" | " + waiting->GetDlgItem(CProgressAnimation::IDC_SERVER)->GetWindowText() +
                           u" | " + waiting->GetDlgItem(CProgressAnimation::IDC_ACTION)->GetWindowText()).str()));
  });
  watch.start(5);
  const EUiMode mode = AfxGetUiMode();
  AfxSetUiMode(EUiMode::Interactive);
  const bool imported = Import();
  AfxSetUiMode(mode);
  ASSERT_TRUE(imported) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Records().size(), 2u);
  const std::string server = "127.0.0.1:" + port;
  EXPECT_EQ(seen, (std::vector<std::string>{"Accessing LDAP Server ... | " + server + " | Authenticating Logon to LDAP Server ..",
                                            "Accessing LDAP Server ... | " + server + " | Fetching LDAP data ..."}));
}

// A refresh shows each entry on the main program's progress display; its abort ends the search
// with the abort, for the refresh to stop.
TEST_F(LdapSourceTest, ARefreshCountsTheEntriesAndItsAbortEndsTheSearch) {
  const auto refresh = [&] {
    Settings("filter=(objectClass=inetOrgPerson)\nacceptedfields=cn\nbase=ou=b,dc=example,dc=org\n");
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_nTarget = EIPTarget(100);
    manager->SetIPInfo(info);
  };
  {
    refresh();
    CRefreshProgressRecorder progress;
    ASSERT_TRUE(Import()) << ::testing::PrintToString(Messages());
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"start 'Importing Data...' indefinite", "count 1", "count 2"}));
  }
  Fresh();
  refresh();
  CRefreshProgressRecorder progress;
  CRPSingleton::instance().Abort();
  CLdapSource source(manager.get());
  ASSERT_TRUE(source.Logon());
  EXPECT_THROW(source.Run(), CRefreshAbortException);
  EXPECT_EQ(progress.calls, std::vector<std::string>{"start 'Importing Data...' indefinite"});
}

}  // namespace
