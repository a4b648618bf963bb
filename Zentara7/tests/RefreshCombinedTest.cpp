// The multi-record boxes and the groups the import built are built again on a refresh from the
// values the boxes have now, each rebuilt combination logged once; a field the mapping no longer
// refreshes is read from the source's boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "VLZtxx/records/CPosLayout.h"
#include "tools/refresh/RefreshChart.h"

namespace {

constexpr DWORD kCombinedStep = 0x40, kGroupsStep = 0x80;

// Ada heads Ben, Cy and Dan. The target says Sales, Sales, Ops; the source Ops, Sales, Ops.
struct RefreshCombinedTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Board"), ben = one.Box(ada.get(), 2, u"Sales"),
                    cy = one.Box(ada.get(), 3, u"Sales"), dan = one.Box(ada.get(), 4, u"Ops");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Board"), ben2 = two.Box(ada2.get(), 2, u"Ops"),
                    cy2 = two.Box(ada2.get(), 3, u"Sales"), dan2 = two.Box(ada2.get(), 4, u"Ops");
  XPtr<refreshfixture::CImportDataResult> dataResult{new refreshfixture::CImportDataResult};

  void Prepare(bool mapped) {
    MakeRefreshable(one.key);
    if (mapped) {
      result->map.entries[one.note] = {two.note, true};
      // As the structure step leaves them: the target took the source's values.
      one.Set(ben.get(), one.note, deltafixture::Text(u"Ops"));
    }
    dataResult->source = two.project;
    dataResult->map = result->map;
    dataResult->data.combine = dataResult->data.group = {true, two.note};
  }
  std::vector<std::string> Refresh(DWORD steps) {
    Refresh::CImportRefreshImpl refresh(one.project.get(), dataResult.get());
    Refresh::CRefreshLog passLog(FromUtf8((folder / ("pass" + std::to_string(++passes) + ".ztx")).string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    one.project->BeginUpdate(0, 0, true);
    target.RefreshFrom(source, steps);
    one.project->EndUpdate(0, false);
    return LogLines(passLog);
  }
  static XPtr<XChPosition> GroupOf(XChPosition* box) {
    XPtr<XChPosition> group;
    box->GetGroup(&group);
    return group;
  }
  static bool IsMultiRecord(XChPosition* box) {
    CPosLayout layout(CPosLayout::M_MULTI_RECORD);
    return box->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_MULTI_RECORD);
  }
  int passes = 0;
};

struct TJoinCase {
  const char* what;
  bool mapped;
  DWORD step;
  const char* line;
};

struct RefreshJoinTest : RefreshCombinedTest, ::testing::WithParamInterface<TJoinCase> {
  void TestBody() override {}
};

TEST_P(RefreshJoinTest, BoxesSharingAValueAreJoinedOnceAndLoggedUnderTheirField) {
  const TJoinCase& c = GetParam();
  Prepare(c.mapped);
  EXPECT_EQ(Refresh(c.step), std::vector<std::string>{c.line});
  if (c.step == kGroupsStep) {
    ASSERT_TRUE(GroupOf(ben.get()));
    EXPECT_EQ(GroupOf(ben.get()), GroupOf(dan.get()));
    EXPECT_NE(GroupOf(cy.get()), GroupOf(ben.get())) << "a value of one box is not joined";
  } else {
    EXPECT_TRUE(IsMultiRecord(ben.get()) && IsMultiRecord(dan.get()));
    EXPECT_FALSE(IsMultiRecord(cy.get())) << "a value of one box is not joined";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RefreshJoinTest,
    ::testing::Values(TJoinCase{"GroupsOfTheMappedField", true, kGroupsStep, "Grouped records where <Note> equal to <Ops>."},
                      TJoinCase{"GroupsOfTheSourcesValues", false, kGroupsStep, "Grouped records where <Note> equal to <Ops>."},
                      TJoinCase{"MultiRecordBoxes", true, kCombinedStep, "Combined records where <Note> equal to <Ops>."}),
    [](const ::testing::TestParamInfo<TJoinCase>& info) { return std::string(info.param.what); });

TEST_F(RefreshCombinedTest, AMultiRecordBoxThatStandsAsBuiltIsNotBuiltAgain) {
  Prepare(true);
  ASSERT_EQ(Refresh(kCombinedStep).size(), 1u);
  EXPECT_EQ(Refresh(kCombinedStep), std::vector<std::string>{});
}

TEST_F(RefreshCombinedTest, WithTheOptionOffOrNoFieldNothingIsJoined) {
  Prepare(true);
  XVariant off;
  off.SetTag4(0);
  one.project->SetParameterValue(1204, 12, off);
  dataResult->data.combine.fieldId = -1;
  EXPECT_EQ(Refresh(kCombinedStep | kGroupsStep), std::vector<std::string>{});
  EXPECT_FALSE(GroupOf(ben.get()) || IsMultiRecord(ben.get()));
}

}  // namespace
