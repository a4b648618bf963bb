#include "platform/Secret.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each test gets its own config folder, and so its own key.
class SecretTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zt-secret-XXXXXX";
    m_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string KeyPath() const { return m_folder + "/Zentara7/secret.key"; }

  std::string m_folder;
};

TEST_F(SecretTest, SealsUnderAPrivateKeyAndOpensAgain) {
  std::string sealed, plain;
  ASSERT_TRUE(secret::Seal("pa55 w\xc3\xb6rd", sealed));
  EXPECT_TRUE(secret::IsSealed(sealed));
  EXPECT_EQ(sealed.find("pa55"), std::string::npos);
  ASSERT_TRUE(secret::Open(sealed, plain));
  EXPECT_EQ(plain, "pa55 w\xc3\xb6rd");
  struct stat info {};
  ASSERT_EQ(stat(KeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  std::string again;
  ASSERT_TRUE(secret::Seal("pa55 w\xc3\xb6rd", again));
  EXPECT_NE(again, sealed) << "every seal takes a fresh nonce";
}

TEST_F(SecretTest, RefusesChangedTextsAndOpenKeys) {
  std::string sealed, plain;
  ASSERT_TRUE(secret::Seal("secret", sealed));
  std::string changed = sealed;
  // A character inside the text, not the last ones, whose low bits may be padding.
  const size_t at = changed.size() / 2;
  changed[at] = changed[at] == 'A' ? 'Q' : 'A';
  EXPECT_FALSE(secret::Open(changed, plain));
  EXPECT_FALSE(secret::Open("secret", plain));
  EXPECT_FALSE(secret::Open("ztsecret1:###", plain));
  EXPECT_FALSE(secret::Open("ztsecret1:", plain));

  chmod(KeyPath().c_str(), 0644);
  EXPECT_FALSE(secret::Open(sealed, plain)) << "a key others can read is no key";
  EXPECT_FALSE(secret::Seal("secret", sealed));
}

TEST_F(SecretTest, EmptyTextSeals) {
  std::string sealed, plain = "x";
  ASSERT_TRUE(secret::Seal("", sealed));
  ASSERT_TRUE(secret::Open(sealed, plain));
  EXPECT_EQ(plain, "");
}

}  // namespace
