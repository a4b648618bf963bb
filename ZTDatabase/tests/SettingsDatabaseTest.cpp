#include "ZTDatabase/SettingsDatabase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>

#include "DbTestFixture.h"

namespace {

class SettingsDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = MakeTempFolder();
    m_data = m_folder + "/data";
    setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    RemoveFolder(m_folder);
  }
  std::string m_folder, m_data;
};

std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return status = -1, out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

TEST_F(SettingsDatabaseTest, TheFirstStartMakesTheDatabaseWithItsNineTables) {
  std::unique_ptr<XZTDbMgr> manager(OpenSettingsDatabase());
  ASSERT_TRUE(manager);
  EXPECT_GT(manager->GetUserID(), 0);
  const std::string path = m_data + "/Zentara7/Zentara.sqlite";
  EXPECT_EQ(ToUtf8(SettingsDatabasePath().str()), path);
  struct stat info {};
  ASSERT_EQ(stat((m_data + "/Zentara7").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "the settings are the user's alone";
  manager.reset();

  int status = 0;
  const std::string schema = RunCommand("sqlite3 '" + path + "' .schema", status);
  ASSERT_EQ(status, 0) << "sqlite3 is needed (scripts/install-deps.sh installs it)";
  std::cout << "The schema of a new settings database:\n" << schema << std::endl;
  if (const char* output = std::getenv("ZTDATABASE_TEST_DIR")) std::ofstream(std::string(output) + "/settings-schema.txt") << schema;
  int tables = 0;
  for (const char* table : {"Users", "Attributes", "Templates", "TemplatesAttr", "DefaultSettings", "DefaultSettingsAttr",
                            "ImportList", "Shortcuts", "Organization"}) {
    const std::string create = std::string("\"") + table + "\" (\"ID\" INTEGER PRIMARY KEY";
    EXPECT_NE(schema.find(create), std::string::npos) << table;
    tables += schema.find(create) != std::string::npos;
  }
  EXPECT_EQ(tables, 9);
  EXPECT_EQ(RunCommand("sqlite3 '" + path + "' 'PRAGMA user_version'", status), "1\n");

  manager.reset(OpenSettingsDatabase());
  ASSERT_TRUE(manager) << "a second start opens the same file";
}

TEST_F(SettingsDatabaseTest, AnOlderVersionsDatabaseIsLeftInPlaceAndNamed) {
  const std::string old = m_data + "/Zentara6/Zentara.mdb";
  ASSERT_EQ(system(("mkdir -p '" + m_data + "/Zentara6' && printf 'Standard Jet DB' > '" + old + "'").c_str()), 0);
  ::testing::internal::CaptureStderr();
  std::unique_ptr<XZTDbMgr> manager(OpenSettingsDatabase());
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(manager);
  EXPECT_NE(log.find(old), std::string::npos) << log;
  std::ifstream kept(old);
  EXPECT_TRUE(kept.good());
  struct stat info {};
  EXPECT_EQ(stat((m_data + "/Zentara7/Zentara.sqlite").c_str(), &info), 0);
}

TEST_F(SettingsDatabaseTest, AServerThatCannotBeReachedIsReported) {
  CRecordedMessages messages;
  XZTDbMgr::SetMessages(&messages);
  std::unique_ptr<XZTDbMgr> manager(OpenSettingsDatabase(u"Driver={No Such Driver};Server=127.0.0.1;"));
  XZTDbMgr::SetMessages(nullptr);
  EXPECT_FALSE(manager);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(std::regex_search(messages.shown[0], std::regex("^DatabaseError: src=ODBC, descr=.+"))) << messages.shown[0];
}

}  // namespace
