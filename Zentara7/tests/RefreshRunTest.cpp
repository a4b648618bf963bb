// A chart the command line imported from staff.csv, refreshed after the file changed: a renamed
// person, a new record, a removed one and one under another manager reach a copy of the project,
// the project itself stays, and the log holds its header and one event per change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "RefreshFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshRun.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

// Each box's name with its manager's, "-" for a top box.
std::vector<std::string> Boxes(XProject* project) {
  std::vector<std::string> boxes;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* out = static_cast<std::vector<std::string>*>(context);
        const auto name = [](XChPosition* position) {
          XPtr<XIterator> fields;
          position->EnumFields(&fields);
          std::u16string text;
          for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
            const std::u16string value = mergefixture::TextOf(item.get());
            if (!value.empty() && (value[0] < u'0' || value[0] > u'9')) return ToUtf8(value);
          }
          return std::string("?");
        };
        XPtr<XChPosition> manager;
        const bool top = box->GetSuperior(&manager) < 0 || !manager;
        out->push_back(name(box) + "<" + (top ? std::string("-") : name(manager.get())));
      },
      &boxes);
  return boxes;
}

struct RefreshRunTest : ::testing::Test {
  CProgramFolders folders;
  fs::path csv = folders.Root() / "staff.csv", chartFile = folders.Root() / "staff.ztx";
  CQuietDbMessages messages;
  std::unique_ptr<XZTDbMgr> db;
  CNullHost host;
  XPtr<XProject> chart;

  void ImportAndChange(const std::string& before, const std::string& after) {
    std::ofstream(csv) << before;
    const program::Outcome outcome = folders.Run({"-q", "-i", csv.string(), chartFile.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ofstream(csv) << after;
    XZTDbMgr::SetMessages(&messages);
    db.reset(CreateZTDbMgr());
    db->SetMDBProvider();
    db->SetDataSource(FromUtf8((folders.Root() / "settings.sqlite").string()));
    db->SetUser(u"tester");
    ASSERT_TRUE(db->Open());
    ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  }
  ~RefreshRunTest() override {
    chart.Release();
    db.reset();
    XZTDbMgr::SetMessages(nullptr);
  }
  std::vector<std::string> Refresh(Refresh::CRefreshLog& log, XPtr<XProject>& refreshed) {
    EXPECT_TRUE(Refresh::RefreshProjectCopy(db.get(), chart.get(), refreshed, &log, false));
    std::vector<std::string> lines = refreshfixture::RefreshFixture::LogLines(log);
    return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end()) : lines;
  }
};

TEST_F(RefreshRunTest, ACopyTakesEveryChangeOfTheSourceAndASecondRefreshFindsNone) {
  ImportAndChange("id,name,managerid\n1,Ann,\n2,Bob,1\n3,Cy,1\n4,Dan,2\n",
                  "id,name,managerid\n1,Ann,\n2,Robert,1\n4,Dan,1\n5,Eve,2\n");
  const std::vector<std::string> before = Boxes(chart.get());
  Refresh::CRefreshLog log(FromUtf8(chartFile.string()));
  XPtr<XProject> refreshed;
  const std::vector<std::string> events = Refresh(log, refreshed);
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(Boxes(chart.get()), before) << "the project itself is not changed";
  // The chart's own top box holds no record.
  EXPECT_EQ(Boxes(refreshed.get()), (std::vector<std::string>{"?<-", "Ann<-", "Robert<Ann", "Eve<Robert", "Dan<Ann"}));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "",
                        "In position with id <2> field <name> was changed. Old value: <Bob>. New value: <Robert>.",
                        "Position with id <5> was added.",
                        "Position with id <4> was assigned to position with id <1>.",
                        "Position with id <3> was removed.",
                    }));
  const std::string bytes = refreshfixture::ReadAll(folders.Root() / "refresh_staff_log.txt");
  ASSERT_GT(bytes.size(), 4U);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(refreshfixture::RefreshFixture::LogLines(log)[0], "Refresh log file for chart: " + chartFile.string());

  chart = refreshed;
  Refresh::CRefreshLog again(FromUtf8(chartFile.string()));
  XPtr<XProject> twice;
  EXPECT_EQ(Refresh(again, twice), (std::vector<std::string>{"", "No changes were detected in the source."}));
}

TEST_F(RefreshRunTest, TheCommandLineRefreshesTheFileInPlaceOrIntoASecondFile) {
  ImportAndChange("id,name,managerid\n1,Ann,\n2,Bob,1\n", "id,name,managerid\n1,Ann,\n2,Robert,1\n");
  const std::vector<std::string> before = Boxes(chart.get());
  chart.Release();
  const fs::path second = folders.Root() / "second.ztx";
  program::Outcome outcome = folders.Run({"-r", chartFile.string(), "-RefreshToTemp", second.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  XPtr<XProject> unchanged, copy;
  ASSERT_EQ(XOpenProjectFile(&unchanged, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(unchanged.get()), before);
  ASSERT_EQ(XOpenProjectFile(&copy, &host, FromUtf8(second.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(copy.get()), (std::vector<std::string>{"?<-", "Ann<-", "Robert<Ann"}));
  unchanged.Release();

  outcome = folders.Run({"-r", chartFile.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  EXPECT_EQ(Boxes(chart.get()), (std::vector<std::string>{"?<-", "Ann<-", "Robert<Ann"}));
}

TEST_F(RefreshRunTest, AChartWhoseSourceIsGoneIsNotRefreshedAndTheRunFails) {
  ImportAndChange("id,name,managerid\n1,Ann,\n2,Bob,1\n", "");
  chart.Release();
  fs::remove(csv);
  const std::string before = refreshfixture::ReadAll(chartFile);
  const program::Outcome outcome = folders.Run({"-r", chartFile.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_FALSE(outcome.errors.empty());
  EXPECT_EQ(refreshfixture::ReadAll(chartFile), before);
}

}  // namespace
