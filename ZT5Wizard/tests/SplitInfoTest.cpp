// Split settings: to and from a chart's split style, the profile's last choice, the settings
// record and its older ANSI form, and level lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <iterator>
#include <vector>

#include "ChartBoxesFixture.h"
#include "TempRegistry.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace split_info_test {
namespace {

class CProfileApp : public CZentaraBaseApp {
public:
  BOOL ProcessShellCommand(CCommandLineInfo&) override { return TRUE; }
};

XPtr<XChFieldDef> FirstField(XProject* project) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> item;
  if (fields) fields->GetNext(&item);
  return XPtr<XChFieldDef>(item.get());
}

CString NameOf(vlx::XObj* object) { return dynamic_cast<XObject*>(object)->GetName(); }

TEST(SplitInfo, ASplitStyleFillsTheRuleItsValueTheNamingAndTheBranchSize) {
  CTempRegistry registry;
  CProfileApp app;
  XPtr<XProject> project;
  XCreateProject(&project, &app, true, nullptr);
  const XPtr<XChFieldDef> field = FirstField(project.get());
  ASSERT_TRUE(field);
  auto* fieldObject = static_cast<vlx::XObj*>(field.get());
  XPtr<CExpression> condition(new CExpression(new expression::CExprValueNode(fieldObject), nullptr));

  struct Case {
    const char* what;
    int32_t mode;
    int kind;  // 0 number, 1 field, 2 text, 3 condition
    bool named;
    int32_t minimum;
  };
  const Case cases[] = {
      {"every third level, named, at least 5 boxes", 0, 0, true, 5},
      {"by a field, no minimum", 1, 1, false, -1},
      {"at listed levels", 2, 2, false, 0},
      {"by a condition, at least one box", 3, 3, true, 1},
  };
  for (const Case& test : cases) {
    CSplitStyle style;
    style.splitMode = test.mode;
    switch (test.kind) {
      case 0: style.splitValue.SetTag5(3); break;
      case 1: style.splitValue.SetObject(fieldObject); break;
      case 2: style.splitValue.SetString(u"3;5"); break;
      default: style.splitValue.SetObject(condition.get()); break;
    }
    if (test.named) style.splitRef = XPtr<vlx::XObj>(fieldObject);
    style.splitParam = test.minimum;
    CSplitInfo info;
    info.m_nBranchCount = 7;
    info.m_strNameTypeField = u"kept?";
    EXPECT_TRUE(CSplitInfo::GetSplitInfo(style, info)) << test.what;
    EXPECT_EQ(info.m_nSplitType, test.mode) << test.what;
    EXPECT_EQ(info.m_nEveryLevelType, test.kind == 0 ? 3 : 2) << test.what;
    EXPECT_EQ(info.m_strFieldToSplit, test.kind == 1 ? NameOf(fieldObject) : CString()) << test.what;
    EXPECT_EQ(info.m_strLevelNumbers, CString(test.kind == 2 ? u"3;5" : u"2")) << test.what;
    // The condition is a copy of its own.
    EXPECT_EQ(info.m_pLevelCondition != nullptr, test.kind == 3) << test.what;
    EXPECT_NE(info.m_pLevelCondition.get(), condition.get()) << test.what;
    EXPECT_EQ(info.m_nNameType, test.named ? 1 : 0) << test.what;
    EXPECT_EQ(info.m_strNameTypeField, test.named ? NameOf(fieldObject) : CString()) << test.what;
    EXPECT_EQ(info.m_bBranchCountEnable, test.minimum >= 1) << test.what;
    EXPECT_EQ(info.m_nBranchCount, test.minimum >= 1 ? test.minimum : 7) << test.what;
  }
}

