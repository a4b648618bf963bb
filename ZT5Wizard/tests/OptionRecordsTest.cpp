#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"
#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace {

constexpr int kGroups = 1242, kMultiRecords = 1230, kAdvanced = 1237;

struct OptionRecordsTest : ImportFixture {
  std::unique_ptr<CImportManager> manager;
  LONG dept = -1, site = -1;

  void SetUp() override {
    ImportFixture::SetUp();
    dept = NamedField(u"Dept");
    site = NamedField(u"Site");
    manager = std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  }
  void TearDown() override {
    manager.reset();
    ImportFixture::TearDown();
  }
  LONG NamedField(const WCHAR* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->BeginUpdate(0, 0, false);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    project->EndUpdate(0, false);
    return field->GetId();
  }
  std::vector<BYTE> Stored(int pid) const {
    std::vector<BYTE> bytes(manager->GetParamBinary(pid, 0, nullptr, -1));
    manager->GetParamBinary(pid, static_cast<LONG>(bytes.size()), bytes.data(), -1);
    return bytes;
  }
  void Store(int pid, const std::vector<BYTE>& bytes) {
    manager->PutParamBinary(pid, static_cast<LONG>(bytes.size()), bytes.data(), -1);
  }
};

std::vector<BYTE> Record(std::initializer_list<std::vector<BYTE>> parts) {
  std::vector<BYTE> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}
