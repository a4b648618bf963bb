// The publishing data interface as a host loads it: through the chart library's holder, over a
// real project whose parameters the publish manager wrote.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "PublisherHarness.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/ByteIO.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProjectEntries.h"

namespace {

using namespace pubtest;

TEST_F(ProjectFixture, AProjectWithoutParametersGivesTheJobDefaults) {
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  ASSERT_FALSE(holder.IsEmpty());
  EXPECT_EQ(holder->GetPublishTargetType(), -1);
  EXPECT_EQ(holder->GetPdfPublishInterface(), nullptr);
  int codes[4], count = 0;
  holder->GetSteps(codes, count);
  ASSERT_EQ(count, 1);  // page mode absent: not a book, so only the charts
  EXPECT_EQ(codes[0], kItemCharts);
  // Two charts of one scenario: each chart and its main sub-chart.
  EXPECT_EQ(holder->GetContentsCount(), 4);
  EXPECT_EQ(holder->GetContentsItemType(0), 2);
  EXPECT_EQ(holder->GetContentsItemType(1), 1);
  EXPECT_EQ(holder->GetContentsItemType(4), 0);
  int level = 0;
  EXPECT_TRUE(holder->GetContentsItemLevel(1, level));
  EXPECT_EQ(level, 1);
  EXPECT_FALSE(holder->GetContentsItemLevel(0, level));
}

TEST_F(ProjectFixture, WallModeGivesOnlyTheCharts) {
  const LONG modes[] = {0, 1};
  SetLong(pubparam::IncludeTitlePage, 1);
  SetLong(pubparam::IncludeIndexPage, 1);
  for (LONG mode : modes) {
    SetLong(pubparam::BookOrWall, mode);
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    int codes[4], count = 0;
    holder->GetSteps(codes, count);
    if (mode == 0) {
      ASSERT_EQ(count, 1);
      EXPECT_EQ(codes[0], kItemCharts);
    } else {
      EXPECT_EQ(std::vector<int>(codes, codes + count), (std::vector<int>{kItemCover, kItemCharts, kItemIndex}));
    }
  }
}

TEST_F(ProjectFixture, EachInterfaceHasItsOwnPrivateFolderGoneAfterRelease) {
  std::string first, second;
  {
    CDataInterfaceHolder a(project.get(), nullptr, nullptr, nullptr, false);
    CDataInterfaceHolder b(project.get(), nullptr, nullptr, nullptr, false);
    CString pathA, pathB;
    ASSERT_FALSE(a->CreatePageMetafile(subCharts[0], CDRect(), pathA));
    b->CreatePageMetafile(subCharts[0], CDRect(), pathB);
    first = Narrow(pathA);
    second = Narrow(pathB);
    ASSERT_TRUE(Exists(first));
    EXPECT_NE(first.substr(0, first.rfind('/')), second.substr(0, second.rfind('/')));
    struct stat info{};
    stat(first.substr(0, first.rfind('/')).c_str(), &info);
    EXPECT_EQ(info.st_mode & 0077, 0u);  // private to the user
  }
  EXPECT_FALSE(Exists(first));
  EXPECT_FALSE(Exists(first.substr(0, first.rfind('/'))));
  EXPECT_FALSE(Exists(second.substr(0, second.rfind('/'))));
}

// The temporary folder of the environment, named in UTF-8 with letters beyond ASCII, for one test.
class CUtf8TempRoot {
public:
  CUtf8TempRoot() {
    char pattern[] = "/tmp/utf8XXXXXX";
    m_base = mkdtemp(pattern);
    m_root = m_base + "/Zeitpl\xC3\xA4ne \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD";
    mkdir(m_root.c_str(), 0700);
    for (const char* name : {"TMPDIR", "XDG_RUNTIME_DIR"})
      if (const char* value = getenv(name)) m_saved.emplace_back(name, value);
    setenv("TMPDIR", m_root.c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
  }
  ~CUtf8TempRoot() {
    unsetenv("TMPDIR");
    for (const auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
    std::system(("rm -rf '" + m_base + "'").c_str());
  }
  const std::string& Root() const { return m_root; }

private:
  std::string m_base, m_root;
  std::vector<std::pair<std::string, std::string>> m_saved;
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST_F(ProjectFixture, APrivateFolderInATemporaryFolderOfNonAsciiNameIsNamedAsItIs) {
  CUtf8TempRoot temp;
  SetLong(pubparam::WebSaveMode, 1);
  const std::string listed = temp.Root() + "/listed \xC3\xBC.tmp";
  std::ofstream(listed) << "x";
  std::string folder;
  {
    CDataInterfaceHolder holder(project.get(), u"index.html", nullptr, nullptr, false);
    CString metafile;
    holder->CreatePageMetafile(subCharts[0], CDRect(0, 0, 1, 1), metafile);
    ASSERT_TRUE(Exists(ToUtf8(metafile.str())));
    folder = FolderOf(ToUtf8(metafile.str()));
    EXPECT_EQ(FolderOf(folder), temp.Root());
    holder->AddTempFiles({FromUtf8(listed)});
  }
  EXPECT_FALSE(Exists(folder));
  EXPECT_FALSE(Exists(listed));
}

// For an upload the publisher writes below the private folder, whatever the path asked for.
TEST_F(ProjectFixture, AnUploadsOutputPathLiesInThePrivateFolder) {
  CUtf8TempRoot temp;
  SetLong(pubparam::WebSaveMode, 1);
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"index.html", "/index.html"},
      {u"/home/someone/Pl\u00E4ne/index.html", "/index.html"},
      {u"site/Seite \u00FC.html", "/site/Seite \xC3\xBC.html"},
  };
  for (const auto& [asked, below] : cases) {
    CDataInterfaceHolder holder(project.get(), asked, nullptr, nullptr, false);
    CString metafile, output;
    holder->CreatePageMetafile(subCharts[0], CDRect(0, 0, 1, 1), metafile);
    holder->GetOutputPath(output);
    EXPECT_EQ(ToUtf8(output.str()), FolderOf(ToUtf8(metafile.str())) + below) << below;
  }
}

TEST_F(ProjectFixture, ReleaseAtCountTwoOnlyDecrements) {
  CString path;
  std::string folder;
  {
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    holder->AddRef();
    holder->CreatePageMetafile(subCharts[0], CDRect(), path);
    folder = Narrow(path).substr(0, Narrow(path).rfind('/'));
    holder->Release();
    EXPECT_TRUE(Exists(folder));  // still alive
    EXPECT_EQ(holder->GetContentsCount(), 4);
    {
      CDataInterfaceHolder copy(holder);
      EXPECT_EQ(copy->GetContentsCount(), 4);
    }
    EXPECT_TRUE(Exists(folder));
  }
  EXPECT_FALSE(Exists(folder));
}

TEST_F(ProjectFixture, SizesAndScales) {
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  const double page[2] = {100, 200};
  EXPECT_EQ(holder->GetSubchartScale(subCharts[0], page), 1.0);
  const double small[2] = {50, 50}, large[2] = {400, 100};
  holder->StoreSubchartSize(subCharts[0], small, 1.0);
  holder->StoreSubchartSize(subCharts[1], large, 1.0);
  EXPECT_EQ(holder->GetSubchartScale(subCharts[0], page), 1.0);  // never scaled up
  EXPECT_DOUBLE_EQ(holder->GetSubchartScale(subCharts[1], page), 0.25);
  SetLong(pubparam::AutoBoxSize, 1);
  EXPECT_DOUBLE_EQ(holder->GetSubchartScale(subCharts[0], page), 0.25);  // by the largest record
  double ratio = 0;
  ASSERT_TRUE(holder->GetSubchartAspect(subCharts[1], ratio));
  EXPECT_EQ(ratio, 4.0);

  // Stored sizes live in the project: a new interface reads them back.
  CDataInterfaceHolder again(project.get(), nullptr, nullptr, nullptr, false);
  EXPECT_EQ(again->GetSubchartSize(subCharts[1]).cx, 400);
  // They carry chart id 0 and sub-chart id 0, so they count only for the chart id 0.
  EXPECT_TRUE(again->ComputeRelativeSizes(0));
  double relative[2] = {};
  EXPECT_FALSE(again->GetRelativeSize(0, subCharts[0], relative));
  EXPECT_TRUE(again->GetRelativeSize(0, 0, relative));
  EXPECT_FALSE(again->ComputeRelativeSizes(charts[0]));
}

TEST_F(ProjectFixture, SmallOperations) {
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  double a = 1, b = 2, c = 3, d = 4;
  EXPECT_TRUE(holder->GetRect(77, a, b, c, d));
  EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1, 2, 3, 4}));

  CPubMargins margins;
  margins.left = 9;
  SetLong(pubparam::MarginLeft, 1000);
  SetLong(pubparam::MarginTop, 2000);
  SetLong(pubparam::MarginRight, 500);
  EXPECT_FALSE(holder->GetMargins(margins));
  EXPECT_EQ(margins.left, 9);
  SetLong(pubparam::MarginBottom, 250);
  ASSERT_TRUE(holder->GetMargins(margins));
  EXPECT_EQ(margins.left, 1.0);
  EXPECT_EQ(margins.bottom, 0.25);

  SetLong(pubparam::EmbeddedType, 0);
  EXPECT_TRUE(holder->SetEmbeddedTypeZero(true));  // already zero: nothing written
  EXPECT_TRUE(holder->SetEmbeddedTypeZero(false));
  EXPECT_FALSE(holder->IsEmbeddedTypeZero());
  EXPECT_EQ(holder->GetIndexColumnsCount(), 2);
}

