// A completed merge handed over: into the current document in place, or saved over project 1's
// file; a save that fails says so and leaves what is there.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentFixture.h"
#include "MergeFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/SortInfo.h"
#include "tools/merge/MergeRun.h"

namespace doctest {
namespace {

using namespace MergeCharts;

class MergeHandOverTest : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    GetMainResources();
  }
  static XPtr<XChart> FirstChart(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
    return chart;
  }
  // Merges a second project read from project 1's file into project 1; whether the run completed.
  bool MergeInto(XProject* project1, const CString& path, DWORD flags) {
    XPtr<XProject> project2;
    if (XOpenProjectFile(&project2, &app, path.GetString(), EFileType(-1), ETemplateType(-1)) != 0) return false;
    const XPtr<XChart> chart1 = FirstChart(project1), chart2 = FirstChart(project2.get());
    if (!chart1 || !chart2) return false;
    settings.flags = flags;
    settings.project1 = XPtr<XProject>(project1);
    settings.project2 = project2;
    settings.chart1Id = dynamic_cast<XObject*>(chart1.get())->GetKey64();
    settings.chart2Id = dynamic_cast<XObject*>(chart2.get())->GetKey64();
    settings.uniqueField1 = project1->GetRoleFieldDefId(1);
    settings.uniqueField2 = project2->GetRoleFieldDefId(1);
    settings.topPosition1 = mergefixture::CMergeSide::RecordOf(TopBox(chart1.get()).get());
    settings.topPosition2 = mergefixture::CMergeSide::RecordOf(TopBox(chart2.get()).get());
    CMergeRun run(settings);
    MergeCharts::CMergeChartsException* error = nullptr;
    const int result = run.Execute(&error);
    delete error;
    return result == 0;
  }
  static bool HasMergeInfo(XProject* project) {
    XPtr<XIterator> definitions;
    project->EnumFieldDefs(&definitions);
    for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
      CString name;
      if (XObjectGetName(item.get(), name) && name.str() == u"ZTChangeAuthor") return true;
    }
    return false;
  }

  TMergeSettings settings;
};

TEST_F(MergeHandOverTest, TheCurrentProjectIsReplacedInPlaceAndNothingIsSaved) {
  const CString path = Written("current.ztx", eflProject7);
  const std::string before = ReadAll(path);
  std::unique_ptr<CZentaraDoc> document = Opened(path);
  XProject* original = document->GetXProject();
  document->SetSortSettings(std::make_unique<CSortInfoExt>(original));
  ASSERT_TRUE(MergeInto(original, path, TMergeSettings::CurrentProject1));
  EXPECT_NE(settings.project1.get(), original);  // the run worked on a copy
  EXPECT_FALSE(HasMergeInfo(original));
  XProject* result = settings.project1.get();
  ASSERT_TRUE(HandOverResult(settings, document.get()));
  EXPECT_EQ(document->GetXProject(), result);
  EXPECT_EQ(document->GetSortSettings()->GetProject(), result);  // nothing of the document keeps the old one
  EXPECT_TRUE(HasMergeInfo(document->GetXProject()));
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(settings.project1);
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(MergeHandOverTest, AProjectFromAFileIsSavedOverItsFile) {
  const CString path = Written("one.ztx", eflProject7);
  XPtr<XProject> project1;
  ASSERT_EQ(XOpenProjectFile(&project1, &app, path.GetString(), EFileType(-1), ETemplateType(-1)), 0);
  ASSERT_TRUE(MergeInto(project1.get(), path, 0));
  ASSERT_TRUE(HandOverResult(settings, nullptr));
  XPtr<XProject> saved;
  ASSERT_EQ(XOpenProjectFile(&saved, &app, path.GetString(), EFileType(-1), ETemplateType(-1)), 0);
  EXPECT_TRUE(HasMergeInfo(saved.get()));
}

// The file's place has become a folder that cannot be written over.
TEST_F(MergeHandOverTest, AFailedSaveSaysSoAndLeavesWhatIsThere) {
  const CString path = Written("gone.ztx", eflProject7);
  XPtr<XProject> project1;
  ASSERT_EQ(XOpenProjectFile(&project1, &app, path.GetString(), EFileType(-1), ETemplateType(-1)), 0);
  ASSERT_TRUE(MergeInto(project1.get(), path, 0));
  const std::filesystem::path place(ToUtf8(path.str()));
  std::filesystem::remove(place);
  std::filesystem::create_directory(place);
  { std::ofstream(place / "kept.txt") << "kept"; }
  CShownBoxes boxes;
  EXPECT_FALSE(HandOverResult(settings, nullptr));
  EXPECT_TRUE(boxes.Shown("Cannot save merge result."));
  EXPECT_EQ(ReadAll(FromUtf8((place / "kept.txt").string())), "kept");
}

}  // namespace
}  // namespace doctest
