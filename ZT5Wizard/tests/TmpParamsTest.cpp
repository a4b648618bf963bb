// A chart that keeps its own import set-up: the run's writes wait in an overlay over the
// settings project and the database store until the set-up is saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

constexpr EIPTarget kRefresh = static_cast<EIPTarget>(100);

struct TmpParamsTest : ImportFixture {
  std::unique_ptr<CImportManager> manager;
  void SetUp() override {
    ImportFixture::SetUp();
    manager = std::make_unique<CImportManager>(db.get());
  }
  void TearDown() override {
    manager.reset();
    ImportFixture::TearDown();
  }
  void StoreInProject(int pid, LONG index, XVariant value) { project->SetParameterValue(pid, index, value); }
  XVariant Stored(int pid, LONG index) {
    XVariant value;
    project->GetParameterValue(pid, index, value);
    return value;
  }
  static XVariant Long(LONG number) {
    XVariant value;
    value.SetTag5(number);
    return value;
  }
  static XVariant Text(const WCHAR* text) {
    XVariant value;
    value.SetString(text);
    return value;
  }
};

TEST_F(TmpParamsTest, WritesWaitInTheOverlayUntilSaved) {
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  EXPECT_FALSE(manager->IsSavedDataAvailable()) << "the run's own project holds the settings";
  manager->PutParamLong(7, 3, -1);
  manager->PutParamStringW(8, u"overlay", 2);
  manager->PutParamBool(9, false, -1);
  EXPECT_EQ(manager->GetParamLong(7, 0), 3) << "index -1 and 0 are one key";
  EXPECT_EQ(manager->GetParamStringW(8, 2), CString(u"overlay"));
  EXPECT_FALSE(manager->GetParamBool(9, -1));
  EXPECT_TRUE(Stored(7, 0).IsEmpty()) << "nothing reaches the project before the save";

  manager->SaveAllTmpPids();
  EXPECT_EQ(Stored(7, 0).Tag(), XVariant::kLong);
  EXPECT_EQ(Stored(7, 0).GetLong(), 3);
  EXPECT_EQ(CString(Stored(8, 2).GetText()), CString(u"overlay"));
  EXPECT_FALSE(Stored(9, 0).IsEmpty());
}

TEST_F(TmpParamsTest, ATypedReadTakesOnlyItsOwnKindAndFallsThrough) {
  StoreInProject(20, 0, Text(u"from the project"));
  StoreInProject(21, 0, Long(2));
  StoreInProject(22, 0, Long(0));
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  manager->PutParamLong(20, 5, -1);
  EXPECT_EQ(manager->GetParamStringW(20, -1), CString(u"from the project")) << "a long in the overlay is no text";
  EXPECT_EQ(manager->GetParamLong(20, -1), 5);
  EXPECT_EQ(manager->GetParamValueW(20, -1), CString(u"5")) << "any value reads as its text";
  EXPECT_TRUE(manager->GetParamBool(21, -1)) << "a stored number reads as a flag";
  EXPECT_FALSE(manager->GetParamBool(22, -1));
  EXPECT_TRUE(manager->IsPidExists(21, -1));
  EXPECT_DOUBLE_EQ(manager->GetParamDouble(21, -1), 0.0) << "a long is no double: the store has none";
  EXPECT_FALSE(manager->IsPidExists(23, -1));
}

TEST_F(TmpParamsTest, ABinaryValueTellsItsLengthAndCopiesNoMoreThanAsked) {
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  const BYTE bytes[] = {1, 2, 3, 4, 5};
  manager->PutParamBinary(30, sizeof bytes, bytes, -1);
  EXPECT_EQ(manager->GetParamBinary(30, 0, nullptr, -1), 5);
  BYTE head[3] = {};
  EXPECT_EQ(manager->GetParamBinary(30, sizeof head, head, 0), 3);
  EXPECT_EQ(std::vector<BYTE>(head, head + 3), (std::vector<BYTE>{1, 2, 3}));
  CDataBuffer block;
  EXPECT_TRUE(block.LoadData(manager.get(), 30, -1)) << "blocks go through the overlay too";
  EXPECT_EQ(block.GetSize(), 5);
}

TEST_F(TmpParamsTest, InDatabaseModeWritesGoToTheStore) {
  ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  manager->PutParamLong(7, 3, -1);
  manager->SaveAllTmpPids();
  EXPECT_EQ(manager->GetParamLong(7, -1), 3);
  EXPECT_TRUE(Stored(7, 0).IsEmpty());
}

TEST_F(TmpParamsTest, ANewRunStartsWithoutTheUnsavedWritesOfTheLastOne) {
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  manager->PutParamLong(7, 3, -1);
  ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  manager->PutParamLong(7, 5, -1);
  EXPECT_EQ(manager->GetParamLong(7, -1), 5);
}

TEST_F(TmpParamsTest, CopiedEntriesReplaceEqualKeys) {
  XPtr<XProject> other;
  XCreateProject(&other, &host, false, nullptr);
  CImportManager source(db.get());
  ASSERT_TRUE(source.Create(other.get(), nullptr, false, false, false));
  source.PutParamLong(7, 1, -1);
  source.PutParamStringW(8, u"copied", -1);
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  manager->PutParamLong(7, 9, -1);
  manager->PutParamLong(10, 4, -1);
  manager->CopyTmpPids(&source);
  EXPECT_EQ(manager->GetParamLong(7, -1), 1);
  EXPECT_EQ(manager->GetParamStringW(8, -1), CString(u"copied"));
  EXPECT_EQ(manager->GetParamLong(10, -1), 4);
}

