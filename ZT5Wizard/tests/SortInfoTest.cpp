#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/CWizardManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

struct SortInfoTest : ImportFixture {
  std::vector<LONG> fields;

  void SetUp() override {
    ImportFixture::SetUp();
    for (int i = 0; i < 3; ++i) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      fields.push_back(field->GetId());
    }
  }
  std::vector<LONG> AddRecords(const std::vector<std::vector<const WCHAR*>>& rows) {
    std::vector<LONG> ids;
    project->BeginUpdate(0, 0, false);
    for (const auto& row : rows) {
      XPtr<XChOffice> office;
      ids.push_back(scenario->CreateOffice(&office));
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      for (size_t i = 0; i < row.size(); ++i) {
        XPtr<XChFieldVal> value;
        person->GetFieldVal(fields[i], &value);
        project->ExecuteCommand(XCommand(row[i], value.get()));
      }
    }
    project->EndUpdate(0, false);
    return ids;
  }
  CImportSortInfo ThreeKeys() const {
    CImportSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
    info.SetSortInfo(0, fields[0], true);
    info.SetSortInfo(1, fields[1], false);
    info.SetSortInfo(2, fields[2], true);
    return info;
  }
};

TEST_F(SortInfoTest, AThreeKeySortKeepsTheOrderOfEqualRecords) {
  const std::vector<LONG> ids = AddRecords({{u"B", u"1", u"x"}, {u"A", u"1", u"x"}, {u"B", u"2", u"x"},
                                            {u"A", u"1", u"x"}, {u"B", u"1", u"x"}, {u"A", u"2", u"y"}});
  const std::vector<LONG> sorted = ThreeKeys().SortedOfficeIds(scenario.get());
  EXPECT_EQ(sorted, (std::vector<LONG>{ids[5], ids[1], ids[3], ids[2], ids[0], ids[4]}));
  CImportSortInfo none(project.get(), CAdvSortInfo::kPlaceImport);
  EXPECT_EQ(none.SortedOfficeIds(scenario.get()), ids) << "no keys, the records' own order";
}

TEST_F(SortInfoTest, TheOrderRoundTripsThroughTheStoreAndTheProject) {
  CWizardManager manager(db.get());
  const CImportSortInfo info = ThreeKeys();
  info.SaveInfo(&manager);
  EXPECT_EQ(manager.GetParamBinary(CImportSortInfo::kPid, 0, nullptr, -1), 15);
  CImportSortInfo back(project.get(), CAdvSortInfo::kPlaceImport);
  ASSERT_TRUE(back.LoadInfo(&manager));
  EXPECT_TRUE(back == info);

  info.SaveInfo();
  CImportSortInfo fromProject(project.get(), CAdvSortInfo::kPlaceImport);
  ASSERT_TRUE(fromProject.LoadInfo());
  EXPECT_TRUE(fromProject == info);

  // No key: the store's value is emptied and the project's removed.
  const CImportSortInfo empty(project.get(), CAdvSortInfo::kPlaceImport);
  empty.SaveInfo(&manager);
  EXPECT_EQ(manager.GetParamBinary(CImportSortInfo::kPid, 0, nullptr, -1), 0);
  EXPECT_FALSE(back.LoadInfo(&manager));
  EXPECT_TRUE(back.IsEmpty());
  empty.SaveInfo();
  XVariant stored;
  EXPECT_FALSE(project->GetParameterValue(CImportSortInfo::kPid, -1, stored));
}

TEST_F(SortInfoTest, StoredEntriesAreReadWholeAndCheckedAgainstTheProject) {
  CWizardManager manager(db.get());
  const auto entry = [](LONG id, BYTE ascending) {
    const uint32_t u = static_cast<uint32_t>(id);
    return std::vector<BYTE>{BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24), ascending};
  };
  std::vector<BYTE> seven = entry(fields[1], 0);
  seven.push_back(0xFF);
  seven.push_back(0xFF);
  manager.PutParamBinary(CImportSortInfo::kPid, static_cast<LONG>(seven.size()), seven.data(), -1);
  CImportSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  ASSERT_TRUE(info.LoadInfo(&manager));
  EXPECT_EQ(info.GetSortFieldsNum(), 1) << "two extra bytes are no entry";

  std::vector<BYTE> unknown = entry(fields[0], 1);
  for (BYTE b : entry(4711, 1)) unknown.push_back(b);
  for (BYTE b : entry(fields[2], 1)) unknown.push_back(b);
  manager.PutParamBinary(CImportSortInfo::kPid, static_cast<LONG>(unknown.size()), unknown.data(), -1);
  ASSERT_TRUE(info.LoadInfo(&manager));
  EXPECT_EQ(info.GetSortFieldsNum(), 1) << "a field the project lacks ends the keys";
}

}  // namespace
