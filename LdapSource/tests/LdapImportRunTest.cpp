// Imports from the command line through the LDAP adapter: a remembered logon that skips the
// dialog reads the directory into a chart; a logon nobody can give ends the run with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "platform/Secret.h"

namespace {

namespace fs = std::filesystem;

std::string SlapdPort() {
  const char* state = std::getenv("ZT_SLAPD_STATE");
  std::ifstream file(state ? state : "");
  std::string folder, port;
  std::getline(file, folder) && std::getline(file, port);
  return port;
}

TEST(LdapImportRunTest, ARememberedLogonReadsTheDirectoryAndNoneEndsWithStatusOne) {
  const std::string port = SlapdPort();
  if (port.empty()) GTEST_SKIP() << "no slapd was started for these tests";
  program::CProgramFolders folders;
  // The program opens the password with the key of its own settings folder.
  setenv("XDG_CONFIG_HOME", (folders.Root() / "config").c_str(), 1);
  std::string sealed;
  ASSERT_TRUE(secret::Seal("secret", sealed));
  const std::string config = "[config]\nfilter=(title=*)\nbase=dc=example,dc=org\nacceptedfields=cn,title,manager,dn\n";
  std::ofstream(folders.Root() / "staff.ldap") << "[logon]\nserver=127.0.0.1:" << port
                                               << "\nuser=cn=admin,dc=example,dc=org\nallowplainbind=1\nrememberpassword=1\n"
                                                  "skiplogon=1\npassword=" << sealed << "\n" << config;
  const program::Outcome outcome = folders.Run({"-q", "-i", "staff.ldap", "staff.ztx"});
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  CNullHost host;
  CSavedChart chart(host, folders.Root() / "staff.ztx");
  ASSERT_TRUE(chart.Opened());
  EXPECT_EQ(chart.Boxes(), 4) << "one per entry with a title";
  EXPECT_EQ(chart.Tree("cn"), "Ada Head(Ben Side(Di Deep) Cy Low)") << "along the manager's name";
  const XPtr<XChFieldDef> name = chart.Field("cn");
  ASSERT_TRUE(name);
  EXPECT_EQ(static_cast<LONG>(name->GetSchema()), 0x702) << "the boxes' name";
  chart.ExpectInkAtEveryBox(folders.Root() / "staff.png", "ldap-import-", "slapd");

  std::ofstream(folders.Root() / "asks.ldap") << "[logon]\nserver=127.0.0.1:" << port << "\nprotocol=3\n" << config;
  const program::Outcome asks = folders.Run({"-q", "-i", "asks.ldap", "asks.ztx"});
  EXPECT_EQ(asks.status, 1);
  EXPECT_NE(asks.errors.find("asks for a logon"), std::string::npos) << asks.errors;
  EXPECT_FALSE(fs::exists(folders.Root() / "asks.ztx"));
}

}  // namespace
