#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"

namespace {

struct FieldTableTest : ImportFixture {
  std::vector<LONG> ids;
  void SetUp() override {
    ImportFixture::SetUp();
    for (int i = 0; i < 3; ++i) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      ids.push_back(field->GetId());
    }
  }
  // Three columns: an imported one, one the user excluded, and the assistant flag column.
  CImportFieldTable ThreeColumns() const {
    CImportFieldTable table;
    table.GetEntry(ids[0]).kind = 1;
    table.GetEntry(ids[1]).kind = 3;
    CImportFieldTable::Entry& assistant = table.GetEntry(ids[2]);
    assistant = {0, 0, true, false, false, true};
    return table;
  }
  static std::vector<BYTE> Bytes(const CDataBuffer& block) {
    std::unique_ptr<BYTE[]> data;
    int length = 0;
    block.CopyBuffer(data, length);
    return std::vector<BYTE>(data.get(), data.get() + block.GetSize());
  }
};

TEST_F(FieldTableTest, EntryCodesFollowTheLetterTables) {
  CImportFieldTable::Entry entry{0, -1, true, false, false, true};
  entry.refresh = true;
  entry.hyperlink = false;
  EXPECT_EQ(CImportFieldTable::EncodeEntry(entry), CString(u"aitftf"));
  CImportFieldTable::Entry back;
  ASSERT_TRUE(CImportFieldTable::DecodeEntry(u"lmfttt", back));
  EXPECT_EQ(back.role, 8);
  EXPECT_EQ(back.kind, 4);
  EXPECT_TRUE(back.merged && back.refresh && back.hyperlink && !back.roleSet);
  EXPECT_FALSE(CImportFieldTable::DecodeEntry(u"aitft", back));
  ASSERT_TRUE(CImportFieldTable::DecodeEntry(u"?!Tfff", back));
  EXPECT_EQ(back.role, -1);
  EXPECT_EQ(back.kind, -1);
  EXPECT_FALSE(back.roleSet) << "only a lower-case t is true";
}

TEST_F(FieldTableTest, TheBlockRoundTripsByteForByte) {
  const CImportFieldTable table = ThreeColumns();
  CDataBuffer block;
  table.Write(block, project.get());
  EXPECT_EQ(block.GetSize(), 3 * (7 * 2 + 4));

  CImportFieldTable back;
  ASSERT_TRUE(back.Read(block, project.get()));
  EXPECT_FALSE(back.IsKindOpen(ids[0]));
  EXPECT_TRUE(back.IsKindOpen(ids[1]));
  EXPECT_EQ(back.FindFieldWithRole(0), ids[2]);
  EXPECT_EQ(back.GetRoleMask(), 1);
  CDataBuffer again;
  back.Write(again, project.get());
  EXPECT_EQ(Bytes(again), Bytes(block));

  // Through the parameter store of a run.
  CWizardManager manager(db.get());
  table.Save(&manager, project.get());
  CImportFieldTable loaded;
  bool damaged = true;
  ASSERT_TRUE(loaded.Load(&manager, project.get(), &damaged));
  EXPECT_FALSE(damaged);
  CDataBuffer fromStore;
  loaded.Write(fromStore, project.get());
  EXPECT_EQ(Bytes(fromStore), Bytes(block));
}

TEST_F(FieldTableTest, ACutBlockReadsAsDamagedAndLeavesTheTableEmpty) {
  CDataBuffer whole;
  ThreeColumns().Write(whole, project.get());
  const std::vector<BYTE> bytes = Bytes(whole);
  const int pair = 7 * 2 + 4;
  for (int length = 1; length < static_cast<int>(bytes.size()); ++length) {
    CDataBuffer cut;
    cut.CopyFrom(bytes.data(), length);
    CImportFieldTable table;
    table.GetEntry(99).kind = 1;
    const bool read = table.Read(cut, project.get());
    // No count is stored: a cut between two pairs is a shorter, whole block.
    EXPECT_EQ(read, length % pair == 0) << length;
    EXPECT_EQ(table.GetCount(), read ? length / pair : 0) << length;
  }
}

TEST_F(FieldTableTest, EntriesOfMissingFieldsAreLeftOut) {
  CImportFieldTable table = ThreeColumns();
  table.GetEntry(ids.back() + 50).kind = 1;
  CDataBuffer block;
  table.Write(block, project.get());
  EXPECT_EQ(block.GetSize(), 3 * (7 * 2 + 4)) << "an entry for a field the project lacks is not written";
  const BYTE stray[] = {'a', 0, 'l', 0, 't', 0, 'f', 0, 'f', 0, 'f', 0, 0, 0, 77, 0, 0, 0};
  block.AppendData(stray, sizeof stray);
  CImportFieldTable back;
  ASSERT_TRUE(back.Read(block, project.get()));
  EXPECT_EQ(back.GetCount(), 3) << "a stored field the project lacks is skipped";
  EXPECT_FALSE(back.SetKind(77, true));
  EXPECT_TRUE(back.SetKind(ids[0], true));
  EXPECT_TRUE(back.IsKindOpen(ids[0]));
  back.GetEntry(ids[2]).roleSet = false;
  EXPECT_EQ(back.FindFieldWithRole(0), -1) << "a role switched off is no role";
}

TEST(DefaultFieldTypesTest, RolesAndValueKindsStartWithTheirCodes) {
  const std::pair<int, int32_t> roles[] = {{-1, 131329}, {0, 257}, {2, 2308}, {4, 2308}, {5, 2308}, {8, 257}, {9, 131329}};
  for (const auto& [role, code] : roles) EXPECT_EQ(DefaultTypeOfRole(role), code) << role;
  const std::pair<int, int32_t> kinds[] = {{0, 131329}, {1, 257}, {2, 1794}, {3, 2563}, {4, 2308}, {5, 3077}, {6, 2054}};
  for (const auto& [kind, code] : kinds) EXPECT_EQ(DefaultTypeOfValueKind(kind), code) << kind;
}

}  // namespace
