// A chart imported from a CSV file, read again while the refresh's progress runs: Cancel stops the
// read at once and leaves the chart as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportRunFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/Reimport.h"
#include "platform/ModuleLibrary.h"

namespace {

// Counts the records the adapter reports and asks for the abort at a chosen one.
class CCountingProgress : public IRefreshProgressCtrl {
public:
  void StartTask(const CString&, bool indefinite) override {
    ++tasks;
    this->indefinite = indefinite;
  }
  void SetStepCount(int) override {}
  void ShowCount(int count) override {
    last = count;
    if (count == abortAt) CRPSingleton::instance().Abort();
  }
  void StepOne() override {}
  int tasks = 0;
  bool indefinite = false;
  int last = -1;
  int abortAt = -1;
};

struct TxtReimportTest : ImportRunFixture {
  XPtr<XProject> chart;
  CCountingProgress progress;

  void SetUp() override {
    ImportRunFixture::SetUp();
    CImportManager::LoadAdaptersInfo(true);
    CRPSingleton::instance().Reset();
    CRPSingleton::instance().SetIRefreshProgressCtrl(&progress);
    CRPSingleton::instance().SetAvailable(true);
  }
  void TearDown() override {
    CRPSingleton::instance().SetAvailable(false);
    CRPSingleton::instance().SetIRefreshProgressCtrl(nullptr);
    CRPSingleton::instance().Reset();
    chart.Release();
    ImportRunFixture::TearDown();
  }
  static std::string Staff(int records) {
    std::string text = "id,name,managerid\n1,Ann,\n";
    for (int i = 2; i <= records; ++i) text += std::to_string(i) + ",P" + std::to_string(i) + "," + std::to_string(i / 2) + "\n";
    return text;
  }
  void ImportChart(const std::string& text) {
    const std::filesystem::path source = Write("staff.csv", text);
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    XPtr<XChScenario> first;
    made->CreateNamedScenario(&first, u"", false);
    CImportManager run(db.get());
    CIPInfo info;
    info.m_strInputSource = FromUtf8(source.string());
    info.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libTxtSource.so");
    info.m_nRunMode = kRunSilent;
    run.SetIPInfo(info);
    ASSERT_TRUE(run.Create(made.get(), nullptr, false, true, true));
    ASSERT_EQ(DoXImportWizard(db.get(), made.get(), &run, nullptr, 0, 0, true), 1);
    run.ClearXChart();
    ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8((folder / "staff.ztx").string()), eflProject7, ETemplateType(-1)), 0);
  }
  // What a refresh may change in the chart: its refresh record and its refresh settings.
  std::vector<std::string> Settings() {
    std::vector<std::string> kept;
    std::vector<BYTE> stamp;
    StampedHierarchy(chart.get(), &stamp);
    kept.emplace_back(stamp.begin(), stamp.end());
    for (LONG index = 0; index <= 13; ++index) {
      XVariant value;
      if (!chart->GetParameterValue(1204, index, value)) {
        kept.push_back("-");
      } else if (value.Tag() == XVariant::kBytes) {
        kept.emplace_back(reinterpret_cast<const char*>(value.GetBytes()), value.GetLength());
      } else {
        kept.push_back(std::to_string(value.Tag()) + ":" + std::to_string(value.GetLong()));
      }
    }
    return kept;
  }
};

TEST_F(TxtReimportTest, AnAbortStopsTheReadAtOnceAndTheNextReimportRunsToItsEnd) {
  constexpr int kRecords = 100000;
  ImportChart(Staff(3));
  const std::vector<std::string> before = Settings();
  Write("staff.csv", Staff(kRecords));

  progress.abortAt = 100;
  IRfImportResult* result = nullptr;
  EXPECT_THROW(DoXReimport(db.get(), chart.get(), &result, false), CRefreshAbortException);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(progress.tasks, 1);
  EXPECT_TRUE(progress.indefinite);
  EXPECT_LE(progress.last, progress.abortAt + 20) << "the read ends within 20 records of the abort";
  EXPECT_EQ(Settings(), before) << "the chart and its settings are unchanged";

  progress.abortAt = -1;
  constexpr int kNext = 1000;  // a shorter file keeps the run short; the state after the abort is what counts
  Write("staff.csv", Staff(kNext));
  ASSERT_EQ(DoXReimport(db.get(), chart.get(), &result, false), kReimported);
  XPtr<IRfImportResult> held(result);
  result->Release();
  EXPECT_EQ(progress.last, kNext) << "every line was read";
  EXPECT_EQ(result->GetIdMap()->entries.size(), 2u) << "id and name; the manager column is the reporting line";
}

}  // namespace
