// The HTML publisher driven in this process over the sample's real job, with the job's progress
// and its list of profiles in the test's hands.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ForwardingPubData.h"
#include "NullHost.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ui/DesktopOpener.h"
#include "publisher/CHtmlOut.h"
#include "vlx/IPublishProgress.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"

namespace fs = std::filesystem;

namespace {

struct CDriverStopped : std::runtime_error {
  CDriverStopped() : std::runtime_error("the run failed") {}
};

class CQuietLocalProgress final : public ILocalProgress {
public:
  void SetRange(int32_t, int32_t, int32_t) override {}
  void Step() override {}
  void SetText(const WCHAR*) override {}
};

// The real job, but the progress is counted here and the profiles come in the order given.
class CCountingJob final : public CForwardingPubData, public IGlobalProgress {
public:
  using CForwardingPubData::CForwardingPubData;
  std::vector<int> profiles;
  int stepCount = -1, steps = 0;
  std::string messages, texts;
  CQuietLocalProgress local;

  ILocalProgress* GetLocalProgress() override { return &local; }
  IGlobalProgress* GetGlobalProgress() override { return this; }
  void GetProfileIds(std::vector<int>& ids) override { ids = profiles; }
  void Step() override { ++steps; }
  void SetStepCount(int32_t count) override { stepCount = count; }
  void SetText(const WCHAR* text) override { texts += ToUtf8(text ? text : u"") + "\n"; }
  bool IsCancelled() override { return cancelAfter >= 0 && steps >= cancelAfter; }
  [[noreturn]] void Fail() override { throw CDriverStopped(); }
  int cancelAfter = -1;  // steps
  void AddMessage(const WCHAR* text) override { messages += ToUtf8(text) + "\n"; }
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HtmlDriverTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  fs::path work;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ztdriverXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XSetProjectLong(project.get(), pubparam::PublishTarget, -1, 7);
    XSetProjectLong(project.get(), pubparam::BookOrWall, -1, 1);
    XSetProjectLong(project.get(), pubparam::IncludeIndexPage, -1, 1);
    XSetProjectLong(project.get(), 1113, -1, 1);  // the toolbar
    XSetProjectLong(project.get(), pubparam::LaunchAfterPublish, -1, 0);
  }
  void TearDown() override { fs::remove_all(work); }

  // A profile of the first field whose text is in the face.
  LONG AddProfile(const WCHAR* face) {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    XPtr<vlx::XObj> first;
    auto* field = fields && fields->GetNext(&first) ? dynamic_cast<XChFieldDef*>(first.get()) : nullptr;
    XPtr<XChProfile> profile;
    XPtr<XChProfileItem> item;
    project->CreateProfile(&profile);
    EXPECT_TRUE(field && profile && profile->CreateProfileItem(&item, field->GetId(), nullptr) && item);
    if (!item) return -1;
    XPtr<XProperty> text;
    EXPECT_TRUE(XCreateProp(&text, XP_TEXT));
    auto& style = dynamic_cast<CTextStyle&>(*text);
    style.SetFaceName(face);
    text->SetMembers(CTextStyle::M_FACE_NAME);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(text.get()), item.get()));
    return profile->GetId();
  }

  // The site of the sub-charts the job publishes, written by the publisher over the job; a run
  // not complete is released so, and a sub-chart that is gone can be added at the end.
  void Publish(CCountingJob& job, bool complete = true, bool withGoneSubChart = false, int32_t option = 1) {
    auto* publisher = new CHtmlOut(CDataInterfaceHolder(&job, nullptr, false));
    publisher->SetOption(option);
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
      XPtr<XIterator> charts;
      scenario->EnumCharts(&charts);
      pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
        XPtr<XIterator> subCharts;
        chart->EnumSubCharts(&subCharts);
        pubkit::ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
          publisher->AddSubchart(pubkit::ObjectId(subChart), nullptr, 0);
        });
      });
    });
    if (withGoneSubChart) publisher->AddSubchart(0x7FFFFFF0LL << 32 | 1, nullptr, 0);
    publisher->Release(complete);
  }
};

// Every file and folder below the root by its relative path; folders read as "/".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "/" : FileText(entry.path());
  return tree;
}