TEST_F(TmpParamsTest, NoAdvancedOptionsLeaveNoneStoredInTheProject) {
  StoreInProject(1237, 0, Long(1));
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  manager->getAdvancedOptionsInfo().m_kind = 1;
  manager->SaveAdvancedOptionsInfo();
  EXPECT_TRUE(manager->IsPidExists(1237, -1));
  manager->getAdvancedOptionsInfo().m_kind = 0;
  manager->SaveAdvancedOptionsInfo();
  EXPECT_FALSE(manager->IsPidExists(1237, -1));
  EXPECT_TRUE(Stored(1237, 0).IsEmpty());
}

TEST_F(TmpParamsTest, CreateCopiesTheFirstChartsStyles) {
  ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  const struct {
    XProperty* property;
    EXProperty kind;
  } copies[] = {{manager->GetChartStyleProp(), XP_CHART},
                {manager->GetTextStyleProp(), XP_LABEL_TEXT},
                {manager->GetShadowProp(), XP_LABEL_SHADOW}};
  for (const auto& copy : copies) {
    ASSERT_NE(copy.property, nullptr) << copy.kind;
    EXPECT_EQ(copy.property->GetPropId(), copy.kind);
  }
  XPtr<XProject> bare;
  XCreateProject(&bare, &host, false, nullptr);
  ASSERT_TRUE(manager->Create(bare.get(), nullptr, true, false, false));
  EXPECT_EQ(manager->GetChartStyleProp(), nullptr) << "a project without a chart gives none";
  manager->ClearXChart();
}

TEST_F(TmpParamsTest, ARefreshTakesTheDottedLineFieldFromTheChart) {
  StoreInProject(1204, 6, Long(4));
  CIPInfo info;
  info.m_nTarget = kRefresh;
  manager->SetIPInfo(info);
  ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  EXPECT_EQ(manager->getDottedLineID(), 4);
}

// A set-up stored by an older version: the same records with narrow texts.
struct NarrowSetupTest : TmpParamsTest {
  static void Narrow(CDataBuffer& block, const char* text) { block.AppendData(text, static_cast<int>(std::strlen(text)) + 1); }
  static void Long32(CDataBuffer& block, int32_t value) { block.AppendData(&value, 4); }
  void StoreBlock(int pid, const CDataBuffer& block) { block.SaveData(project.get(), pid, -1); }
  void StartRefresh() {
    CIPInfo info;
    info.m_nTarget = kRefresh;
    manager->SetIPInfo(info);
    ASSERT_TRUE(manager->Create(project.get(), nullptr, false, false, false));
  }
};

TEST_F(NarrowSetupTest, NarrowRecordsAreReadAgainWithWideTexts) {
  const LONG name = NewField(u"Name"), dept = NewField(u"Dept");
  CDataBuffer table, log, merges;
  Narrow(table, "autftf");
  Long32(table, name);
  Narrow(table, "ilffft");
  Long32(table, dept);
  Long32(log, dept);
  Narrow(log, "Abteilung \xe9");
  Long32(log, 0x101);
  log.AppendData("\0", 1);
  Long32(log, 0x20101);
  Narrow(log, "Dept");
  Long32(merges, 0x101);
  Narrow(merges, "Full");
  Long32(merges, 2);
  Long32(merges, name);
  Long32(merges, dept);
  StoreBlock(1159, table);
  StoreBlock(1020, log);
  StoreBlock(1135, merges);
  StartRefresh();

  CImportFieldTable read;
  ASSERT_TRUE(read.Load(manager.get(), project.get()));
  int role = -1;
  EXPECT_TRUE(read.GetRole(name, role) && role == 0);
  EXPECT_TRUE(read.HasEntry(dept));
  CDataBuffer wideLog;
  ASSERT_TRUE(wideLog.LoadData(manager.get(), 1020, -1));
  wideLog.BeginRead();
  int32_t id = 0;
  CString text;
  ASSERT_TRUE(wideLog.ReadLong(id) && wideLog.ReadString(text));
  EXPECT_EQ(text, CString(u"Abteilung \u00e9")) << "narrow texts are read in the ANSI code page";
  CDataBuffer wideMerges;
  ASSERT_TRUE(wideMerges.LoadData(manager.get(), 1135, -1));
  EXPECT_EQ(wideMerges.GetSize(), 4 + 10 + 4 + 8);
}

TEST_F(NarrowSetupTest, AWideSetUpIsLeftAsItIs) {
  const LONG name = NewField(u"Name");
  CImportFieldTable table;
  table.GetEntry(name) = {0, 1, true, false, false, true};
  CDataBuffer wide;
  table.Write(wide, project.get());
  StoreBlock(1159, wide);
  StartRefresh();
  CImportFieldTable read;
  EXPECT_TRUE(read.Load(manager.get(), project.get()));
  EXPECT_TRUE(read.HasEntry(name));
}

}  // namespace