TEST(SplitInfo, TheProfileGivesTheLastChoiceWithinItsLimits) {
  CTempRegistry registry;
  {
    // Without an application the settings are the defaults.
    const CSplitInfo info;
    EXPECT_EQ(info.m_nSplitType, CSplitInfo::kEveryLevels);
    EXPECT_EQ(info.m_strLevelNumbers, CString(u"2"));
    EXPECT_EQ(info.m_nBranchCount, 10);
    EXPECT_TRUE(info.m_bActiveSubchartExists);
    EXPECT_EQ(info.m_nChartId, -1);
  }
  CProfileApp app;
  struct Case {
    int branchCount;
    int enable;
    int32_t expectedCount;
    bool expectedEnable;
  };
  const Case cases[] = {{0, 1, 10, true}, {150, 2, 10, false}, {99, 1, 99, true}, {1, 0, 1, false}};
  for (const Case& test : cases) {
    app.WriteProfileInt(u"SplitInfo", u"BranchCount", test.branchCount);
    app.WriteProfileInt(u"SplitInfo", u"BranchCountEnable", test.enable);
    app.WriteProfileInt(u"SplitInfo", u"SplitType", 2);
    app.WriteProfileString(u"SplitInfo", u"LevelNumbers", u"4;6");
    app.WriteProfileInt(u"SplitInfo", u"ApplyTo", 1);
    const CSplitInfo info;
    EXPECT_EQ(info.m_nBranchCount, test.expectedCount) << test.branchCount;
    EXPECT_EQ(info.m_bBranchCountEnable, test.expectedEnable) << test.enable;
    EXPECT_EQ(info.m_nSplitType, 2);
    EXPECT_EQ(info.m_strLevelNumbers, CString(u"4;6"));
    EXPECT_EQ(info.m_nApplyTo, 1);
  }
}

TEST(SplitInfo, AStoredConditionIsReadOnlyForASubChartWhoseProjectHasItsFields) {
  CTempRegistry registry;
  CProfileApp app;
  XPtr<XProject> project;
  XCreateProject(&project, &app, true, nullptr);
  XPtr<XChSubChart> top;
  ASSERT_TRUE(project->GetFirstSubChart(&top) && top);
  const XPtr<XChFieldDef> field = FirstField(project.get());
  ASSERT_TRUE(field);
  const CExpression condition(new expression::CExprValueNode(static_cast<vlx::XObj*>(field.get())), nullptr);
  std::vector<BYTE> stored(size_t(condition.Size600()));
  BYTE* pos = stored.data();
  condition.Save600(pos);
  app.WriteProfileBinary(u"SplitInfo", u"LevelCondition", stored.data(), UINT(stored.size()));

  EXPECT_FALSE(CSplitInfo().m_pLevelCondition);
  const CSplitInfo info(top.get());
  ASSERT_TRUE(info.m_pLevelCondition);
  XPtr<XIterator> fields;
  info.m_pLevelCondition->GetFieldDefs(&fields);
  XPtr<vlx::XObj> referred;
  ASSERT_TRUE(fields && fields->GetNext(&referred));
  EXPECT_EQ(referred.get(), static_cast<vlx::XObj*>(field.get()));

  // A damaged value leaves no condition.
  const BYTE damaged[] = {0xFF, 0x01};
  app.WriteProfileBinary(u"SplitInfo", u"LevelCondition", damaged, sizeof damaged);
  EXPECT_FALSE(CSplitInfo(top.get()).m_pLevelCondition);
}


// A project with its first sub-chart and the condition "the first field", stored in layout 600.
struct SplitProject {
  CProfileApp app;
  XPtr<XProject> project;
  XPtr<XChSubChart> top;
  XPtr<XChFieldDef> field;
  XPtr<CExpression> condition;
  std::vector<BYTE> stored;

  SplitProject() {
    XCreateProject(&project, &app, true, nullptr);
    project->GetFirstSubChart(&top);
    field = FirstField(project.get());
    condition = XPtr<CExpression>(new CExpression(new expression::CExprValueNode(static_cast<vlx::XObj*>(field.get())), nullptr));
    stored.resize(size_t(condition->Size600()));
    BYTE* pos = stored.data();
    condition->Save600(pos);
  }
};

std::vector<BYTE> BytesOf(const CDataBuffer& buffer) {
  std::unique_ptr<BYTE[]> data;
  int length = 0;
  buffer.CopyBuffer(data, length);
  return std::vector<BYTE>(data.get(), data.get() + buffer.GetSize());
}

void AppendLong(CDataBuffer& buffer, int32_t value) { buffer.AppendData(&value, sizeof value); }
void AppendNarrow(CDataBuffer& buffer, const char* text) { buffer.AppendData(text, int(std::strlen(text)) + 1); }

