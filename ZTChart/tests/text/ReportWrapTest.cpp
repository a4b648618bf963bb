// Report copies saved into a real project as commands and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/text/ReportWrap.h"
#include "vlx/XAction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

class ReportWrapTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    project->BeginUpdate(0, 0, false);
    for (LONG id : {10, 11, 12}) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, id);
      ASSERT_TRUE(field) << id;
      project->ExecuteCommand(XCommand(id == 10 ? u"Name" : id == 11 ? u"Salary" : u"Title", field.get()));
      fields.push_back(field);
    }
    project->EndUpdate(0, false);
  }

  void Save(CReportWrap& wrap) {
    project->BeginUpdate(0, 0, false);
    wrap.Save(project.get());
    project->EndUpdate(0, false);
  }

  XPtr<XChReport> Stored(const CReportWrap& wrap) {
    XPtr<XChReport> report;
    wrap.getOriginal(&report);
    return report;
  }

  int Count(XChReport* report, bool (XChReport::*list)(XIterator**)) {
    XPtr<XIterator> items;
    (report->*list)(&items);
    return items && items->Restart() ? items->GetSize() : 0;
  }

  CNullHost host;
  XPtr<XProject> project;
  std::vector<XPtr<XChFieldDef>> fields;
};

std::vector<LONG> Ids(const std::vector<XPtr<XChFieldDef>>& list) {
  std::vector<LONG> ids;
  for (const auto& field : list) ids.push_back(field ? field->GetId() : -2);
  return ids;
}

}  // namespace

TEST_F(ReportWrapTest, SavedReportReadsBackEqual) {
  XPtr<CReportWrap> wrap(new CReportWrap(project.get(), u"Staff"));
  XPtr<CRepGroupWrap> byName(new CRepGroupWrap(project.get(), erftField));
  byName->field = fields[0];
  byName->style.includeCount = 2;
  byName->summaries[estTotals].Add(fields[1].get());
  wrap->groups.push_back(byName);
  wrap->groups.push_back(XPtr<CRepGroupWrap>(new CRepGroupWrap(project.get(), erftRelation)));
  wrap->detail->summaries[estAverage].Add(fields[1].get());
  wrap->sorts.push_back({fields[0], 1});
  wrap->sorts.push_back({nullptr, 0});
  wrap->columns.push_back({fields[0], u"Who", CTextStyle(0)});
  wrap->columns.push_back({fields[2], u"", CTextStyle(0)});
  wrap->style.landscape = 1;
  wrap->setClrOdd(0x00FF00);
  wrap->FillDefaultFonts();
  Save(*wrap);

  XPtr<XChReport> report = Stored(*wrap);
  ASSERT_TRUE(report);
  CReportWrap back(report.get(), project.get());
  EXPECT_EQ(back.name, u"Staff");
  ASSERT_EQ(back.groups.size(), 2u);
  EXPECT_EQ(back.groups[0]->GetKey(), 10);
  EXPECT_EQ(back.groups[0]->style.includeCount, 2u);
  EXPECT_EQ(Ids(back.groups[0]->summaries[estTotals].fields), std::vector<LONG>{11});
  EXPECT_TRUE(back.groups[0]->summaries[estAverage].fields.empty());
  EXPECT_EQ(back.groups[1]->GetFieldType(), erftRelation);
  EXPECT_EQ(Ids(back.detail->summaries[estAverage].fields), std::vector<LONG>{11});
  ASSERT_EQ(back.sorts.size(), 2u);
  EXPECT_EQ(back.sorts[0].field->GetId(), 10);
  EXPECT_EQ(back.sorts[0].flag, 1);
  EXPECT_FALSE(back.sorts[1].field);
  ASSERT_EQ(back.columns.size(), 2u);
  EXPECT_EQ(back.columns[0].title, u"Who");
  EXPECT_EQ(back.columns[1].title, u"Title");  // a column without title shows its field's name
  EXPECT_TRUE(back.IsSelected(fields[2].get()));
  EXPECT_FALSE(back.IsSelected(fields[1].get()));
  EXPECT_EQ(back.style.landscape, 1);
  EXPECT_EQ(back.getClrOdd(), 0x00FF00u);
  EXPECT_EQ(back.headerFont.font.lfHeight, -10);
  EXPECT_EQ(back.headerFont.font.lfWeight, 700);
  EXPECT_EQ(back.columns[0].font.font.lfWeight, 400);

  // Fewer sort keys: the stale items go, the one saved last stays.
  back.sorts = {{fields[2], 0}};
  Save(back);
  EXPECT_EQ(Count(report.get(), &XChReport::EnumSortItems), 1);
  EXPECT_EQ(CReportWrap(report.get(), project.get()).sorts[0].field->GetId(), 12);
  EXPECT_EQ(Count(report.get(), &XChReport::EnumGroupItems), 3);
}