std::vector<BYTE> Long(int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  return {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
}
std::vector<BYTE> Text(const char16_t* text) {
  std::vector<BYTE> bytes;
  for (const char16_t* c = text;; ++c) {
    bytes.push_back(BYTE(*c));
    bytes.push_back(BYTE(*c >> 8));
    if (!*c) return bytes;
  }
}

TEST_F(OptionRecordsTest, GroupingRoundTripsAndFollowsTheFieldByName) {
  manager->SetEnableGroups(true);
  manager->SetGroupsFieldID(site);
  manager->SetGroupLeafs(true);
  manager->SetGroupExpression(CExpression::New(false).get());
  manager->SaveGroupsInfo();
  const std::vector<BYTE> stored = Stored(kGroups);
  const std::vector<BYTE> head = Record({{2}, Long(site), Text(u"Site"), {1}});
  ASSERT_GT(stored.size(), head.size() + 6);
  EXPECT_EQ(std::vector<BYTE>(stored.begin(), stored.begin() + head.size()), head);
  EXPECT_EQ(std::vector<BYTE>(stored.end() - 2, stored.end()), (std::vector<BYTE>{1, 0}));

  manager->SetEnableGroups(false);
  manager->SetGroupLeafs(false);
  manager->SetGroupsFieldID(-1);
  manager->LoadGroupsInfo();
  EXPECT_TRUE(manager->IsEnableGroups());
  EXPECT_TRUE(manager->IsEnableGroupLeafs());
  EXPECT_EQ(manager->GetGroupsFieldID(), site);
  ASSERT_NE(manager->GetGroupExpression(), nullptr);
  EXPECT_FALSE(manager->GetGroupExpression()->IsFalse()) << "a stored false criterion reads as true";

  // A record of the first version, whose id is stale but whose name (in another case) is known.
  manager->SetGroupWithoutPeers(true);
  Store(kGroups, Record({{1}, Long(999), Text(u"dept"), {1}, Long(-1)}));
  manager->LoadGroupsInfo();
  EXPECT_EQ(manager->GetGroupsFieldID(), dept);
  EXPECT_TRUE(manager->IsGroupWithoutPeers()) << "version 1 leaves the later settings alone";
  Store(kGroups, Record({{1}, Long(999), Text(u"Gone"), {1}, Long(-1)}));
  manager->LoadGroupsInfo();
  EXPECT_EQ(manager->GetGroupsFieldID(), 999) << "no field of that name: the stored id";

  manager->SetGroupsFieldID(-1);
  manager->SetEnableGroups(true);
  manager->SaveGroupsInfo();
  manager->LoadGroupsInfo();
  EXPECT_FALSE(manager->IsEnableGroups()) << "groups without a field are off";
}

TEST_F(OptionRecordsTest, MultiRecordBoxesRoundTripWithTheirCriterion) {
  manager->SetEnableMRB(true);
  manager->SetMultiRecordsFieldID(dept);
  manager->SetEnableMRBWithoutPeers(true);
  manager->SetEnableFlatten(true);
  manager->SetMultiRecordStyle(3);
  manager->SetExpression(CExpression::New(true).get());
  manager->SaveMultiRecordsInfo();
  const std::vector<BYTE> stored = Stored(kMultiRecords);

  CImportManager other(db.get());
  ASSERT_TRUE(other.Create(project.get(), nullptr, true, false, false));
  other.PutParamBinary(kMultiRecords, static_cast<LONG>(stored.size()), stored.data(), -1);
  other.LoadMultiRecordsInfo();
  EXPECT_TRUE(other.IsEnableMRB());
  EXPECT_EQ(other.GetMultiRecordsFieldID(), dept);
  EXPECT_TRUE(other.IsEnableMRBWithoutPeers());
  EXPECT_TRUE(other.IsEnableFlatten());
  EXPECT_EQ(other.GetMultiRecordStyle(), 3);
  ASSERT_NE(other.GetExpression(), nullptr);
  EXPECT_FALSE(other.GetExpression()->IsFalse());

  // Cut inside the criterion: off and no field.
  other.PutParamBinary(kMultiRecords, static_cast<LONG>(stored.size() - 8), stored.data(), -1);
  other.LoadMultiRecordsInfo();
  EXPECT_FALSE(other.IsEnableMRB());
  EXPECT_EQ(other.GetMultiRecordsFieldID(), -1);
}

TEST_F(OptionRecordsTest, AdvancedOptionsRoundTripAndADamagedRecordIsReportedAndDropped) {
  CAdvancedOptionsInfo& options = manager->getAdvancedOptionsInfo();
  options.m_kind = 1;
  options.m_first = dept;
  options.m_second = site;
  manager->SaveAdvancedOptionsInfo();
  const std::vector<BYTE> secondary = Stored(kAdvanced);
  EXPECT_EQ(secondary, Record({{1}, Long(1), Long(dept), Long(site)}));
  options = CAdvancedOptionsInfo();
  manager->LoadAdvancedOptionsInfo();
  EXPECT_EQ(options.m_kind, 1);
  EXPECT_EQ(options.m_second, site);

  options.m_kind = 2;
  options.m_criterion = CExpression::New(true);
  manager->SaveAdvancedOptionsInfo();
  const std::vector<BYTE> chief = Stored(kAdvanced);
  options = CAdvancedOptionsInfo();
  manager->LoadAdvancedOptionsInfo();
  EXPECT_EQ(options.m_kind, 2);
  EXPECT_NE(options.m_criterion, nullptr);

  for (const std::vector<BYTE>* whole : {&secondary, &chief}) {
    for (size_t length = 1; length < whole->size(); ++length) {
      manager->PutParamBinary(kAdvanced, static_cast<LONG>(length), whole->data(), -1);
      options.m_kind = 1;
      const int before = manager->GetStatisticInfo().GetSize();
      manager->LoadAdvancedOptionsInfo();
      EXPECT_EQ(options.m_kind, 0) << length;
      EXPECT_EQ(manager->GetStatisticInfo().GetSize(), before + 1) << length;
    }
  }
  // A criterion size beyond the record is damage, not an allocation.
  Store(kAdvanced, Record({{1}, Long(2), Long(0x7FFFFFF0)}));
  manager->LoadAdvancedOptionsInfo();
  EXPECT_EQ(options.m_kind, 0);
  EXPECT_TRUE(boxes.empty()) << "a warning, not an error box";
}

}  // namespace