TEST(SplitInfo, LevelListsReadAscendingWithoutRepeatsAndWriteTheirPositiveLevels) {
  struct Case {
    const WCHAR* text;
    std::vector<int32_t> levels;
  };
  const Case cases[] = {
      {u"4;2,4", {2, 4}}, {u"0;-3;abc", {}}, {u"", {}}, {nullptr, {}}, {u"5, 3,3;x", {3, 5}}, {u";;7,,", {7}}, {u" 3x", {3}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<int32_t> levels{99};
    EXPECT_EQ(CSplitInfo::GetLevels(levels, cases[i].text), !cases[i].levels.empty()) << i;
    EXPECT_EQ(levels, cases[i].levels) << i;
  }
  CString text = u"old";
  CSplitInfo::SetLevels(text, {3, 0, 7, -2, 12});
  EXPECT_EQ(text, CString(u"3;7;12"));
  CSplitInfo info;
  info.m_strLevelNumbers = u"5, 3,3;x";
  std::vector<int32_t> levels;
  ASSERT_TRUE(info.GetLevels(levels));
  info.SetLevels(levels);
  EXPECT_EQ(info.m_strLevelNumbers, CString(u"3;5"));
}

TEST(SplitInfo, TheSplitStyleCarriesTheRuleTheNamingFieldAndTheBranchSize) {
  CTempRegistry registry;
  SplitProject chart;
  ASSERT_TRUE(chart.field);
  const CString name = NameOf(static_cast<vlx::XObj*>(chart.field.get()));
  struct Case {
    const char* what;
    int32_t rule;
    const WCHAR* field;  // the rule's and the naming field's name
    bool enable;
    vlx::XObj* expectedObject;
    int32_t expectedMinimum;
  };
  const Case cases[] = {
      {"a known field, named by it, at least 5", CSplitInfo::kByField, name, true, chart.field.get(), 5},
      {"a field no definition bears", CSplitInfo::kByField, u"no such field", false, nullptr, -1},
      {"by a condition", CSplitInfo::kByCondition, u"", false, chart.condition.get(), -1},
  };
  for (const Case& test : cases) {
    CSplitInfo info;
    info.m_nSplitType = test.rule;
    info.m_strFieldToSplit = test.field;
    info.m_nNameType = 1;
    info.m_strNameTypeField = test.field;
    info.m_pLevelCondition = chart.condition;
    info.m_bBranchCountEnable = test.enable;
    info.m_nBranchCount = 5;
    CSplitStyle style;
    EXPECT_TRUE(CSplitInfo::GetSplitStyle(info, chart.project.get(), style)) << test.what;
    EXPECT_EQ(style.members, 0xF) << test.what;
    EXPECT_EQ(style.splitMode, test.rule) << test.what;
    EXPECT_EQ(style.splitValue.GetObject(), test.expectedObject) << test.what;
    EXPECT_EQ(style.splitRef.get(), test.rule == CSplitInfo::kByField ? test.expectedObject : nullptr) << test.what;
    EXPECT_EQ(style.splitParam, test.expectedMinimum) << test.what;
  }
  CSplitInfo levels;
  levels.m_nSplitType = CSplitInfo::kAtLevels;
  levels.m_strLevelNumbers = u"2;4";
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(levels, chart.project.get(), style);
  EXPECT_EQ(CString(style.splitValue.GetText()), CString(u"2;4"));
  EXPECT_EQ(style.splitRef.get(), nullptr);
}

TEST(SplitInfo, TheSettingsRecordReadsBackWhatWasSavedWithItsCondition) {
  CTempRegistry registry;
  SplitProject chart;
  CSplitInfo saved(chart.top.get());
  saved.m_nChartId = 12;
  saved.m_nSplitType = CSplitInfo::kByCondition;
  saved.m_nNameType = 1;
  saved.m_nApplyTo = CSplitInfo::kSelection;
  saved.m_nEveryLevelType = 4;
  saved.m_strNameTypeField = u"Name";
  saved.m_strFieldToSplit = u"Dept";
  saved.m_strLevelNumbers = u"3;5";
  saved.m_bSelectionExists = true;
  saved.m_bActiveSubchartExists = false;
  saved.m_bStoredFlag = false;
  saved.m_pLevelCondition = chart.condition;
  saved.m_nBranchCount = 42;
  CDataBuffer buffer;
  ASSERT_TRUE(saved.Save(&buffer));
  // Five longs, three wide texts with their ends, three bytes, the size, the condition, the count.
  EXPECT_EQ(buffer.GetSize(), 20 + 10 + 10 + 8 + 3 + 4 + int(chart.stored.size()) + 4);

  CSplitInfo loaded(chart.top.get());
  ASSERT_TRUE(loaded.Load(&buffer));
  EXPECT_EQ(loaded.m_nChartId, 12);
  EXPECT_EQ(loaded.m_nSplitType, CSplitInfo::kByCondition);
  EXPECT_EQ(loaded.m_nNameType, 1);
  EXPECT_EQ(loaded.m_nApplyTo, CSplitInfo::kSelection);
  EXPECT_EQ(loaded.m_nEveryLevelType, 4);
  EXPECT_EQ(loaded.m_strNameTypeField, CString(u"Name"));
  EXPECT_EQ(loaded.m_strFieldToSplit, CString(u"Dept"));
  EXPECT_EQ(loaded.m_strLevelNumbers, CString(u"3;5"));
  EXPECT_TRUE(loaded.m_bSelectionExists);
  EXPECT_FALSE(loaded.m_bActiveSubchartExists);
  EXPECT_FALSE(loaded.m_bStoredFlag);
  ASSERT_TRUE(loaded.m_pLevelCondition);
  EXPECT_EQ(loaded.m_pLevelCondition->Size600(), long(chart.stored.size()));
  EXPECT_EQ(loaded.m_nBranchCount, 42);

  // Without a sub-chart nothing is written or read.
  CDataBuffer untouched;
  CSplitInfo loose;
  EXPECT_FALSE(loose.Save(&untouched));
  EXPECT_EQ(untouched.GetSize(), 0);
  EXPECT_FALSE(loose.Load(&buffer));
  EXPECT_FALSE(saved.Save(nullptr));

  // A record cut before its third byte fails; one cut after it keeps its branch count in range.
  CDataBuffer cut;
  const std::vector<BYTE> whole = BytesOf(buffer);
  cut.AppendData(whole.data(), 20 + 28 + 2);
  EXPECT_FALSE(loaded.Load(&cut));
  cut.Clear();
  cut.AppendData(whole.data(), 20 + 28 + 3);
  AppendLong(cut, 0);
  AppendLong(cut, 150);
  ASSERT_TRUE(loaded.Load(&cut));
  EXPECT_FALSE(loaded.m_pLevelCondition);
  EXPECT_EQ(loaded.m_nBranchCount, 10);
  // A condition size beyond the record is damage, not an allocation.
  cut.Clear();
  cut.AppendData(whole.data(), 20 + 28 + 3);
  AppendLong(cut, 0x7FFFFFFF);
  EXPECT_TRUE(loaded.Load(&cut));
  EXPECT_FALSE(loaded.m_pLevelCondition);
}

TEST(SplitInfo, TheOlderAnsiRecordIsRewrittenWithWideTextsAndItsConditionBytesUnchanged) {
  CDataBuffer source;
  for (const int32_t value : {7, 1, 0, 1, 3}) AppendLong(source, value);
  AppendNarrow(source, "Name");
  AppendNarrow(source, "D\xE9pt");
  AppendNarrow(source, "2;4");
  const BYTE flags[] = {1, 0, 2};
  source.AppendData(flags, sizeof flags);
  const BYTE condition[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  AppendLong(source, 12);
  source.AppendData(condition, sizeof condition);
  AppendLong(source, 0);

  CSplitInfo info;
  CDataBuffer target;
  ASSERT_TRUE(info.ConvertFromA(&source, &target));
  EXPECT_EQ(info.m_strFieldToSplit, CString(u"D\u00E9pt"));
  EXPECT_EQ(info.m_nBranchCount, 10);
  CDataBuffer expected;
  for (const int32_t value : {7, 1, 0, 1, 3}) AppendLong(expected, value);
  for (const WCHAR* text : {u"Name", u"D\u00E9pt", u"2;4"}) expected.AppendString(text);
  expected.AppendData(flags, sizeof flags);
  AppendLong(expected, 12);
  expected.AppendData(condition, sizeof condition);
  AppendLong(expected, 10);
  EXPECT_EQ(BytesOf(target), BytesOf(expected));

  EXPECT_FALSE(info.ConvertFromA(nullptr, &target));
  CDataBuffer shortSource;
  AppendLong(shortSource, 7);
  EXPECT_FALSE(info.ConvertFromA(&shortSource, &target));
}

TEST(SplitInfo, TheLastChoiceIsWrittenToTheProfileAndReinitKeepsIt) {
  CTempRegistry registry;
  SplitProject chart;
  {
    CSplitInfo choice(chart.top.get());
    choice.m_nApplyTo = CSplitInfo::kActiveSubChart;
    choice.m_nSplitType = CSplitInfo::kByCondition;
    choice.m_strLevelNumbers = u"3";
    choice.m_strFieldToSplit = u"Dept";
    choice.m_nBranchCount = 20;
    choice.m_bBranchCountEnable = true;
    choice.m_pLevelCondition = chart.condition;
    choice.SaveCoreSettings();
  }
  CSplitInfo read(chart.top.get());
  EXPECT_EQ(read.m_nApplyTo, CSplitInfo::kActiveSubChart);
  EXPECT_EQ(read.m_nSplitType, CSplitInfo::kByCondition);
  EXPECT_EQ(read.m_strLevelNumbers, CString(u"3"));
  EXPECT_EQ(read.m_strFieldToSplit, CString(u"Dept"));
  EXPECT_EQ(read.m_nBranchCount, 20);
  EXPECT_TRUE(read.m_bBranchCountEnable);
  ASSERT_TRUE(read.m_pLevelCondition);

  // Reinit resets the per-use part only; a condition it reads that is constant false becomes true.
  CSplitInfo again;
  again.m_nChartId = 3;
  again.m_bSelectionExists = true;
  again.m_bStoredFlag = false;
  again.m_strFieldToSplit = u"Kept";
  const XPtr<CExpression> never = CExpression::New(false);
  std::vector<BYTE> stored(size_t(never->Size600()));
  BYTE* pos = stored.data();
  never->Save600(pos);
  chart.app.WriteProfileBinary(u"SplitInfo", u"LevelCondition", stored.data(), UINT(stored.size()));
  again.Reinit(chart.top.get());
  EXPECT_EQ(again.m_nChartId, -1);
  EXPECT_FALSE(again.m_bSelectionExists);
  EXPECT_TRUE(again.m_bStoredFlag);
  EXPECT_EQ(again.m_pSubChart.get(), chart.top.get());
  EXPECT_EQ(again.m_strFieldToSplit, CString(u"Kept"));
  ASSERT_TRUE(again.m_pLevelCondition);
  EXPECT_FALSE(again.m_pLevelCondition->IsFalse());
}

}  // namespace
}  // namespace split_info_test

