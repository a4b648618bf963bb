// The parameter store that mirrors a wizard manager's values into its project's entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImportFixture.h"
#include "import/manager/CPidManager.h"
#include "ZT5Wizard/CWizardManager.h"
#include "platform/Secret.h"
#include "vlx/XVariant.h"

namespace {

// A wizard manager bound to a project, as a publish or import run binds its own.
class CBoundWizardManager : public CWizardManager {
public:
  CBoundWizardManager(XZTDbMgr* db, XProject* project) : CWizardManager(db) { m_project = project; }
};

struct PidManagerTest : ImportFixture {
  std::unique_ptr<CBoundWizardManager> wizard;
  std::unique_ptr<CPidManager> pids;
  void SetUp() override {
    ImportFixture::SetUp();
    wizard = std::make_unique<CBoundWizardManager>(db.get(), project.get());
    pids = std::make_unique<CPidManager>(wizard.get());
  }
  void TearDown() override {
    pids.reset();
    wizard.reset();
    ImportFixture::TearDown();
  }
  XVariant Entry(int pid, LONG index = -1) {
    XVariant value;
    project->GetParameterValue(pid, index, value);
    return value;
  }
};

TEST_F(PidManagerTest, EachSetterWritesTheManagersTextAndATypedEntry) {
  pids->PutParamBool(1188, true, -1);
  EXPECT_EQ(wizard->GetParamStringW(1188, -1), CString(u"1"));
  EXPECT_EQ(Entry(1188).GetLong(), 1) << "the project keeps a flag as a number";
  EXPECT_TRUE(pids->GetParamBool(1188, -1));

  pids->PutParamDouble(1300, 0.1234567, -1);
  EXPECT_DOUBLE_EQ(pids->GetParamDouble(1300, -1), 0.123457) << "the manager keeps six decimals";
  EXPECT_EQ(Entry(1300).Tag(), XVariant::kNumber);
  EXPECT_DOUBLE_EQ(Entry(1300).GetDouble(), 0.1234567) << "the project keeps the full double";

  pids->PutParamLong(1046, 42, 3);
  EXPECT_EQ(Entry(1046, 3).Tag(), XVariant::kLong);
  EXPECT_EQ(Entry(1046, 3).GetLong(), 42);

  const BYTE zeros[5] = {};
  pids->PutParamBinary(1067, 5, zeros, -1);
  ASSERT_EQ(Entry(1067).GetLength(), 5u);
  EXPECT_EQ(std::memcmp(Entry(1067).GetBytes(), zeros, 5), 0);
  BYTE back[5] = {1, 1, 1, 1, 1};
  EXPECT_EQ(pids->GetParamBinary(1067, 5, back, -1), 5);
  EXPECT_EQ(std::memcmp(back, zeros, 5), 0);

  pids->PutParamStringA(1092, "Caf\xe9", -1);
  EXPECT_EQ(CString(Entry(1092).GetText()), CString(u"Caf\u00e9")) << "narrow text is the ANSI code page";
  EXPECT_TRUE(pids->IsPidExists(1092, -1));
  wizard->PutParamStringW(1093, u"manager only", -1);
  EXPECT_FALSE(pids->IsPidExists(1093, -1)) << "a parameter exists only in both stores";
}

TEST_F(PidManagerTest, PasswordsReachTheProjectOnlySealed) {
  pids->PutParamStringW(1256, u"smtp secret", -1);
  wizard->PutParamStringW(1098, u"ftp://user:pw@host", -1);
  pids->CopyData();
  for (int pid : {1098, 1256}) {
    const std::string stored = ToUtf8(CString(Entry(pid).GetText()).str());
    EXPECT_TRUE(secret::IsSealed(stored)) << pid;
    std::string plain;
    ASSERT_TRUE(secret::Open(stored, plain)) << pid;
    EXPECT_EQ(plain, pid == 1098 ? "ftp://user:pw@host" : "smtp secret");
  }
  EXPECT_EQ(pids->GetParamStringW(1256, -1), CString(u"smtp secret")) << "reads give the manager's clear text";
}

TEST_F(PidManagerTest, CopyDataWritesByKindAndRemovesEmptyValues) {
  XVariant stale;
  stale.SetString(u"stale");
  project->SetParameterValue(1158, -1, stale);
  project->SetParameterValue(1124, -1, stale);
  wizard->PutParamLong(1046, 7, -1);
  wizard->PutParamStringW(1092, u"Title", -1);
  wizard->PutParamBool(1101, true, -1);
  wizard->PutParamLong(1191, 5, -1);
  const BYTE block[3] = {9, 8, 7};
  wizard->PutParamBinary(1083, 3, block, -1);

  pids->CopyData();
  EXPECT_EQ(Entry(1046).Tag(), XVariant::kLong);
  EXPECT_EQ(Entry(1046).GetLong(), 7);
  EXPECT_EQ(CString(Entry(1092).GetText()), CString(u"Title"));
  EXPECT_EQ(Entry(1101).GetLong(), 1);
  EXPECT_EQ(Entry(1191).GetLong(), 1) << "the later bool form of 1191 wins";
  ASSERT_EQ(Entry(1083).GetLength(), 3u);
  EXPECT_EQ(Entry(1083).GetBytes()[2], 7);
  EXPECT_TRUE(Entry(1158).IsEmpty()) << "an empty text removes the entry";
  EXPECT_TRUE(Entry(1124).IsEmpty()) << "an empty block removes the entry";
}

TEST(PidManagerWithoutManager, ReadsAreEmptyAndWritesDoNothing) {
  CPidManager pids(nullptr);
  pids.PutParamLong(1046, 5, -1);
  pids.CopyData();
  EXPECT_EQ(pids.GetXProject(), nullptr);
  EXPECT_EQ(pids.GetParamLong(1046, -1), 0);
  EXPECT_TRUE(pids.GetParamStringW(1092, -1).IsEmpty());
  EXPECT_EQ(pids.GetParamBinary(1083, 0, nullptr, -1), 0);
  EXPECT_FALSE(pids.GetParamBool(1101, -1));
  EXPECT_FALSE(pids.IsPidExists(1046, -1));
}

}  // namespace
