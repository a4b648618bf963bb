// Sort settings by field id over a project whose records the engine's commands fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZTViewCtrl/AdvSortInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

struct AdvSortInfoTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  std::vector<LONG> fields;
  std::vector<XPtr<XChOffice>> offices;

  void SetUp() override {
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    for (int i = 0; i < 3; ++i) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      fields.push_back(field->GetId());
    }
  }
  // One office per row, its person holding the row's texts in the three fields.
  void AddRecords(const std::vector<std::vector<const WCHAR*>>& rows) {
    project->BeginUpdate(0, 0, false);
    for (const auto& row : rows) {
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      for (size_t i = 0; i < row.size(); ++i) {
        XPtr<XChFieldVal> value;
        person->GetFieldVal(fields[i], &value);
        ASSERT_TRUE(value);
        project->ExecuteCommand(XCommand(row[i], value.get()));
      }
      offices.push_back(office);
    }
    project->EndUpdate(0, false);
  }
  void DeleteField(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    project->BeginUpdate(0, 0, false);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(field.get())));
    project->EndUpdate(0, false);
  }
  std::vector<LONG> Keys(const CAdvSortInfo& info) const {
    std::vector<LONG> keys;
    for (int i = 0; i < CAdvSortInfo::GetMaxSortFields(); ++i) {
      bool ascending = true;
      keys.push_back(info.GetSortInfo(i, ascending));
    }
    return keys;
  }
};

TEST_F(AdvSortInfoTest, KeysStayPackedAndUnknownFieldsClearTheRest) {
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  info.SetSortInfo(1, fields[1], true);
  EXPECT_TRUE(info.IsEmpty()) << "a second key needs a first";
  info.SetSortInfo(0, fields[0], true);
  info.SetSortInfo(1, fields[1], false);
  info.SetSortInfo(2, fields[2], true);
  EXPECT_EQ(info.GetSortFieldsNum(), 3);
  bool ascending = true;
  EXPECT_EQ(info.GetSortInfo(1, ascending), fields[1]);
  EXPECT_FALSE(ascending);
  EXPECT_EQ(info.GetSortInfo(3, ascending), -1);

  CAdvSortInfo copy = info;
  EXPECT_TRUE(copy == info);
  copy.SetSortInfo(1, 4711, true);
  EXPECT_EQ(Keys(copy), (std::vector<LONG>{fields[0], -1, -1}));
  EXPECT_FALSE(copy == info);

  DeleteField(fields[0]);
  info.CheckSortInfo();
  EXPECT_EQ(Keys(info), (std::vector<LONG>{fields[1], fields[2], -1})) << "the second key moves up";
  info.GetSortInfo(0, ascending);
  EXPECT_FALSE(ascending);
}

TEST_F(AdvSortInfoTest, OfficesCompareKeyByKeyAndAMissingValueGoesFirstAscending) {
  AddRecords({{u"Sales", u"Berlin", u"Ann"}, {u"Sales", u"Berlin", u"Bob"}, {u"Admin", u"Rome", u"Cy"}});
  AddRecords({{}});
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  info.SetSortInfo(0, fields[0], true);
  EXPECT_GT(info.CompareOffices(offices[0].get(), offices[2].get()), 0);
  EXPECT_EQ(info.CompareOffices(offices[0].get(), offices[1].get()), 0);
  info.SetSortInfo(1, fields[1], true);
  info.SetSortInfo(2, fields[2], false);
  EXPECT_GT(info.CompareOffices(offices[0].get(), offices[1].get()), 0) << "the third key is descending";
  EXPECT_LT(info.CompareOffices(offices[3].get(), offices[2].get()), 0) << "a record without the value first";
  info.SetSortInfo(0, fields[0], false);
  EXPECT_GT(info.CompareOffices(offices[3].get(), offices[2].get()), 0) << "and last when descending";
}

// One reader per office hands out, field after field and in any order, the values that the
// office's person holds, as a fresh look-up of each would.
TEST_F(AdvSortInfoTest, AnOfficesValuesReadFieldAfterFieldAreItsPersonsOwn) {
  AddRecords({{u"Sales", u"Berlin", u"Ann"}, {u"Admin", u"Rome", u"Cy"}});
  for (const XPtr<XChOffice>& office : offices) {
    XPtr<XChPerson> person;
    ASSERT_TRUE(office->GetPerson(&person) && person);
    COfficeValues values(office.get());
    for (const size_t which : {size_t(2), size_t(0), size_t(1), size_t(0)}) {
      XPtr<XChFieldDef> field;
      ASSERT_TRUE(project->GetFieldDef(fields[which], &field));
      XPtr<XChFieldVal> held;
      ASSERT_TRUE(person->GetFieldVal(fields[which], &held) && held);
      EXPECT_EQ(values.Get(field.get()).get(), held.get()) << "field " << which;
      EXPECT_EQ(GetOfficeFieldVal(office.get(), field.get()).get(), held.get()) << "field " << which;
    }
  }
}

}  // namespace
