// Split settings: taken from a chart's stored split, and from the profile's last choice.
#include <gtest/gtest.h>

#include "TempRegistry.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/SplitInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace doctest {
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

}  // namespace
}  // namespace doctest
