// The mail settings record: its layout, the pieces a short buffer keeps, counts that do not fit,
// and the password, which travels sealed and only while it is to be remembered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "VLZtsm/SMTPSettingsStrings.h"
#include "platform/Secret.h"

namespace {

class MailRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/zt-mailrecord-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
    setenv("XDG_CONFIG_HOME", folder, 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(m_folder);
  }

  static std::vector<uint8_t> Written(const CSMTPSettingsStrings& settings) {
    std::vector<uint8_t> bytes(settings.Write(nullptr, 0));
    EXPECT_EQ(settings.Write(bytes.data(), bytes.size()), bytes.size());
    return bytes;
  }

  static CSMTPSettingsStrings Filled() {
    CSMTPSettingsStrings settings;
    settings.m_senderName = u"Ann Lee";
    settings.m_senderAddress = u"ann@example.org";
    settings.m_server = u"smtp.example.org";
    settings.m_userName = u"ann";
    settings.m_password = u"s3cret";
    settings.m_port = 587;
    settings.m_second = 2;
    settings.m_rememberPassword = true;
    return settings;
  }

  std::filesystem::path m_folder;
};

TEST_F(MailRecordTest, AnEmptyRecordIsThirtyThreeBytesAndReadsBack) {
  CSMTPSettingsStrings empty;
  empty.m_port = 25;
  const std::vector<uint8_t> bytes = Written(empty);
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{1, 0, 0, 0, 25, 0, 0, 0}));
  CSMTPSettingsStrings read;
  EXPECT_EQ(read.Read(bytes.data(), bytes.size()), 33u);
  EXPECT_EQ(read.m_port, 25);
  EXPECT_FALSE(read.m_rememberPassword);
}

TEST_F(MailRecordTest, AShortBufferKeepsOnlyThePiecesThatEndInsideIt) {
  CSMTPSettingsStrings empty;
  const size_t needed = empty.Write(nullptr, 0);
  std::vector<uint8_t> bytes(needed, 0xEE);
  // One byte short: the flag goes, and the empty password's count with it.
  EXPECT_EQ(empty.Write(bytes.data(), needed - 1), needed - 5);
  CSMTPSettingsStrings filled = Filled();
  filled.m_rememberPassword = false;
  const std::vector<uint8_t> whole = Written(filled);
  CSMTPSettingsStrings read;
  read.m_rememberPassword = true;
  read.m_userName = u"kept";
  // Cut inside the user name: it and what follows stay as they were.
  EXPECT_LT(read.Read(whole.data(), whole.size() - 8), whole.size() - 8);
  EXPECT_EQ(read.m_server, u"smtp.example.org");
  EXPECT_EQ(read.m_userName, u"kept");
  EXPECT_TRUE(read.m_rememberPassword);
  // One byte short of the whole record: everything but the flag and the empty password's count.
  CSMTPSettingsStrings most;
  most.m_rememberPassword = true;
  EXPECT_EQ(most.Read(whole.data(), whole.size() - 1), whole.size() - 5);
  EXPECT_EQ(most.m_userName, u"ann");
  EXPECT_TRUE(most.m_rememberPassword);
}

TEST_F(MailRecordTest, AHugeCountIsRefusedBeforeAnythingIsAllocated) {
  std::vector<uint8_t> bytes = {1, 0, 0, 0, 25, 0, 0, 0, 2, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 0, 'b', 0};
  CSMTPSettingsStrings read;
  read.m_senderName = u"kept";
  EXPECT_EQ(read.Read(bytes.data(), bytes.size()), 12u);
  EXPECT_EQ(read.m_senderName, u"kept");
  EXPECT_EQ(read.m_port, 25);
  EXPECT_EQ(read.Read(nullptr, 100), 0u);
}

TEST_F(MailRecordTest, ThePasswordTravelsSealedAndOnlyWhenRemembered) {
  CSMTPSettingsStrings settings = Filled();
  const std::vector<uint8_t> sealed = Written(settings);
  const std::u16string units(reinterpret_cast<const char16_t*>(sealed.data()), sealed.size() / 2);
  EXPECT_EQ(units.find(u"s3cret"), std::u16string::npos);
  CSMTPSettingsStrings read;
  EXPECT_EQ(read.Read(sealed.data(), sealed.size()), sealed.size());
  EXPECT_EQ(read.m_password, u"s3cret");
  EXPECT_FALSE(read.HasPlainPassword());

  settings.m_rememberPassword = false;
  CSMTPSettingsStrings forgotten;
  const std::vector<uint8_t> bytes = Written(settings);
  forgotten.Read(bytes.data(), bytes.size());
  EXPECT_TRUE(forgotten.m_password.IsEmpty());
  EXPECT_FALSE(forgotten.m_rememberPassword);
}

TEST_F(MailRecordTest, APlainPasswordOfAnOlderStoreIsReadAndWrittenBackSealed) {
  // The layout with the password's units as they stand.
  std::vector<uint8_t> older = {1, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) older.insert(older.end(), {0, 0, 0, 0});
  older.insert(older.end(), {2, 0, 0, 0, 'p', 0, 'w', 0, 1});
  CSMTPSettingsStrings read;
  ASSERT_EQ(read.Read(older.data(), older.size()), older.size());
  EXPECT_EQ(read.m_password, u"pw");
  EXPECT_TRUE(read.HasPlainPassword());
  const std::vector<uint8_t> again = Written(read);
  CSMTPSettingsStrings reread;
  reread.Read(again.data(), again.size());
  EXPECT_FALSE(reread.HasPlainPassword());
  EXPECT_EQ(reread.m_password, u"pw");
}

}  // namespace