TEST(DataInterfaceHolder, AnEmptyHolderPublishesNothing) {
  CDataInterfaceHolder holder;
  EXPECT_TRUE(holder.IsEmpty());
  holder.UpdateInterface();
  CDataInterfaceHolder copy(holder);
  EXPECT_TRUE(copy.IsEmpty());
}

// A publisher that records the calls it gets, driven as the Publisher program drives one.
class CTestPublisher final : public IZTPublishInterface {
public:
  explicit CTestPublisher(std::vector<std::string>& calls) : m_calls(calls) {}
  void Release(bool complete) override {
    m_calls.push_back(complete ? "release" : "release cancelled");
    delete this;
  }
  void AddCoverPage() override { m_calls.push_back("cover"); }
  void AddContents() override { m_calls.push_back("contents"); }
  void AddSubchart(LONGLONG id, const WCHAR*, LONGLONG chart) override {
    m_calls.push_back("subchart " + std::to_string(id) + " of " + std::to_string(chart));
  }
  void AddIndex() override { m_calls.push_back("index"); }
  void SetOption(int32_t option) override { m_calls.push_back("option " + std::to_string(option)); }

private:
  ~CTestPublisher() = default;
  std::vector<std::string>& m_calls;
};

// A book with every page item, in the order cover, index, contents, charts, as the publish
// manager stores it.
void WriteBookJob(ProjectFixture& fixture) {
  fixture.SetLong(pubparam::BookOrWall, 1);
  for (int pid : {pubparam::IncludeTitlePage, pubparam::IncludeContentsPage, pubparam::IncludeIndexPage})
    fixture.SetLong(pid, 1);
  const BYTE order[16] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  XVariant block;
  block.SetBytes(16, order);
  fixture.project->SetParameterValue(pubparam::PageOrder, -1, block);
}

