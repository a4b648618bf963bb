// The field definitions a published viewer file keeps: those the job's profiles, directories
// and reports use, or all of them when the job keeps hidden fields.
#include <gtest/gtest.h>

#include <set>

#include "ProjectFixture.h"
#include "PubKit/PubParams.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

namespace {

struct UsedFieldsTest : ProjectFixture {
  LONG NewField() {
    XPtr<XChFieldDef> field;
    return project->CreateFieldDef(&field, -1);
  }
  std::set<LONG> Fields() {
    std::set<LONG> ids;
    XPtr<XIterator> list;
    project->EnumFieldDefs(&list);
    XPtr<vlx::XObj> item;
    while (list && list->GetNext(&item)) ids.insert(dynamic_cast<XChFieldDef*>(item.get())->GetId());
    return ids;
  }
};

TEST_F(UsedFieldsTest, TheViewerFileKeepsWhatTheJobUsesUnlessItKeepsHiddenFields) {
  const LONG profiled = NewField(), sorted = NewField(), listed = NewField(), unused = NewField();
  {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    XPtr<XChProfileItem> item;
    profile->CreateProfileItem(&item, profiled, nullptr);
    XPtr<XChReport> report;
    project->CreateReport(&report);
    XPtr<XChRepSortItem> sort;
    report->AddSortItem(sorted, &sort, nullptr);
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
    index->AddItem(nullptr, listed, nullptr);
  }
  const std::set<LONG> all = Fields();
  SetLong(pubparam::PublishTarget, 5);
  for (const LONG removeHidden : {0, 1}) {
    SCOPED_TRACE(removeHidden);
    SetLong(pubparam::RemoveHiddenFields, removeHidden);
    CDataInterfaceHolder holder(project.get(), u"chart.gv", nullptr, nullptr, true);
    ASSERT_NE(holder->GetGvPublishInterface(), nullptr);
    holder->GetGvPublishInterface()->RemoveUnusedFieldDefs();
    const std::set<LONG> kept = Fields();
    if (removeHidden == 0) {
      EXPECT_EQ(kept, all);
      continue;
    }
    for (LONG used : {profiled, sorted, listed}) EXPECT_TRUE(kept.count(used)) << used;
    EXPECT_FALSE(kept.count(unused));
  }
}

}  // namespace
