// A refresh's read of a ZtLiteML file: each person is reported to the refresh's progress, and an
// abort ends the read at the next person.
#include <gtest/gtest.h>

#include <string>

#include "XmlFixture.h"
#include "ZT5Wizard/CRPSingleton.h"

namespace {

class CCountingProgress : public IRefreshProgressCtrl {
public:
  void StartTask(const CString&, bool) override { ++tasks; }
  void SetStepCount(int) override {}
  void ShowCount(int count) override {
    last = count;
    if (count == abortAt) CRPSingleton::instance().Abort();
  }
  void StepOne() override {}
  int tasks = 0, last = 0, abortAt = -1;
};

struct XmlRefreshProgressTest : XmlFixture {
  CCountingProgress progress;
  void SetUp() override {
    XmlFixture::SetUp();
    CRPSingleton::instance().Reset();
    CRPSingleton::instance().SetIRefreshProgressCtrl(&progress);
  }
  void TearDown() override {
    CRPSingleton::instance().SetAvailable(false);
    CRPSingleton::instance().SetIRefreshProgressCtrl(nullptr);
    CRPSingleton::instance().Reset();
    XmlFixture::TearDown();
  }
  void AsRefresh(bool refresh) {
    CIPInfo run;
    manager->GetIPInfo(run);
    run.m_nTarget = static_cast<EIPTarget>(refresh ? 100 : 0);
    manager->SetIPInfo(run);
  }
};

TEST_F(XmlRefreshProgressTest, OnlyARefreshWithAProgressDisplayIsReportedAndAbortEndsTheRead) {
  std::string persons;
  for (int i = 1; i <= 30; ++i) persons += Person("P" + std::to_string(i), "");
  const struct {
    const char* what;
    bool refresh, available;
    int tasks, last;
  } cases[] = {
      {"a refresh with its display", true, true, 1, 30},
      {"a refresh without one", true, false, 0, 0},
      {"an import", false, true, 0, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    progress = CCountingProgress();
    AsRefresh(c.refresh);
    CRPSingleton::instance().SetAvailable(c.available);
    EXPECT_TRUE(Import(Company(persons))) << c.what;
    EXPECT_EQ(progress.tasks, c.tasks) << c.what;
    EXPECT_EQ(progress.last, c.last) << c.what;
  }

  Fresh();
  progress = CCountingProgress();
  progress.abortAt = 5;
  AsRefresh(true);
  CRPSingleton::instance().SetAvailable(true);
  EXPECT_THROW(Import(Company(persons)), CRefreshAbortException);
  EXPECT_EQ(progress.last, 5) << "the next person stops the read";
}

}  // namespace
