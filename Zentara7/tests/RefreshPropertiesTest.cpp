// The special columns an import used carry a source box's assistant style, collapsed branch,
// branch style and calculation rules onto its target box, each change logged once; a column the
// import did not use, and a consolidation refresh, change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kAssistantColumn = 0x1, kCollapseColumn = 0x4, kBranchStyleColumn = 0x8, kExcludeColumn = 0x20;

// Both charts: Ada heads Ben and Cy, Dan reports to Ben.
struct RefreshPropertiesTest : refreshfixture::RefreshFixture, ::testing::WithParamInterface<int> {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben"),
                    cy = one.Box(ada.get(), 3, u"Cy"), dan = one.Box(ben.get(), 4, u"Dan");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Ben"),
                    cy2 = two.Box(ada2.get(), 3, u"Cy"), dan2 = two.Box(ben2.get(), 4, u"Dan");

  RefreshPropertiesTest() { MakeRefreshable(one.key, {{one.note, two.note}}); }

  void UseColumns(DWORD columns) {
    XVariant bits;
    bits.SetTag5(static_cast<LONG>(columns));
    one.project->SetParameterValue(1204, 5, bits);
  }
  static void Run(XProject* project, const XCommand& command) {
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(command);
    project->EndUpdate(0, false);
  }
  // The box moves into its manager's group of assistants.
  static void MakeAssistant(XProject* project, XChPosition* box) {
    XPtr<XChPosition> manager, holder;
    ASSERT_TRUE(box->GetSuperior(&manager) >= 0 && manager && manager->CreateGroup(&holder, true) && holder);
    Run(project, XCommand(kAttachCode, static_cast<vlx::XObj*>(holder.get()), static_cast<vlx::XObj*>(box)));
    ASSERT_EQ(box->GetKind(), MergeCharts::kAssistantKind);
  }
  static void SetLayoutFlags(XProject* project, XChPosition* box, LONG member, DWORD flags) {
    XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(member);
    layout.flags = flags;
    Run(project, XCommand(&layout, static_cast<vlx::XObj*>(box)));
  }
  static void SetBranchStyle(XProject* project, XChPosition* box, LONG style) {
    XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(CBranchLayout::M_STYLE);
    branch.style = style;
    Run(project, XCommand(&branch, static_cast<vlx::XObj*>(box)));
  }
  // The box's note is left out of calculations.
  static void ExcludeNote(mergefixture::CMergeSide& side, XChPosition* box) {
    XPtr<XChField> field;
    ASSERT_TRUE(box->GetField(side.note, &field) && field);
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> flag(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
    flag.excludeFromCalculations = 1;
    Run(side.project.get(), XCommand(&flag, static_cast<vlx::XObj*>(field.get())));
    ASSERT_TRUE(NoteExcluded(side, box));
  }
  static bool NoteExcluded(mergefixture::CMergeSide& side, XChPosition* box) {
    XPtr<XChField> field;
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> flag(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
    auto* proped = box->GetField(side.note, &field) && field ? dynamic_cast<XProped*>(field.get()) : nullptr;
    return proped && proped->GetProp(0, &flag) && flag.excludeFromCalculations;
  }
  static DWORD LayoutFlags(XChPosition* box) {
    CPosLayout layout(CPosLayout::M_COLLAPSED | CPosLayout::M_LAYOUT_FLAG);
    return box->GetPosLayout(layout, 0) ? layout.flags : 0;
  }
  static LONG BranchStyle(XChPosition* box) {
    CBranchLayout branch(CBranchLayout::M_STYLE);
    return box->GetBranchLayout(branch) ? branch.style : -1;
  }

  std::vector<std::string> Pass(Refresh::CRefreshImpl& refresh) {
    Refresh::CRefreshLog passLog(FromUtf8((folder / ("pass" + std::to_string(++passes) + ".ztx")).string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    target.BuildOrphanKeys();
    source.BuildOrphanKeys();
    one.project->BeginUpdate(0, 0, true);
    target.UpdatePositions(source);
    one.project->EndUpdate(0, false);
    return LogLines(passLog);
  }
  int passes = 0;
};

struct TPropertyCase {
    const char* name;
    DWORD columns;
    std::function<void(RefreshPropertiesTest&)> shape;
    std::vector<std::string> events;
    std::function<bool(RefreshPropertiesTest&)> carried;
};

const TPropertyCase kPropertyCases[] = {
  {"assistant", kAssistantColumn, [](RefreshPropertiesTest& t) { RefreshPropertiesTest::MakeAssistant(t.two.project.get(), t.cy2.get()); },
   {"Style of position with id <3.00> was changed to Assistant."},
   [](RefreshPropertiesTest& t) { return t.cy->GetKind() == MergeCharts::kAssistantKind; }},
  {"tree", kAssistantColumn, [](RefreshPropertiesTest& t) { RefreshPropertiesTest::MakeAssistant(t.one.project.get(), t.cy.get()); },
   {"Style of position with id <3.00> was changed to Tree."},
   [](RefreshPropertiesTest& t) { return t.cy->GetKind() != MergeCharts::kAssistantKind; }},
  {"collapsed", kCollapseColumn,
   [](RefreshPropertiesTest& t) { RefreshPropertiesTest::SetLayoutFlags(t.two.project.get(), t.ben2.get(), CPosLayout::M_COLLAPSED, CPosLayout::F_COLLAPSED); },
   {"Position with id <2.00> was collapsed."},
   [](RefreshPropertiesTest& t) { return (RefreshPropertiesTest::LayoutFlags(t.ben.get()) & CPosLayout::F_COLLAPSED) != 0; }},
  {"expanded", kCollapseColumn,
   [](RefreshPropertiesTest& t) { RefreshPropertiesTest::SetLayoutFlags(t.one.project.get(), t.ben.get(), CPosLayout::M_COLLAPSED, CPosLayout::F_COLLAPSED); },
   {"Position with id <2.00> was expanded."},
   [](RefreshPropertiesTest& t) { return (RefreshPropertiesTest::LayoutFlags(t.ben.get()) & CPosLayout::F_COLLAPSED) == 0; }},
  {"branch style", kBranchStyleColumn, [](RefreshPropertiesTest& t) { RefreshPropertiesTest::SetBranchStyle(t.two.project.get(), t.ada2.get(), 6); },
   {"Branch style of position with id <1.00> was changed."},
   [](RefreshPropertiesTest& t) { return RefreshPropertiesTest::BranchStyle(t.ada.get()) == 6; }},
  {"calculation rules", kExcludeColumn,
   [](RefreshPropertiesTest& t) { RefreshPropertiesTest::SetLayoutFlags(t.two.project.get(), t.cy2.get(), CPosLayout::M_LAYOUT_FLAG, CPosLayout::F_LAYOUT_FLAG); },
   {"Calculation rules of position with id <3.00> were changed."},
   [](RefreshPropertiesTest& t) { return (RefreshPropertiesTest::LayoutFlags(t.cy.get()) & CPosLayout::F_LAYOUT_FLAG) != 0; }},
  {"excluded value", kExcludeColumn, [](RefreshPropertiesTest& t) { RefreshPropertiesTest::ExcludeNote(t.two, t.cy2.get()); },
   {"Calculation rules of position with id <3.00> were changed."},
   [](RefreshPropertiesTest& t) { return RefreshPropertiesTest::NoteExcluded(t.one, t.cy.get()); }},
  {"column not used", kCollapseColumn, [](RefreshPropertiesTest& t) { RefreshPropertiesTest::MakeAssistant(t.two.project.get(), t.cy2.get()); },
   {},
   [](RefreshPropertiesTest& t) { return t.cy->GetKind() != MergeCharts::kAssistantKind; }},
};

TEST_P(RefreshPropertiesTest, EachUsedColumnCarriesItsChangeOnceAndAnUnusedOneNothing) {
  const TPropertyCase& c = kPropertyCases[GetParam()];
  SCOPED_TRACE(c.name);
  UseColumns(c.columns);
  c.shape(*this);
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  EXPECT_EQ(Pass(refresh), c.events);
  EXPECT_TRUE(c.carried(*this));
  EXPECT_EQ(Pass(refresh), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Columns, RefreshPropertiesTest, ::testing::Range(0, int(std::size(kPropertyCases))));

TEST_F(RefreshPropertiesTest, AConsolidationRefreshLeavesTheBoxesAsTheyAre) {
  UseColumns(kAssistantColumn | kCollapseColumn);
  MakeAssistant(two.project.get(), cy2.get());
  SetLayoutFlags(two.project.get(), ben2.get(), CPosLayout::M_COLLAPSED, CPosLayout::F_COLLAPSED);
  Refresh::CCollabRefreshImpl refresh(one.project.get(), result.get());
  EXPECT_EQ(Pass(refresh), std::vector<std::string>{});
  EXPECT_NE(cy->GetKind(), MergeCharts::kAssistantKind);
  EXPECT_EQ(LayoutFlags(ben.get()) & CPosLayout::F_COLLAPSED, 0U);
}

}  // namespace