namespace split_field_choice_test {
namespace {

// 40 boxes whose shown fields hold 40, 7 and (when a third is shown) 12 different values.
struct SplitFieldChoiceTest : ChartBoxesFixture {
  std::vector<XPtr<XChPosition>> boxes;
  std::vector<XPtr<XChFieldDef>> shown;

  void SetUp() override {
    ChartBoxesFixture::SetUp();
    boxes.push_back(top);
    for (int i = 1; i < 40; ++i) boxes.push_back(Below(top.get()));
    XPtr<XIterator> fields;
    top->EnumFields(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
      auto* field = dynamic_cast<XChField*>(item.get());
      XPtr<XChFieldDef> definition;
      if (field && field->GetType() != eftPicture && field->GetFieldDef(&definition) && definition && definition->GetKind() != 3)
        shown.push_back(definition);
    }
  }
  void Fill(const std::vector<int>& distinct) {
    for (size_t f = 0; f < shown.size(); ++f)
      for (size_t i = 0; i < boxes.size(); ++i) {
        const std::u16string text = u"v" + std::u16string(1, char16_t(u'A' + int(i) % distinct[std::min(f, distinct.size() - 1)]));
        SetValue(boxes[i].get(), shown[f]->GetId(), text.c_str());
      }
  }
  CString Chosen() {
    XPtr<XChSubChart> subChart;
    top->GetSubChart(&subChart);
    CSplitInfo info(subChart.get());
    info.m_strFieldToSplit.Empty();
    info.GetFieldNameToSplit();
    return info.m_strFieldToSplit;
  }
};

TEST_F(SplitFieldChoiceTest, TheFieldWithTheFewestValuesAboveSixIsChosen) {
  ASSERT_GE(shown.size(), 2u);
  Fill({40, 7, 12});
  EXPECT_EQ(Chosen(), dynamic_cast<XObject*>(shown[1].get())->GetName());
  Fill({6, 3});
  EXPECT_EQ(Chosen(), CString());
}

}  // namespace
}  // namespace split_field_choice_test
