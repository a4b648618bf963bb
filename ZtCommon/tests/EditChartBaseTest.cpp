// The chart the main program edits: the views that share it, its hold on the sub-chart, and which
// engine changes reach the views before and after the chart rebuilds itself.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZTEditChartBase.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

// A change description with flags for chosen objects.
class CChanges : public XUpdator, public vlx::CObj {
public:
  explicit CChanges(XProject* project) : m_project(project) {}
  DWORD GetObjectFlags(vlx::XObj* object) override {
    const auto found = flags.find(object);
    return found == flags.end() ? 0 : found->second;
  }
  bool EnumChanged(DWORD, LONG, XIterator** objects) override {
    *objects = nullptr;
    return false;
  }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return !flags.empty(); }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override { flags.clear(); }

  std::map<vlx::XObj*, DWORD> flags;

private:
  XProject* m_project;
};

// A view that writes down when it hears of a rebuild.
class CListeningView : public CZTView {
public:
  CListeningView(std::vector<std::string>& heard, std::string name) : m_heard(heard), m_name(std::move(name)) {}
  void PreReconstruct(CViewUpdateInfo&) override { m_heard.push_back("pre " + m_name); }
  void PostReconstruct(CViewUpdateInfo&) override { m_heard.push_back("post " + m_name); }

private:
  std::vector<std::string>& m_heard;
  std::string m_name;
};

class EditChartBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    subChart->GetChart(&chart);
    edited = std::make_unique<CZTEditChartBase>(subChart.get(), nullptr);
    edited->Init(nullptr);
    edited->AddView(&one);
    edited->AddView(&two);
  }
  LONG References() {
    subChart->AddRef();
    return subChart->Release();
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  std::vector<std::string> heard;
  CListeningView one{heard, "one"};
  CListeningView two{heard, "two"};
  std::unique_ptr<CZTEditChartBase> edited;
};

TEST_F(EditChartBaseTest, HoldsEachViewOnceAndItsSubChartWhileAViewShowsIt) {
  edited->AddView(&one);
  EXPECT_EQ(edited->GetViewCount(), 2);
  const LONG held = References();
  CListeningView stranger(heard, "stranger");
  EXPECT_FALSE(edited->RemoveView(&stranger));
  EXPECT_FALSE(edited->RemoveView(nullptr));
  EXPECT_TRUE(edited->RemoveView(&one));
  EXPECT_FALSE(edited->HasView(&one));
  EXPECT_TRUE(edited->HoldsSubChart());
  EXPECT_EQ(References(), held);
  EXPECT_TRUE(edited->RemoveView(&two));
  EXPECT_FALSE(edited->HoldsSubChart());
  EXPECT_EQ(References(), held - 1);
}

TEST_F(EditChartBaseTest, ViewsHearARebuildBeforeAndAfterUnlessTheChangeIsNotTheirs) {
  XPtr<XProject> other;
  XCreateProject(&other, &host, false, nullptr);
  struct Case {
    const char* what;
    DWORD subChartFlags;
    DWORD chartFlags;
    bool ownProject;
    std::vector<std::string> heard;
    bool pending;
  };
  const std::vector<std::string> rebuilt = {"pre one", "pre two", "post one", "post two"};
  const Case cases[] = {
      {"boxes added or removed", 32, 0, true, rebuilt, false},
      {"the sub-chart's own word", 0x8000, 0, true, {}, false},
      {"the chart deleted", 32, 2, true, {}, true},
      {"another project's change", 32, 0, false, {}, false},
      {"nothing that shows", 0, 0, true, {}, false},
  };
  for (const Case& test : cases) {
    heard.clear();
    edited->SetRebuildPending(false);
    XPtr<CChanges> changes(new CChanges(test.ownProject ? project.get() : other.get()));
    if (test.subChartFlags) changes->flags[subChart.get()] = test.subChartFlags;
    if (test.chartFlags) changes->flags[chart.get()] = test.chartFlags;
    edited->OnItemsChanged(changes.get());
    EXPECT_EQ(heard, test.heard) << test.what;
    EXPECT_EQ(edited->IsRebuildPending(), test.pending) << test.what;
  }
  edited->OnItemsChanged(nullptr);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