// Two sub-charts, a profile and the index: core files, chart pages, menu, profile page and index
// page are the run's five steps; of the profiles the job lists, only the first gets the page.
TEST_F(HtmlDriverTest, TheRunCountsItsStepsAndTheFirstListedProfileGetsThePage) {
  const LONG plain = AddProfile(u"Verdana"), chosen = AddProfile(u"Georgia");
  const fs::path mainPage = work / "org.html";
  CDataInterfaceHolder real(project.get(), FromUtf8(mainPage.string()).GetString(), nullptr, nullptr, true);
  ASSERT_TRUE(real);
  CCountingJob job(real.Get());
  job.profiles = {chosen, plain};
  ASSERT_NO_THROW(Publish(job)) << job.messages;
  EXPECT_EQ(job.stepCount, 5);
  EXPECT_EQ(job.steps, 5);
  const std::string page = FileText(work / "org" / "profilePage.html");
  EXPECT_NE(page.find("Georgia"), std::string::npos) << page;
  EXPECT_EQ(page.find("Verdana"), std::string::npos) << page;
}

// A run that is cancelled, before it starts or on the way, or that fails leaves the site an
// earlier run published as it was, byte for byte, and nothing of its own beside it.
TEST_F(HtmlDriverTest, ARunThatIsCancelledOrFailsLeavesTheEarlierSiteAsItWas) {
  const fs::path mainPage = work / "org.html";
  int steps = 0;
  {
    CDataInterfaceHolder real(project.get(), FromUtf8(mainPage.string()).GetString(), nullptr, nullptr, true);
    CCountingJob job(real.Get());
    ASSERT_NO_THROW(Publish(job)) << job.messages;
    steps = job.steps;
  }
  // What another run would not write again.
  std::ofstream(mainPage, std::ios::app) << "<!-- published last week -->";
  std::ofstream(work / "org" / "notes.txt") << "kept";
  const auto before = Tree(work);
  ASSERT_EQ(before.count("org/Persons.html"), 1u);
  const struct {
    const char* name;
    bool complete;
    int cancelAfter;
    bool fails;
  } cases[] = {
      {"cancelled before it starts", false, -1, false},
      {"cancelled after the core files", true, 1, false},
      {"cancelled at the last step", true, steps, false},
      {"failed after the core files", true, -1, true},
  };
  for (const auto& c : cases) {
    CDataInterfaceHolder real(project.get(), FromUtf8(mainPage.string()).GetString(), nullptr, nullptr, true);
    CCountingJob job(real.Get());
    job.cancelAfter = c.cancelAfter;
    try {
      Publish(job, c.complete, c.fails);
    } catch (const CDriverStopped&) {
    }
    EXPECT_EQ(Tree(work), before) << c.name;
  }
}

// A site whose job asks for the browser afterwards: a silent run (option 0) starts none, any other
// names the desktop's browser, here the one its default-application list gives.
TEST_F(HtmlDriverTest, OnlyARunThatMayLaunchOpensTheDesktopsBrowser) {
  fs::create_directories(work / "config");
  fs::create_directories(work / "data" / "applications");
  std::ofstream(work / "config" / "mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=zt-test-browser.desktop\n"
         "x-scheme-handler/https=zt-test-browser.desktop\ntext/html=zt-test-browser.desktop\n";
  std::ofstream(work / "data" / "applications" / "zt-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Zt Test Browser\nExec=true %u\n"
         "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n";
  const std::string oldConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  const std::string oldData = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
  XSetProjectLong(project.get(), pubparam::LaunchAfterPublish, -1, 1);
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(path.str()));
    return TRUE;
  });
  const fs::path mainPage = work / "org.html";
  for (const int32_t option : {0, 1}) {
    CDataInterfaceHolder real(project.get(), FromUtf8(mainPage.string()).GetString(), nullptr, nullptr, true);
    ASSERT_TRUE(real);
    CCountingJob job(real.Get());
    ASSERT_NO_THROW(Publish(job, true, false, option)) << job.messages;
    EXPECT_EQ(opened.size(), size_t(option)) << "option " << option;
    EXPECT_EQ(job.texts.find("Internet Explorer"), std::string::npos) << job.texts;
    EXPECT_EQ(job.texts.find("Running Zt Test Browser...\n") != std::string::npos, option == 1) << job.texts;
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], mainPage.string());
  for (const auto& [name, old] : {std::pair{"XDG_CONFIG_HOME", oldConfig}, std::pair{"XDG_DATA_HOME", oldData}}) {
    if (old.empty()) unsetenv(name);
    else setenv(name, old.c_str(), 1);
  }
}

}  // namespace
