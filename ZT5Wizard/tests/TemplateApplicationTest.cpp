// A whole template applied to boxes, sub-charts and a chart: each box takes its level's formats,
// within one undo step that gives the project back as it was.
#include "ProjectSnapshot.h"
#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XUpdator.h"
#include "vlx/XVariant.h"

namespace {

constexpr COLORREF kLevelColor[] = {0x000000AA, 0x0000BB00, 0x00CC0000, 0x00DD00DD};

struct TemplateApplicationTest : TemplateFixture {
  CApplyTemplateFile applier{nullptr};
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  std::vector<XPtr<XChPosition>> chain;  // a box of each level 1 to 4, each below the one before

  void SetUp() override {
    TemplateFixture::SetUp();
    Prepare(target.get());
  }
  // The project gets a chain of boxes, the applier a template styled by level.
  void Prepare(XProject* project) {
    // Boxes go before the project they belong to.
    chain.clear();
    chart.Release();
    subChart.Release();
    target = project;
    applier = CApplyTemplateFile(project);
    ASSERT_TRUE(applier.LoadTemplate(source.get()));
    XProject* look = applier.GetTemplate();
    XPtr<XChSubChart> lookSubChart;
    look->GetFirstSubChart(&lookSubChart);
    XPtr<XChart> lookChart;
    lookSubChart->GetChart(&lookChart);
    for (LONG level = 1; level <= 3; ++level) Style(look, lookChart.get(), level, kLevelColor[level - 1]);
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XChPosition> above = TopBox(project);
    for (int level = 1; level <= 4; ++level) {
      XPtr<XChPosition> box;
      ASSERT_TRUE(above->Insert(2, &box));
      chain.push_back(box);
      above = box;
    }
  }
  // The level's design of the template gets a box line and a connector line of the colour.
  static void Style(XProject* look, XChart* lookChart, LONG level, COLORREF color) {
    XPtr<XChBoxDesign> design;
    ASSERT_TRUE(lookChart->GetBoxDesign(level, &design));
    XPtr<XChDesignList> own;
    ASSERT_TRUE(design->GetDesignList(-1, &own));
    XPtr<XChDesignItem> boxItem, lineItem;
    ASSERT_TRUE(own->GetOrCreateItem(&boxItem, XP_BOX, CBoxStyle::M_LINE_COLOR));
    ASSERT_TRUE(own->GetOrCreateItem(&lineItem, XP_LINE, CLineStyle::M_COLOR));
    XPtr<XProperty> box, line;
    XCreateProp(&box, XP_BOX);
    dynamic_cast<CBoxStyle&>(*box).lineColor = color;
    box->SetMembers(CBoxStyle::M_LINE_COLOR);
    XCreateProp(&line, XP_LINE);
    dynamic_cast<CLineStyle&>(*line).color = color;
    line->SetMembers(CLineStyle::M_COLOR);
    look->ExecuteCommand(XCommand(kSetPropertyCode, box.get(), boxItem.get()));
    look->ExecuteCommand(XCommand(kSetPropertyCode, line.get(), lineItem.get()));
  }
  static COLORREF BoxLine(XChPosition* box) {
    CBoxStyle style;
    return box->GetBoxStyle(style, 1) ? style.lineColor : 0xFFFFFFFF;
  }
  std::vector<COLORREF> ChainLines() const {
    std::vector<COLORREF> colors;
    for (const XPtr<XChPosition>& box : chain) colors.push_back(BoxLine(box.get()));
    return colors;
  }
  void Undo() {
    target->BeginUpdate(0, 0, true);
    XCommand undo(kUndoRedoCode, nullptr, nullptr);
    undo.value.SetTag5(-1);
    target->ExecuteCommand(undo);
    if (XUpdator* done = target->CommitUpdate()) done->Clear();
  }
};

TEST_F(TemplateApplicationTest, EachBoxTakesItsLevelsFormatsAndOneUndoRestoresTheProject) {
  const std::vector<COLORREF> before = ChainLines();
  const auto snapshot = snapshot::CProjectSnapshot::Of(target.get());
  applier.EnableCopyBoxDesign(true);
  applier.EnableCopyBranchFmt(true);
  target->BeginUpdate(0, 0, true);
  EXPECT_TRUE(applier.ApplyToChart(chart.get()));
  target->EndUpdate(0, false);
  // Levels deeper than the template's take what its chart hands out for them.
  const std::vector<COLORREF> applied = ChainLines();
  EXPECT_EQ(std::vector<COLORREF>(applied.begin(), applied.begin() + 3),
            std::vector<COLORREF>(kLevelColor, kLevelColor + 3));
  Undo();
  EXPECT_EQ(ChainLines(), before);
  const auto after = snapshot::CProjectSnapshot::Of(target.get());
  EXPECT_TRUE(after == snapshot) << after.DifferenceTo(snapshot);
}

TEST_F(TemplateApplicationTest, ScopesAndSwitchesDecideWhatChanges) {
  const COLORREF untouched = BoxLine(chain[0].get());
  const struct {
    const char* name;
    bool boxDesign;
    int scope;  // 0 a selection of the first two boxes, 1 the sub-chart, 2 the chart
    std::vector<bool> changed;
  } cases[] = {
      {"selection", true, 0, {true, true, false}},
      {"sub-chart", true, 1, {true, true, true}},
      {"chart", true, 2, {true, true, true}},
      {"branch format only", false, 2, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(NewProject().get());
    applier.EnableCopyBoxDesign(c.boxDesign);
    applier.EnableCopyBranchFmt(true);
    CXObjList selection;
    selection.AddTail(chain[0].get());
    selection.AddTail(subChart.get());  // not a box: skipped
    selection.AddTail(chain[1].get());
    if (c.scope == 0) applier.ApplyToSelection(selection);
    if (c.scope == 1) applier.ApplyToSubchart(subChart.get());
    if (c.scope == 2) applier.ApplyToChart(chart.get());
    for (size_t level = 0; level < c.changed.size(); ++level)
      EXPECT_EQ(BoxLine(chain[level].get()), c.changed[level] ? kLevelColor[level] : untouched) << "level " << level + 1;
  }
}

// Sub-titles come with the box design only, and the first one only into an empty title.
TEST_F(TemplateApplicationTest, SubTitlesFollowTheTemplateWhereTheTargetLeavesThemEmpty) {
  auto firstTitle = [](XProject* project) {
    XPtr<XChSubChart> of;
    project->GetFirstSubChart(&of);
    XPtr<XChSubTitle> title;
    of->GetSubTitle(0, &title);
    return title;
  };
  auto text = [](XChSubTitle* title) {
    XVariant value;
    title->GetPlainText(value, false);
    return std::u16string(value.GetText());
  };
  const struct {
    const char* name;
    bool boxDesign;
    const WCHAR* before;
    const WCHAR* after;
  } cases[] = {
      {"empty title", true, u"", u"Sales"},
      {"own title", true, u"Board", u"Board"},
      {"without the box design", false, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(NewProject().get());
    XPtr<XChSubTitle> model = firstTitle(applier.GetTemplate());
    ASSERT_TRUE(model);
    applier.GetTemplate()->ExecuteCommand(XCommand(u"Sales", model.get()));
    XPtr<XChSubTitle> title = firstTitle(target.get());
    ASSERT_TRUE(title);
    target->ExecuteCommand(XCommand(c.before, title.get()));
    applier.EnableCopyBoxDesign(c.boxDesign);
    applier.EnableCopySubTitles(true);
    applier.ApplyToSubchart(subChart.get());
    EXPECT_EQ(text(title.get()), std::u16string(c.after));
  }
}

// The template's content layout of a level reaches every box of the level as one copy in the
// target, showing the target's own field of the same name.
TEST_F(TemplateApplicationTest, ALevelsContentLayoutIsCopiedOnceWithTheTargetsFields) {
  NewField(source.get(), u"Office");
  NewField(target.get(), u"Extra");
  const LONG targetOffice = NewField(target.get(), u"Office");
  Prepare(target.get());
  XProject* look = applier.GetTemplate();
  const LONG templateOffice = FieldId(look, u"Office");
  ASSERT_NE(templateOffice, targetOffice);
  XPtr<vlxl6::ILSBoxLayout> layout;
  XPtr<XChFieldDef> office;
  ASSERT_TRUE(look->CreateL6Layout(&layout) && look->GetFieldDef(templateOffice, &office));
  layout->PlaceFieldDef(office.get(), nullptr);
  XPtr<XProperty> reference;
  XCreateProp(&reference, XP_L6_POS);
  dynamic_cast<CL6PosStyle&>(*reference).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
  reference->SetMembers(CL6PosStyle::M_LAYOUT);
  XPtr<XChSubChart> lookSubChart;
  XPtr<XChart> lookChart;
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> own;
  XPtr<XChDesignItem> item;
  look->GetFirstSubChart(&lookSubChart);
  lookSubChart->GetChart(&lookChart);
  ASSERT_TRUE(lookChart->GetBoxDesign(1, &design) && design->GetDesignList(-1, &own));
  ASSERT_TRUE(own->GetOrCreateItem(&item, XP_L6_POS, CL6PosStyle::M_LAYOUT));
  look->ExecuteCommand(XCommand(kSetPropertyCode, reference.get(), item.get()));
  XPtr<XChPosition> peer;
  ASSERT_TRUE(TopBox(target.get())->Insert(2, &peer));

  ASSERT_TRUE(applier.MatchFields(1, nullptr, chart.get(), etpBoxLayouts));
  applier.EnableCopyBoxLayout(true);
  target->BeginUpdate(0, 0, true);
  applier.ApplyToChart(chart.get());
  target->EndUpdate(0, false);

  auto layoutOf = [](XChPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box->GetL6PosStyle(style, 0) ? style.layout : XPtr<vlx::XObj>();
  };
  XPtr<vlx::XObj> copy = layoutOf(chain[0].get());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), static_cast<vlx::XObj*>(layout.get()));
  EXPECT_EQ(layoutOf(peer.get()).get(), copy.get());
  XPtr<XIterator> placed;
  dynamic_cast<vlxl6::ILSBoxLayout&>(*copy).EnumPlacedFieldDefs(&placed);
  std::vector<LONG> shown;
  for (XPtr<vlx::XObj> field; placed && placed->GetNext(&field);) shown.push_back(field->QueryFieldDef()->GetId());
  EXPECT_EQ(shown, std::vector<LONG>{targetOffice});
  EXPECT_NE(layoutOf(chain[1].get()).get(), copy.get());
  Undo();
  EXPECT_FALSE(layoutOf(chain[0].get()) == copy);
  EXPECT_FALSE(layoutOf(peer.get()) == copy);
}

}  // namespace