std::vector<std::string> BookCalls(const ProjectFixture& fixture) {
  const auto sub = [&](int i) {
    return "subchart " + std::to_string(fixture.subCharts[i]) + " of " + std::to_string(fixture.charts[i]);
  };
  return {"cover", "index", "contents", sub(0), sub(1), "option 0", "release"};
}

TEST_F(ProjectFixture, SubChartsReachThePublisherInPageOrderWithTheStepCount) {
  WriteBookJob(*this);
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, true);
  std::vector<std::string> calls;
  RunPublisher(holder, new CTestPublisher(calls));
  EXPECT_EQ(calls, BookCalls(*this));
  // Two sub-charts, the extra step, the index and the cover; the contents add nothing.
  EXPECT_EQ(holder->GetStepCount(), 5);
}

TEST_F(ProjectFixture, APublisherLibraryIsTakenByItsMarkerAndDrivenInPageOrder) {
  WriteBookJob(*this);
  CRecordingProgress progress;
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, &progress, true);
  ASSERT_FALSE(holder.IsEmpty());
  void* library = nullptr;
  IZTPublishInterface* publisher = CreatePublisher("libZtTestPublisher.so", holder, library);
  ASSERT_NE(publisher, nullptr);
  RunPublisher(holder, publisher);
  FreeModuleLibrary(library);
  EXPECT_EQ(progress.messages, BookCalls(*this));
  EXPECT_EQ(progress.stepCount, 5);

  // The data interface's own library carries no marker: no host loads it as a publisher.
  EXPECT_EQ(GetModuleDescription(GetModuleFolder() + "/" + CDataInterfaceHolder::kLibraryName), "");
  EXPECT_EQ(CreatePublisher(CDataInterfaceHolder::kLibraryName, holder, library), nullptr);
  EXPECT_EQ(library, nullptr);
}

