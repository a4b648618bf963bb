// What becomes of a target box that the source no longer places, by the refresh options and the
// box's lock: removed, kept, or left as an unassigned person.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CPosLayout.h"
#include "tools/refresh/RefreshChart.h"

namespace {

using RefreshUnmatchedTest = refreshfixture::RefreshFixture;

TEST_F(RefreshUnmatchedTest, ABoxWhoseRecordLeftTheSourceFollowsTheOptionsAndItsLock) {
  struct {
    const char* name;
    bool orphanInSource, locked;
    int options;  // bit 0 RemoveOrphans, bit 1 MaintainMapping
    bool boxStays;
    std::vector<std::string> log;
  } const cases[] = {
      {"gone", false, false, 0, false, {"Position with id <2.00> was removed."}},
      {"unassigned in the source", true, false, 0, false,
       {"Position with id <2.00> was removed.", "Orphan with id <2.00> was added."}},
      {"unassigned, mapping kept", true, false, 2, true, {}},
      {"unassigned, unassigned removed", true, false, 1, false, {"Position with id <2.00> was removed."}},
      {"locked and gone", false, true, 0, true, {"Position with id <2.00> is locked. Record does not exist in data source."}},
  };
  for (const auto& c : cases) {
    mergefixture::CMergeSide target, source;
    XPtr<XChPosition> ada = target.Box(nullptr, 1), ben = target.Box(ada.get(), 2);
    source.Box(nullptr, 1);
    if (c.orphanInSource) source.Orphan(2);
    if (c.locked) {
      XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(CPosLayout::M_LOCKED);
      layout.flags = CPosLayout::F_LOCKED;
      target.project->ExecuteCommand(XCommand(&layout, static_cast<vlx::XObj*>(ben.get())));
    }
    XVariant options;
    options.SetTag5(c.options);
    target.project->SetParameterValue(1204, 13, options);
    result->map.entries.clear();
    MakeRefreshable(target.key, {{target.note, source.note}}, target.project.get());
    Refresh::CImportRefreshImpl refresh(target.project.get(), result.get());
    Refresh::CRefreshLog caseLog(FromUtf8((folder / c.name).string() + ".ztx"));
    refresh.SetLog(&caseLog);
    {
      Refresh::CRefreshChart to(target.project.get(), target.chart.get(), &refresh, target.Scenario().get(), target.key);
      Refresh::CRefreshChart from(source.project.get(), source.chart.get(), &refresh, source.Scenario().get(), source.key);
      target.project->BeginUpdate(0, 0, true);
      to.RefreshFrom(from, 0x01);
      target.project->EndUpdate(0, false);
    }
    EXPECT_EQ(ada->GetChildCount(nullptr), c.boxStays ? 1 : 0) << c.name;
    EXPECT_EQ(LogLines(caseLog), c.log) << c.name;
  }
}

}  // namespace