// Saving an edited copy again keeps exactly the levels, keys and columns it holds, in its order.
TEST_F(ReportWrapTest, ASecondSaveKeepsWhatTheCopyHolds) {
  const LONG kRelation = -2;
  const struct {
    const char* what;
    std::vector<LONG> groups;
  } cases[] = {
      {"unchanged", {10, kRelation}}, {"first level dropped", {kRelation}}, {"second level dropped", {10}},
      {"levels swapped", {kRelation, 10}}, {"a level added in front", {12, 10, kRelation}},
  };
  for (const auto& c : cases) {
    XPtr<CReportWrap> first(new CReportWrap(project.get(), nullptr));
    for (LONG key : {LONG{10}, kRelation}) {
      XPtr<CRepGroupWrap> group(new CRepGroupWrap(project.get(), key == kRelation ? erftRelation : erftField));
      if (key != kRelation) group->field = fields[0];
      first->groups.push_back(group);
    }
    first->sorts = {{fields[0], 0}, {fields[2], 1}};
    first->columns = {{fields[0], u"", CTextStyle(0)}, {fields[2], u"", CTextStyle(0)}};
    Save(*first);
    XPtr<XChReport> report = Stored(*first);
    ASSERT_TRUE(report);

    CReportWrap edited(report.get(), project.get());
    std::vector<XPtr<CRepGroupWrap>> groups;
    for (LONG key : c.groups) {
      XPtr<CRepGroupWrap> group(new CRepGroupWrap(project.get(), key == kRelation ? erftRelation : erftField));
      for (const auto& field : fields)
        if (field->GetId() == key) group->field = field;
      groups.push_back(group);
    }
    edited.groups = groups;
    std::reverse(edited.sorts.begin(), edited.sorts.end());
    edited.columns.erase(edited.columns.begin());
    Save(edited);
    Save(edited);

    CReportWrap back(report.get(), project.get());
    std::vector<LONG> keys;
    for (const auto& group : back.groups) keys.push_back(group->GetKey());
    EXPECT_EQ(keys, c.groups) << c.what;
    EXPECT_EQ(Count(report.get(), &XChReport::EnumGroupItems), int(c.groups.size()) + 1) << c.what;
    std::vector<LONG> sortKeys;
    for (const auto& sort : back.sorts) sortKeys.push_back(sort.field->GetId());
    EXPECT_EQ(sortKeys, (std::vector<LONG>{12, 10})) << c.what;
    ASSERT_EQ(back.columns.size(), 1u) << c.what;
    EXPECT_EQ(back.columns[0].field->GetId(), 12) << c.what;
  }
}

TEST_F(ReportWrapTest, NamesColoursAndSummaryNames) {
  for (const WCHAR* name : {u"Report1", u"Report3"}) {
    CReportWrap wrap(project.get(), name);
    Save(wrap);
  }
  EXPECT_EQ(CReportWrap(project.get(), nullptr).name, u"Report2");
  CReportWrap wrap(project.get(), nullptr);
  EXPECT_EQ(wrap.getClrEven(), 0xFF000000u);
  wrap.setClrEven(0x123456);
  EXPECT_EQ(wrap.getClrEven(), 0x123456u);
  wrap.setClrEven(0xFF000000);
  EXPECT_EQ(wrap.getClrEven(), 0xFF000000u);
  EXPECT_EQ(CReportWrap::GetSumNameStr(estMaximum), u"Maximum");
  EXPECT_EQ(CReportWrap::GetSumNameStr(static_cast<ESummaryType>(4)), u"Error!");
  ASSERT_TRUE(wrap.detail);
  EXPECT_FALSE(wrap.GetOriginalReport());
}

TEST_F(ReportWrapTest, GroupsAreReboundToTheFieldsOfAnotherProject) {
  XPtr<XProject> other;
  ASSERT_EQ(XCreateProject(&other, &host, false, nullptr), 0);
  other->BeginUpdate(0, 0, false);
  XPtr<XChFieldDef> moved;
  other->CreateFieldDef(&moved, 21);
  other->EndUpdate(0, false);
  ASSERT_TRUE(moved);
  struct CShift : IXFieldAssigner {
    LONG AssignField(LONG id) override { return id + 10; }
  } shift;
  CRepGroupWrap group(project.get(), erftField);
  group.field = fields[1];  // 11 becomes 21
  group.summaries[estTotals].Add(fields[1].get());
  group.summaries[estTotals].Add(fields[2].get());  // 22 is not there
  ASSERT_TRUE(group.ConvertToProject(project.get(), other.get(), &shift));
  EXPECT_EQ(group.field.get(), moved.get());
  EXPECT_EQ(Ids(group.summaries[estTotals].fields), std::vector<LONG>{21});
  group.field = fields[2];
  EXPECT_FALSE(group.ConvertToProject(project.get(), other.get(), &shift));
  EXPECT_FALSE(group.field);
}