// A library file cut short is read no further than it goes: cut inside the marker it is no
// publisher, cut after it still is one.
TEST(PublisherMarker, ACutLibraryIsReadNoFurtherThanItGoes) {
  const std::string path = GetModuleFolder() + "/libZtTestPublisher.so";
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t marker = bytes.find(kPublisherMarker);
  ASSERT_NE(marker, std::string::npos);
  const std::string cutPath = ::testing::TempDir() + "cut-publisher.so";
  const struct {
    size_t length;
    const char* description;
  } cases[] = {{0, ""}, {16, ""}, {64, ""}, {marker + 5, ""}, {marker + sizeof kPublisherMarker + 4, kPublisherMarker}};
  for (const auto& c : cases) {
    std::ofstream(cutPath, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(c.length));
    EXPECT_EQ(GetModuleDescription(cutPath), c.description) << c.length;
  }
  std::remove(cutPath.c_str());
  EXPECT_EQ(GetModuleDescription(cutPath), "");
}

}  // namespace

namespace {

// The page a chart is laid out on when it is made for a publishing job.
TEST_F(ProjectFixture, AChartForAJobTakesItsPageFromTheJob) {
  XPtr<XChSubChart> main;
  dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(charts[0]), static_cast<LONG>(charts[0] >> 32)))
      ->GetMainSubChart(&main);
  ASSERT_TRUE(main);
  CZTChart plain(main.get());
  const CZTPrintInfo own = *plain.GetZTPrintInfo(true);

  SetLong(pubparam::BookOrWall, 1);
  SetLong(pubparam::Orientation, 1);
  struct Case {
    LONG target;
    double width, height;
  } cases[] = {{3, 11.69291338582677, 8.26771653543307}, {8, 5, 7}};
  CByteWriter paper;
  paper.F64(5);
  paper.F64(7);
  XVariant block;
  block.SetBytes(16, paper.Data().data());
  project->SetParameterValue(pubparam::PdfPaperSize, -1, block);
  for (const Case& c : cases) {
    SetLong(pubparam::PublishTarget, c.target);
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    CZTChart chart(main.get());
    chart.SetPubAdvancedDataInterface(holder);
    const CZTPrintInfo* info = chart.GetZTPrintInfo(true);
    EXPECT_EQ(info->printMode, CZTPrintInfo::kPublishedPage) << c.target;
    EXPECT_TRUE(info->landscape);
    EXPECT_EQ(info->paperWidth, c.width);
    EXPECT_EQ(info->paperHeight, c.height);
    EXPECT_EQ(info->GetPageCount(), 1);
  }
  // One wall chart keeps the chart's own page settings, as does a chart without a job.
  SetLong(pubparam::BookOrWall, 0);
  CDataInterfaceHolder wall(project.get(), nullptr, nullptr, nullptr, false);
  CZTChart chart(main.get());
  chart.SetPubAdvancedDataInterface(wall);
  EXPECT_EQ(chart.GetZTPrintInfo(true)->paperWidth, own.paperWidth);
  EXPECT_EQ(chart.GetZTPrintInfo(true)->printMode, own.printMode);
}

}  // namespace

namespace {

bool IsCollapsed(XChPosition* box) {
  CPosLayout layout(CPosLayout::M_COLLAPSED);
  return box->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_COLLAPSED);
}

TEST_F(ProjectFixture, ExpandingTheChartOpensCollapsedBoxesOnlyWhenTheJobAsks) {
  XPtr<XChart> chart(dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(charts[0]), static_cast<LONG>(charts[0] >> 32))));
  XChPosition* root = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  XPtr<XChPosition> child, grandChild;
  ASSERT_TRUE(root->Insert(2, &child));
  ASSERT_TRUE(child->Insert(2, &grandChild));
  XPtr<XProperty> layout;
  ASSERT_TRUE(XCreateProp(&layout, XP_POS_LAYOUT));
  dynamic_cast<CPosLayout&>(*layout).flags = CPosLayout::F_COLLAPSED;
  layout->SetMembers(CPosLayout::M_COLLAPSED);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(layout.get()), static_cast<vlx::XObj*>(child.get())));
  ASSERT_TRUE(IsCollapsed(child.get()));

  for (LONG expand : {0, 1}) {
    SetLong(pubparam::ExpandChart, expand);
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    EXPECT_EQ(IsCollapsed(child.get()), expand == 0);
  }
}

}  // namespace
